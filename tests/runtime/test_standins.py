#!/usr/bin/env python3
"""The SDCC stand-ins for C51.exe, BL51.exe and OH51.exe: their exit-status
rules, odd paths, RAMSIZE, and the HEX file the board's loader receives."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOLS = os.path.join(REPO, "toolchains", "sdcc")
sys.path.insert(0, TOOLS)
import standin  # noqa: E402

PROGRAM = "#include <8052.h>\nvoid main(void) { P2 = P1; for (;;); }\n"
# An odd folder and file name: spaces and characters a shell would act on.
ODD_NAME = "odd dir &(%^ 'x')/my prog.v2"


def tool(name, *args, cwd=None):
    return subprocess.run([os.path.join(TOOLS, name), *args], cwd=cwd,
                          capture_output=True, text=True, timeout=300)


class StandIns(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="standins-")
        self.addCleanup(shutil.rmtree, self.tmp)

    def write(self, relative, text):
        path = os.path.join(self.tmp, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_compiler_exit_status(self):
        cases = [  # source, status, object file written
            (PROGRAM, 0, True),
            ("#warning check me\n" + PROGRAM, 1, True),
            ("void main(void) { undeclared = 1; }\n", 2, False),
        ]
        for source, status, has_object in cases:
            with self.subTest(source=source[:30]):
                c_file = self.write("p.C", source)
                obj = os.path.join(self.tmp, "p.obj")
                if os.path.exists(obj):
                    os.remove(obj)
                run = tool("C51.exe", c_file)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                self.assertEqual(os.path.exists(obj), has_object)
                if status:
                    self.assertIn("C51.exe:", run.stderr)

    def test_missing_inputs_fail(self):
        base = os.path.join(self.tmp, "none")
        for name, args in [("C51.exe", [base + ".C"]),
                           ("BL51.exe", [base + ".obj", "to", base, "RAMSIZE(256)"]),
                           ("BL51.exe", ["garbage"]),
                           ("OH51.exe", [base])]:
            with self.subTest(tool=name, args=args):
                run = tool(name, *args)
                self.assertEqual(run.returncode, 2)
                self.assertIn(name + ":", run.stderr)

    def test_chain_with_odd_path_gives_loader_hex(self):
        c_file = self.write(ODD_NAME + ".C", PROGRAM)
        base = c_file[:-2]
        self.assertEqual(tool("C51.exe", c_file).returncode, 0)
        # The linker's arguments arrive split on spaces; the path survives.
        link = tool("BL51.exe", *f'{base}.obj to "{base}" RAMSIZE(256)'.split(" "))
        self.assertEqual(link.returncode, 0, link.stdout + link.stderr)
        self.assertEqual(tool("OH51.exe", base).returncode, 0)
        with open(base + ".HEX", newline="") as f:
            lines = f.read().split("\r\n")
        self.assertEqual(lines[-2:], [":00000001FF", ""])
        address = None
        for line in lines[:-2]:
            raw = bytes.fromhex(line[1:])
            self.assertEqual(len(raw), raw[0] + 5, line)
            self.assertEqual(sum(raw) & 0xFF, 0, line)
            self.assertEqual(raw[3], 0, line)
            self.assertLessEqual(raw[0], 16, line)
            here = raw[1] << 8 | raw[2]
            self.assertTrue(address is None and here == 0 or address is not None and here >= address, line)
            address = here + raw[0]
        self.assertEqual(standin.read_intel_hex(base + ".HEX"), standin.read_intel_hex(base))

    def test_link_needs_the_ram_and_the_stack_room(self):
        cases = [  # idata bytes the program keeps, RAMSIZE, status, message
            (160, 128, 2, "no absolute file written"),
            (160, 256, 0, ""),
            (200, 256, 2, "left for the stack"),
        ]
        for size, ram, status, message in cases:
            with self.subTest(size=size, ram=ram):
                c_file = self.write("big.C", f"__idata unsigned char buffer[{size}];\n"
                                    f"void main(void) {{ buffer[{size - 1}] = 1; for (;;); }}\n")
                base = c_file[:-2]
                self.assertEqual(tool("C51.exe", c_file).returncode, 0)
                link = tool("BL51.exe", f"{base}.obj", "to", base, f"RAMSIZE({ram})")
                self.assertEqual(link.returncode, status, link.stdout + link.stderr)
                self.assertIn(message, link.stderr)

    def test_converter_refuses_a_damaged_file(self):
        base = self.write("bad", ":0300000002000FEA\n:00000001FF\n")
        run = tool("OH51.exe", base)
        self.assertEqual(run.returncode, 2)
        self.assertIn("checksum", run.stderr)
        self.assertFalse(os.path.exists(base + ".HEX"))

    def test_records_split_at_sixteen_bytes_and_gaps(self):
        memory = {a: a & 0xFF for a in range(0, 40)}
        memory.update({0x100: 0xAA})
        text = standin.hex_records(memory)
        self.assertEqual(text.split("\r\n")[:4],
                         [":10000000000102030405060708090A0B0C0D0E0F78",
                          ":10001000101112131415161718191A1B1C1D1E1F68",
                          ":080020002021222324252627BC",
                          ":01010000AA54"])


if __name__ == "__main__":
    unittest.main()
