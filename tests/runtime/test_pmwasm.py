#!/usr/bin/env python3
"""Encodings of the ladder assembler, checked against known program words."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import pmwasm  # noqa: E402

# (instruction line, expected words)
ENCODINGS = [
    ("LD X0", [0x2400]),
    ("LDI Y0", [0x3500]),
    ("ORI C5", [0x7E05]),
    ("AND M8000", [0x4F00]),
    ("LD X17", [0x240F]),
    ("LD M1536", [0x01C2, 0xA800]),
    ("LDP X0", [0x01CA, 0x8400]),
    ("ORF M3071", [0x01CF, 0xADFF]),
    ("OUT Y0", [0xC500]),
    ("SET M0", [0xD800]),
    ("OUT M8000", [0x0002, 0x8F00]),
    ("SET M1537", [0x0003, 0xA801]),
    ("RST S3", [0x0004, 0x8003]),
    ("PLS M1", [0x0008, 0x8801]),
    ("MC N0 M100", [0x000A, 0x8000, 0x8864]),
    ("MCR N0", [0x000B, 0x8000]),
    ("RST T0", [0x000C, 0x8600]),
    ("RST C5", [0x000C, 0x8E05]),
    ("RST D10", [0x000D, 0x8614, 0x8600]),
    ("P10", [0xB00A]),
    ("I5", [0xB105]), ("I101", [0xB165]), ("I610", [0xB60A]), ("I899", [0xB863]),
    ("ANB", [0xFFF8]), ("MPP", [0xFFFC]), ("INV", [0xFFFD]), ("NOP", [0xFFFF]),
    ("END", [0x000F]),
    ("OUT T5 K100", [0x0605, 0x8064, 0x8000]),
    ("OUT C5 K10", [0x0E05, 0x800A, 0x8000]),
    ("OUT C200 K100000", [0x0EC8, 0x80A0, 0x8086, 0x8001, 0x8000]),
    ("MOV K100 D5", [0x0028, 0x8064, 0x8000, 0x860A, 0x8600]),
    ("MOV K-1 D5", [0x0028, 0x80FF, 0x80FF, 0x860A, 0x8600]),
    ("MOVP H1F D8012", [0x1028, 0x821F, 0x8000, 0x860C, 0x8000]),
    ("DMOV K-1 D0", [0x0029, 0x80FF, 0x80FF, 0x80FF, 0x80FF, 0x8600, 0x8600, 0x8000, 0x8000]),
    ("MOV K4M0 K2X10", [0x0028, 0x8400, 0x8808, 0x8408, 0x8404]),
    ("MOV T5 C199", [0x0028, 0x860A, 0x8200, 0x868E, 0x8401]),
    ("MOV C201 D1005", [0x0028, 0x8604, 0x8402, 0x860A, 0x8800]),
    ("CJ P0", [0x0010, 0x8800, 0x8000]),
    ("DCJP P5", [0x1011, 0x880A, 0x8000, 0x8000, 0x8000]),
    ("FEND", [0x001C]),
    ("ALT M0", [0x0094, 0x8400, 0x8008]),
    ("CMP D0 K5 M0", [0x0024, 0x8600, 0x8600, 0x8005, 0x8000, 0x8400, 0x8008]),
    ("LD>= D0 K10", [0x01DC, 0x8600, 0x8600, 0x800A, 0x8000]),
    ("OR_NE D0 K1", [0x01F8, 0x8600, 0x8600, 0x8001, 0x8000]),
    ("ANDD< D0 K1", [0x01E5, 0x8600, 0x8600, 0x8000, 0x8000, 0x8001, 0x8000, 0x8000, 0x8000]),
    # FX names of rows the table names otherwise
    ("CML D0 D1", [0x002C, 0x8600, 0x8600, 0x8602, 0x8600]),
    ("FMOVP K0 D10 K3", [0x1030, 0x8000, 0x8000, 0x8614, 0x8600, 0x8003, 0x8000]),
    ("ENCO M0 D0 K3", [0x0064, 0x8400, 0x8008, 0x8600, 0x8600, 0x8003, 0x8000]),
    ("SQR D0 D1", [0x0070, 0x8600, 0x8600, 0x8602, 0x8600]),
    ("DESQR D0 D2", [0x010F, 0x8600, 0x8600, 0x8000, 0x8000, 0x8604, 0x8600, 0x8000, 0x8000]),
    ("SWAP D0", [0x0136, 0x8600, 0x8600]),
]

# Lines the assembler must refuse rather than encode wrongly.
REJECTED = ["LD X8", "OUT X0 K1", "MOV K100", "MOV K70000 D0", "FOO D0", "MC N9 M0",
            "OUT T300 K1", "WDTP", "LD D0"]


class Encoding(unittest.TestCase):
    def test_known_words(self):
        for line, words in ENCODINGS:
            with self.subTest(line=line):
                self.assertEqual(pmwasm.assemble(line), words)

    def test_rejected_lines_name_the_line(self):
        for line in REJECTED:
            with self.subTest(line=line):
                with self.assertRaisesRegex(pmwasm.AsmError, "line 2"):
                    pmwasm.assemble("; first\n" + line)

    def test_file_is_header_then_little_endian_words(self):
        with tempfile.TemporaryDirectory() as tmp:
            source = os.path.join(tmp, "p.il")
            with open(source, "w") as f:
                f.write("LD X0 ; start\nOUT Y0\nEND\n")
            outputs = []
            for name in ("a.pmw", "b.pmw"):
                out = os.path.join(tmp, name)
                subprocess.run([sys.executable, pmwasm.__file__, source, "-o", out], check=True)
                with open(out, "rb") as f:
                    outputs.append(f.read())
        self.assertEqual(outputs[0], outputs[1])
        self.assertEqual(outputs[0], bytes(348) + bytes([0x00, 0x24, 0x00, 0xC5, 0x0F, 0x00]))

    def test_bad_input_leaves_no_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            source = os.path.join(tmp, "p.il")
            with open(source, "w") as f:
                f.write("LD X9\nEND\n")
            out = os.path.join(tmp, "p.pmw")
            run = subprocess.run([sys.executable, pmwasm.__file__, source],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("line 1", run.stderr)
            self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
