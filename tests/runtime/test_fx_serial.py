#!/usr/bin/env python3
"""The FX programming-port service of the runtime, in s51: a program built
with `vorel build` answers frames on the simulated UART as an FX1N does,
and with PLC_SERIAL NONE its image is the one without the service at all.

    test_fx_serial.py --vorel PATH --compiler-dir DIR
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import vorel_asm  # noqa: E402
from fx_link_sim import ACK, ENQ, NAK, SimulatedPort, data_of, frame, with_parity  # noqa: E402

# Every device class of the map, each with a rung that shows what was written.
PROGRAM = """LD X0
OUT Y0
LD M0
OUT Y1
LD S0
OUT Y2
LD X1
OUT Y3
LD M1
OUT M2
LD M8000
OUT T1 K1
LD M3
OUT C1 K1
LD M3
OUT C200 K5
LD M8000
MOV D0 D1
MOV D8000 D2
END
"""
OPTIONS = {}
# Byte addresses of the areas in the two address spaces; force addresses are 8 times them.
SPACES = {
    "0/1": dict(read="0", write="1", on="7", off="8", X=0x0080, Y=0x00A0, S=0x0000, M=0x0100, T=0x00C0,
                M8000=0x01E0, D8000=0x0E00, D=0x1000),
    "E": dict(read="E00", write="E10", on="E7", off="E8", X=0x0240, Y=0x0180, S=0x0280, M=0x0000, T=0x0200,
              M8000=0x01C0, D8000=0x0E00, D=0x4000),
}


def build(text, header, work, name="program"):
    vorel_asm.assemble(OPTIONS["vorel"], text, work, name)
    run = subprocess.run([OPTIONS["vorel"], "build", os.path.join(work, name + ".pmw"), "--compiler-dir",
                          os.path.join(OPTIONS["compiler_dir"], ""), "--header", header],
                         capture_output=True, text=True, timeout=300)
    hex_path = os.path.join(work, name + ".HEX")
    if run.returncode != 0 or not os.path.isfile(hex_path):
        raise AssertionError(f"vorel build failed:\n{run.stdout}{run.stderr}")
    lower = os.path.join(work, name.lower() + ".hex")   # s51 loads nothing from ".HEX"
    shutil.copyfile(hex_path, lower)
    return lower


def header_with(work, name, edit):
    with open(os.path.join(REPO, "runtime", "PLC_S1.H"), encoding="utf-8") as f:
        text = edit(f.read())
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def serial_none(text):
    text, n = re.subn(r"^#define PLC_SERIAL +FX$", "#define PLC_SERIAL         NONE", text, flags=re.M)
    assert n == 1, "the board map has no PLC_SERIAL FX line"
    return text


def without_service(text):
    """The header as it would be with no serial service written into it."""
    text = serial_none(text)
    for hook in ('#include "fx/serial.h"\n', "    PLC_SERIAL_START();\n", "        PLC_SERIAL_END();\n"):
        assert hook in text, hook
        text = text.replace(hook, "")
    return text


def image(hex_path):
    with open(hex_path, encoding="ascii") as f:
        return f.read()


class Protocol(unittest.TestCase):
    """One running board, the frames a tool sends, the answers it gets."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="fx-serial-")
        hex_path = build(PROGRAM, os.path.join(REPO, "runtime", "PLC_S1.H"), cls.work)
        cls.port = SimulatedPort(hex_path, cls.work, inputs=0x01)   # X0 on, X1 off

    @classmethod
    def tearDownClass(cls):
        cls.port.close()
        shutil.rmtree(cls.work)

    def read(self, command, address, count):
        answer = self.port.ask(frame(f"{command}{address:04X}{count:02X}"))
        data = data_of(answer)
        self.assertIsNotNone(data, f"read {command} {address:04X}: answer {answer!r}")
        self.assertEqual(len(data), count)
        return data

    def write(self, command, address, data):
        return self.port.ask(frame(f"{command}{address:04X}{len(data):02X}{data.hex().upper()}"))

    def force(self, command, bit):
        return self.port.ask(frame(f"{command}{bit & 0xFF:02X}{bit >> 8:02X}"))

    def settle(self):
        time.sleep(0.3)   # a few scans for the program to act on what was written

    def test_1_enq_and_identification(self):
        self.assertEqual(self.port.ask(bytes([ENQ])), bytes([ACK]))
        # D8001 = 26210 (an FX1N), D8002 = 8 (8K steps): what an FX1N answers.
        self.assertEqual(self.port.ask(frame("00E0202")), b"\x026266\x03D7")
        self.assertEqual(self.read("0", 0x0E02, 4), bytes([0x62, 0x66, 0x08, 0x00]))

    def test_2_every_class_read_and_written(self):
        for space, at in SPACES.items():
            with self.subTest(space):
                read, write = at["read"], at["write"]
                # X: the pins' values; a write is taken, then the next input read overwrites it.
                self.assertEqual(self.read(read, at["X"], 1), b"\x01")
                self.assertEqual(self.write(write, at["X"], b"\x02"), bytes([ACK]))
                self.settle()
                self.assertEqual(self.read(read, at["X"], 1), b"\x01")
                # M written: Y1 follows M0; S written: Y2 follows S0.
                self.assertEqual(self.write(write, at["M"], b"\x01"), bytes([ACK]))
                self.assertEqual(self.write(write, at["S"], b"\x01"), bytes([ACK]))
                self.settle()
                self.assertEqual(self.read(read, at["Y"], 1), b"\x07")
                self.assertEqual(self.write(write, at["M"], b"\x00"), bytes([ACK]))
                self.assertEqual(self.write(write, at["S"], b"\x00"), bytes([ACK]))
                self.settle()
                self.assertEqual(self.read(read, at["Y"], 1), b"\x01")
                # T1 K1 under M8000: its contact; M8000 on, M8002 (first scan) off.
                self.assertEqual(self.read(read, at["T"], 1), b"\x02")
                self.assertEqual(self.read(read, at["M8000"], 1), b"\x01")
                # D8000 the watchdog time 200; D written and copied by the program, D8000 written too.
                self.assertEqual(self.read(read, at["D8000"], 2), b"\xC8\x00")
                self.assertEqual(self.write(write, at["D"], b"\x34\x12"), bytes([ACK]))
                self.assertEqual(self.write(write, at["D8000"], b"\x2C\x01"), bytes([ACK]))
                self.settle()
                self.assertEqual(self.read(read, at["D"], 6), b"\x34\x12\x34\x12\x2C\x01")
                self.assertEqual(self.write(write, at["D8000"], b"\xC8\x00"), bytes([ACK]))
                # Devices the program does not use read as 0.
                self.assertEqual(self.read(read, at["D"] + 200, 2), b"\x00\x00")
        # The values of T and C (the 0/1 commands' space): T1's, C200's 32 bits, C1's 16.
        self.assertEqual(self.read("0", 0x0800, 6), b"\x00\x00\x01\x00\x00\x00")
        self.assertEqual(self.write("1", 0x0C00, b"\x45\x23\x01\x00"), bytes([ACK]))
        self.assertEqual(self.read("0", 0x0C00, 4), b"\x45\x23\x01\x00")
        self.assertEqual(self.write("1", 0x0A02, b"\x07\x00"), bytes([ACK]))
        self.assertEqual(self.read("0", 0x0A02, 2), b"\x07\x00")
        self.assertEqual(self.write("1", 0x0A02, b"\x00\x00"), bytes([ACK]))
        self.assertEqual(self.write("1", 0x0C00, b"\x00\x00\x00\x00"), bytes([ACK]))

    def test_3_forcing(self):
        for space, at in SPACES.items():
            with self.subTest(space):
                on, off = at["on"], at["off"]
                m1, m3, s0 = 8 * at["M"] + 1, 8 * at["M"] + 3, 8 * at["S"]
                # M3 on counts C1 (K1) and C200 once; M1 on carries M2.
                self.assertEqual(self.force(on, m3), bytes([ACK]))
                self.assertEqual(self.force(on, m1), bytes([ACK]))
                self.settle()
                self.assertEqual(self.read("0", 0x0100, 1), b"\x0E")
                self.assertEqual(self.read("0", 0x01C0, 1), b"\x02")
                self.assertEqual(self.read("0", 0x0A02, 2), b"\x01\x00")
                self.assertEqual(self.force(off, m3), bytes([ACK]))
                self.assertEqual(self.force(off, m1), bytes([ACK]))
                self.assertEqual(self.force(on, s0), bytes([ACK]))   # S0: Y2
                self.settle()
                self.assertEqual(self.read("0", 0x0100, 1), b"\x00")
                self.assertEqual(self.read("0", 0x00A0, 1), b"\x05")
                self.assertEqual(self.force(off, s0), bytes([ACK]))
                self.assertEqual(self.write("1", 0x0A02, b"\x00\x00"), bytes([ACK]))

    def test_4_refusals(self):
        good = frame("0100002")
        cases = [
            ("wrong sum", good[:-1] + (b"0" if good[-1:] != b"0" else b"1")),
            ("unknown command", frame("5100002")),
            ("E01: program memory", frame("E01100002")),
            ("a read outside the map", frame("0020001")),
            ("a read across a gap of the map", frame("00B8E04")),
            ("a read longer than the buffer", frame("010002C")),
            ("a write to a word the program does not use", frame("110C802" + "0100")),
            ("a write of a bit the program does not use", frame("1010001" + "10")),
            ("a write of more data than it says", frame("1100002" + "010203")),
            ("a force of a bit the program does not use", frame("76400")),
            ("a force outside the map", frame("700F0")),
            ("digits that are no hex", frame("01000G2")),
            ("E00 outside its stretches (no T values there)", frame("E00080002")),
            ("E00 across the end of D8255", frame("E000FFE04")),
            ("E7 of a bit the program does not use", frame("E76400")),
        ]
        for what, data in cases:
            with self.subTest(what):
                self.assertEqual(self.port.ask(data), bytes([NAK]))

    def test_5_recovery(self):
        expected = self.read("0", 0x00A0, 1)
        # Garbage before a frame; a frame cut in half, then a whole one.
        for what, junk in (("garbage", b"xyz\x03Q"), ("half a frame", frame("000A001")[:5])):
            with self.subTest(what):
                self.port.send(junk)
                time.sleep(0.2)
                self.assertEqual(data_of(self.port.ask(frame("000A001"))), expected)
        # A character with the wrong parity spoils its frame; the next is answered.
        spoilt = bytes(with_parity(b) ^ (0x80 if k == 3 else 0) for k, b in enumerate(frame("000A001")))
        self.port.send(spoilt, parity=False)
        self.assertEqual(self.port.receive(), bytes([NAK]))
        self.assertEqual(data_of(self.port.ask(frame("000A001"))), expected)


class SerialNone(unittest.TestCase):
    def test_none_builds_the_image_without_the_service(self):
        work = tempfile.mkdtemp(prefix="fx-serial-none-")
        self.addCleanup(shutil.rmtree, work)
        none = build(PROGRAM, header_with(work, "none.H", serial_none), work, "none")
        absent = build(PROGRAM, header_with(work, "absent.H", without_service), work, "absent")
        fx = build(PROGRAM, os.path.join(REPO, "runtime", "PLC_S1.H"), work, "fx")
        self.assertEqual(image(none), image(absent))
        self.assertNotEqual(image(none), image(fx))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--compiler-dir", required=True)
    args, rest = parser.parse_known_args()
    OPTIONS.update(vorel=args.vorel, compiler_dir=args.compiler_dir)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
