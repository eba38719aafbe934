#!/usr/bin/env python3
"""Each chip the board map can name builds a ladder program with `vorel
build`, and the build refuses a program that does not fit the chip, with
one line saying what the program needs and what the chip has.

    test_chip_profiles.py --vorel PATH --compiler-dir DIR [unittest options]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HEADER = os.path.join(REPO, "runtime", "PLC_S1.H")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorel_asm  # noqa: E402

VOREL = COMPILER_DIR = None
CHIPS = ["GENERIC_8051", "GENERIC_8052", "GENERIC_8052_64K", "STC89C52RC", "STC12C5A60S2", "STC15W4K56S4", "STC8H8K64U"]

# 200 data registers in use: 400 bytes, more than any chip's internal RAM.
MANY_WORDS = ["LD M8000"] + [f"DMOV K{n} D{2 * n}" for n in range(100)] + ["END"]
# More code than a 4 KB chip holds, in little RAM.
MUCH_CODE = ["LD X0"] + [f"DADD D0 K{n} D0" for n in range(200)] + ["END"]
with open(os.path.join(REPO, "examples", "arith.il"), encoding="utf-8") as f:
    ARITH = f.read().splitlines()
# Edge instructions beyond the bit-addressable RAM.
MANY_EDGES = [f"LDP X{n % 8}\nOUT M{n}" for n in range(200)] + ["END"]


def build(program_lines, chip, work, board=None, serial="NONE"):
    """Builds the program for the chip (board: another board map line for a
    #define of the same name; serial: PLC_SERIAL, the chip's limits are
    held without the serial service unless it is asked for); returns (exit
    status, output, HEX path)."""
    with open(HEADER, encoding="utf-8") as f:
        header, n = re.subn(r"(#define PLC_CHIP +)\w+", r"\g<1>" + chip, f.read())
    assert n == 1
    header, n = re.subn(r"#define PLC_SERIAL +\w+", "#define PLC_SERIAL " + serial, header, count=1)
    assert n == 1
    if board:
        header, n = re.subn(r"#define " + board.split()[1] + r" .*", board, header, count=1)
        assert n == 1
    header_path = os.path.join(work, "PLC_S1.H")
    with open(header_path, "w", encoding="utf-8") as f:
        f.write(header)
    vorel_asm.assemble(VOREL, "\n".join(program_lines), work, "prog")
    program = os.path.join(work, "prog.pmw")
    run = subprocess.run([VOREL, "build", program, "--compiler-dir", COMPILER_DIR + os.sep,
                          "--header", header_path], capture_output=True, text=True, timeout=300)
    return run.returncode, run.stdout + run.stderr, os.path.join(work, "prog.HEX")


class ChipProfiles(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="chips-")
        self.addCleanup(shutil.rmtree, self.work)

    def test_every_chip_builds_an_example(self):
        for chip in CHIPS:
            with self.subTest(chip):
                status, output, hex_path = build(ARITH, chip, self.work)
                self.assertEqual(status, 0, output)
                self.assertTrue(os.path.isfile(hex_path))

    def test_what_does_not_fit_is_refused_with_what_it_needs(self):
        cases = [
            # (program, chip, the line the build must print; None: it builds)
            (MANY_WORDS, "GENERIC_8052", r"word devices need 400 bytes of RAM; the GENERIC_8052 has \d+ bytes"),
            (MANY_WORDS, "STC89C52RC", r"need 400 bytes of RAM; .* and 256 bytes of external RAM"),
            (MANY_WORDS, "STC12C5A60S2", None),
            # what does not fit names the profiles it would fit
            (MUCH_CODE, "GENERIC_8051", r"the program needs \d+ bytes of flash; the GENERIC_8051 has 4096; "
                                        r"it fits GENERIC_8052 \(8192\), GENERIC_8052_64K \(65536\), STC89C52RC \(8192\), "
                                        r"STC12C5A60S2 \(61440\), STC15W4K56S4 \(57344\), STC8H8K64U \(65024\): "
                                        r"choose one with PLC_CHIP in the board map"),
            (MUCH_CODE, "GENERIC_8052", None),
            (MANY_EDGES, "GENERIC_8052", None),
            # the serial service's RAM counts too: a 128-byte chip has none left for words
            (ARITH, "GENERIC_8051", r"GENERIC_8051 has 0 bytes of internal RAM left for them \(the serial "
                                    r"service takes \d+; PLC_SERIAL NONE frees them\)", "FX"),
            (ARITH, "GENERIC_8052", None, "FX"),
        ]
        for lines, chip, refusal, *serial in cases:
            with self.subTest(f"{len(lines)} lines on {chip} {serial}"):
                status, output, _ = build(lines, chip, self.work, None, *serial)
                if refusal is None:
                    self.assertEqual(status, 0, output)
                else:
                    self.assertNotEqual(status, 0, output)
                    self.assertRegex(output, refusal)

    def test_a_wrong_board_map_entry_is_named(self):
        cases = [
            ("GENERIC_8052", "#define PLC_Y_PORT0 PX", "PLC_Y_PORT0 is 'PX', not a port P0-P7"),
            ("GENERIC_8052", "#define PLC_X_INVERT 0x1FF", "PLC_X_INVERT is '0x1FF', not a byte"),
            ("STC99", None, "PLC_CHIP STC99 is not a known chip"),
        ]
        for chip, board, message in cases:
            with self.subTest(message):
                status, output, _ = build(["LD X0", "OUT Y0", "END"], chip, self.work, board)
                self.assertNotEqual(status, 0)
                self.assertIn(message, output)

    def test_pulse_timers_the_chip_has(self):
        pwm, spd = ["LD X1", "PWM K3 K10 Y0", "END"], ["LD X1", "SPD X15 K100 D0", "END"]
        cases = [
            # (chip, board map line, program, the line the build must print; None: it builds)
            ("STC12C5A60S2", None, pwm, "PWM on timer 2 (PLC_PWM_TIMER 2): the STC12C5A60S2 has no timer 2; use 1"),
            ("STC12C5A60S2", "#define PLC_PWM_TIMER 1", pwm, None),
            ("GENERIC_8052", "#define PLC_SPD_COUNTER 0", spd,
             "SPD on counter 0 (PLC_SPD_COUNTER 0): timer 0 is the runtime's 1 ms tick; use 1, or 2"),
            ("GENERIC_8051", "#define PLC_SPD_COUNTER 2", spd, "the GENERIC_8051 has no timer 2; use 1"),
        ]
        for chip, board, lines, message in cases:
            with self.subTest(f"{chip} {board}"):
                status, output, _ = build(lines, chip, self.work, board)
                if message is None:
                    self.assertEqual(status, 0, output)
                else:
                    self.assertNotEqual(status, 0)
                    self.assertIn(message, output)

    def test_the_pulse_interrupt_gets_its_stack(self):
        # More words, less stack: the first program refused must be one that
        # leaves the 52 bytes a program without PWM needs, not the 60 with it.
        for words in range(40, 90, 2):
            lines = ["LD X1", "PWM K3 K10 Y0", "LD M8000"] + [f"MOV K1 D{n}" for n in range(words)] + ["END"]
            status, output, _ = build(lines, "GENERIC_8052", self.work)
            if status != 0:
                break
        left = re.search(r"only (\d+) bytes of internal RAM are left for the stack, 60 are needed", output)
        self.assertIsNotNone(left, output)
        self.assertGreaterEqual(int(left.group(1)), 52, output)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--compiler-dir", required=True)
    known, rest = parser.parse_known_args()
    VOREL, COMPILER_DIR = known.vorel, os.path.abspath(known.compiler_dir)
    unittest.main(argv=[sys.argv[0]] + rest)
