#!/usr/bin/env python3
"""The Modbus RTU slave of the runtime, in s51: a program built with
`vorel build` and PLC_SERIAL MODBUS runs under `vorel sim --pty`, and
Debian's mbpoll reads and writes its devices over the pseudo-terminal.
Frames mbpoll cannot send (a wrong CRC, another address, a broadcast, an
unknown function) go raw on the same line.  The RS485 driver pin is watched
in s51 itself.

    test_modbus.py --vorel PATH --compiler-dir DIR
"""

import argparse
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import test_fx_serial  # noqa: E402
from test_fx_serial import REPO, build, header_with  # noqa: E402

# Each kind of device, with a rung that shows what a write did.
PROGRAM = """LDI X0
OUT Y0
LD M0
OUT Y1
LD M1
OUT Y2
LD S0
OUT Y3
LD M8000
MOV D0 D1
ADD D2 D3 D4
MOV D8000 D5
LD M2
OUT C0 K3
LD M2
OUT C200 K100000
END
"""
DE_PIN = "P3_7"
DE_BIT = 0xB7        # its bit address: P3 is 0xB0
SBUF = 0x99
XTAL_HZ = 11059200


def modbus_header(work, name="modbus.H", **settings):
    """PLC_S1.H with PLC_SERIAL MODBUS and PLC_<key> <value> for each setting,
    in place of the board map's line or after PLC_SERIAL_TIMER."""
    def edit(text):
        text, n = re.subn(r"^#define PLC_SERIAL +FX$", "#define PLC_SERIAL         MODBUS", text, flags=re.M)
        assert n == 1, "the board map has no PLC_SERIAL FX line"
        for key, value in settings.items():
            text, n = re.subn(rf"^#define PLC_{key} .*$", f"#define PLC_{key} {value}", text, count=1, flags=re.M)
            if n == 0:
                text = text.replace("#define PLC_SERIAL_TIMER", f"#define PLC_{key} {value}\n#define PLC_SERIAL_TIMER", 1)
        return text
    return header_with(work, name, edit)


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = crc >> 1 ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def rtu(body):
    """body with its CRC, low byte first."""
    crc = crc16(body)
    return bytes(body) + bytes([crc & 0xFF, crc >> 8])


class Board:
    """`vorel sim --pty` running the program; mbpoll and raw frames on its pty."""

    def __init__(self, program, header, work, baud=9600):
        path = os.path.join(work, "program.pmw")
        test_fx_serial.vorel_asm.assemble(OPTIONS["vorel"], program, work, "program")
        self.baud = baud
        self.sim = subprocess.Popen([OPTIONS["vorel"], "sim", path, "--compiler-dir",
                                     os.path.join(OPTIONS["compiler_dir"], ""), "--header", header, "--pty"],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    text=True)
        self.pty = self.sim.stdout.readline().strip()
        if not self.pty.startswith("/dev/"):
            self.sim.kill()
            raise AssertionError(f"vorel sim gave no pty: {self.pty!r} {self.sim.stderr.read()}")
        time.sleep(0.5)   # the program's first scans, and the silence before a first frame

    def call(self, options, values=()):
        """mbpoll once with options; the values read, or the error it printed."""
        command = ["mbpoll", "-m", "rtu", "-a", "1", "-b", str(self.baud), "-P", "even", "-0", "-1", "-o", "2",
                   *options, self.pty, *[str(v) for v in values]]
        run = subprocess.run(command, capture_output=True, text=True, timeout=30)
        if run.returncode != 0 or "failed" in run.stdout + run.stderr:
            return "error: " + (run.stdout + run.stderr)
        return [int(v) for v in re.findall(r"^\[\d+\]:\s+(-?\d+)", run.stdout, re.M)] if not values else []

    def raw(self, frame, expect=0, wait_s=2.0):
        """Sends a frame as it is; what came back within wait_s, or once
        `expect` bytes came."""
        fd = os.open(self.pty, os.O_RDWR | os.O_NOCTTY)
        try:
            os.write(fd, frame)
            got, end = b"", time.monotonic() + wait_s
            while time.monotonic() < end and (not expect or len(got) < expect):
                ready, _, _ = select.select([fd], [], [], 0.05)
                if ready:
                    got += os.read(fd, 256)
            return got
        finally:
            os.close(fd)

    def close(self):
        self.sim.terminate()
        try:
            self.sim.wait(10)
        except subprocess.TimeoutExpired:
            self.sim.kill()
            self.sim.wait()
        self.sim.stdout.close()
        self.sim.stderr.close()


def settle():
    time.sleep(0.3)   # a few scans for the program to act on what was written


class Slave(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="modbus-")
        cls.board = Board(PROGRAM, modbus_header(cls.work), cls.work)

    @classmethod
    def tearDownClass(cls):
        cls.board.close()
        shutil.rmtree(cls.work)

    def test_1_reads_of_each_kind(self):
        cases = [
            # what, mbpoll options, values
            ("coils 01: Y0 on (X0 off), Y1-Y3 off", ["-t", "0", "-r", "1280", "-c", "4"], [1, 0, 0, 0]),
            ("discrete inputs 02: X0-X7 off", ["-t", "1", "-r", "1024", "-c", "8"], [0] * 8),
            ("discrete inputs 02 across X into Y", ["-t", "1", "-r", "1279", "-c", "2"], [0, 1]),
            ("coils 01: M8000 on, M8001 off", ["-t", "0", "-r", "3840", "-c", "2"], [1, 0]),
            ("holding registers 03: D8000 the watchdog's 200", ["-t", "4", "-r", "8000"], [200]),
            ("input registers 04: the same", ["-t", "3", "-r", "8000"], [200]),
            ("unused devices read 0", ["-t", "4", "-r", "100", "-c", "3"], [0, 0, 0]),
            ("unused coils read 0 beside used ones", ["-t", "0", "-r", "2048", "-c", "8"], [0, 0, 0, 0, 0, 0, 0, 0]),
        ]
        for what, options, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.board.call(options), expected)

    def test_2_writes_the_ladder_reacts_to(self):
        b = self.board
        # 05 and 15 on M0 and M1, S0: Y1, Y2, Y3 follow.
        self.assertEqual(b.call(["-t", "0", "-r", "2048"], [1]), [])
        self.assertEqual(b.call(["-t", "0", "-r", "0"], [1]), [])
        settle()
        self.assertEqual(b.call(["-t", "0", "-r", "1280", "-c", "4"]), [1, 1, 0, 1])
        self.assertEqual(b.call(["-t", "0", "-r", "2048"], [0, 1]), [])
        self.assertEqual(b.call(["-t", "0", "-r", "0"], [0]), [])
        settle()
        self.assertEqual(b.call(["-t", "0", "-r", "1280", "-c", "4"]), [1, 0, 1, 0])
        self.assertEqual(b.call(["-t", "0", "-r", "2049"], [0]), [])
        # 06 on D0: MOV D0 D1; 16 on D2, D3: ADD D2 D3 D4.
        self.assertEqual(b.call(["-t", "4", "-r", "0"], [1234]), [])
        self.assertEqual(b.call(["-t", "4", "-r", "2"], [100, 23]), [])
        settle()
        self.assertEqual(b.call(["-t", "4", "-r", "0", "-c", "5"]), [1234, 1234, 100, 23, 123])
        # C0 counts M2's rising edges; its value and contact.
        for _ in range(2):
            self.assertEqual(b.call(["-t", "0", "-r", "2050"], [1]), [])
            settle()
            self.assertEqual(b.call(["-t", "0", "-r", "2050"], [0]), [])
            settle()
        self.assertEqual(b.call(["-t", "4", "-r", "8448"]), [2])
        self.assertEqual(b.call(["-t", "0", "-r", "3584"]), [0])
        # C200's 32 bits, low word first, as mbpoll's 32-bit integers are.
        self.assertEqual(b.call(["-t", "4:int", "-r", "8648"], [99999]), [])
        self.assertEqual(b.call(["-t", "4", "-r", "8648", "-c", "2"]), [0x869F, 1])
        self.assertEqual(b.call(["-t", "0", "-r", "2050"], [1]), [])
        settle()
        self.assertEqual(b.call(["-t", "4:int", "-r", "8648"]), [100000])
        self.assertEqual(b.call(["-t", "0", "-r", "3584"]), [1])   # C0 reached K3 too
        self.assertEqual(b.call(["-t", "0", "-r", "2050"], [0]), [])

    def test_3_exceptions(self):
        cases = [
            ("02: a register beyond the map", ["-t", "4", "-r", "8760"], [], "Illegal data address"),
            ("02: a read running off the map", ["-t", "4", "-r", "8759", "-c", "2"], [], "Illegal data address"),
            ("02: coils in the gap after S999", ["-t", "0", "-r", "1000"], [], "Illegal data address"),
            ("02: coils running from the gap into M0", ["-t", "0", "-r", "2046", "-c", "4"], [], "Illegal data address"),
            ("02: X written", ["-t", "0", "-r", "1024"], [1], "Illegal data address"),
            ("02: a register the program does not use written", ["-t", "4", "-r", "100"], [5], "Illegal data address"),
            ("02: one unused among used registers", ["-t", "4", "-r", "5"], [1, 2], "Illegal data address"),
            ("02: a coil the program does not use written", ["-t", "0", "-r", "2060"], [1], "Illegal data address"),
            ("03: more registers than the buffer holds", ["-t", "4", "-r", "0", "-c", "18"], [], "Illegal data value"),
        ]
        for what, options, values, error in cases:
            with self.subTest(what):
                answer = self.board.call(options, values)
                self.assertIsInstance(answer, str)
                self.assertIn(error, answer)
        # What mbpoll cannot ask: an unknown function, 05 with another value,
        # a diagnostic other than the echo, a byte count that does not match.
        raw = [
            ("01: function 0x2B", [1, 0x2B, 0x0E, 1, 0], [1, 0xAB, 1]),
            ("01: diagnostics 08-01", [1, 8, 0, 1, 0, 0], [1, 0x88, 1]),
            ("03: 05 with 0x1234", [1, 5, 0x08, 0x00, 0x12, 0x34], [1, 0x85, 3]),
            ("03: 16 with a byte count off", [1, 16, 0, 0, 0, 1, 3, 0, 5, 0], [1, 0x90, 3]),
            ("03: 01 of no coils", [1, 1, 0x05, 0, 0, 0], [1, 0x81, 3]),
            ("08-00 echoes", [1, 8, 0, 0, 0xA5, 0x37], [1, 8, 0, 0, 0xA5, 0x37]),
        ]
        for what, request, reply in raw:
            with self.subTest(what):
                self.assertEqual(self.board.raw(rtu(request), len(reply) + 2), rtu(reply))

    def test_4_frames_left_unanswered(self):
        good = rtu([1, 3, 0x1F, 0x40, 0, 1])      # D8000
        self.assertEqual(self.board.raw(good, 7), rtu([1, 3, 2, 0, 200]))
        cases = [
            ("a wrong CRC", good[:-1] + bytes([good[-1] ^ 1])),
            ("another slave's address", rtu([2, 3, 0x1F, 0x40, 0, 1])),
            ("a frame too long for the buffer", rtu([1, 16, 0, 0, 0, 20, 40] + [0] * 40)),
        ]
        for what, frame in cases:
            with self.subTest(what):
                self.assertEqual(self.board.raw(frame), b"")
                self.assertEqual(self.board.call(["-t", "4", "-r", "8000"]), [200])
        with self.subTest("garbage"):
            self.assertEqual(self.board.raw(bytes([0x55, 0xAA, 0x00, 0xFF, 0x13, 0x01, 0x03])), b"")
            self.assertEqual(self.board.call(["-t", "4", "-r", "8000"]), [200])
        with self.subTest("a frame cut by a silence inside it"):
            # Each half alone is a frame with a wrong CRC: neither is answered.
            self.assertEqual(self.board.raw(good[:4], wait_s=0.3), b"")
            self.assertEqual(self.board.raw(good[4:]), b"")
            self.assertEqual(self.board.call(["-t", "4", "-r", "8000"]), [200])

    def test_5_a_broadcast_write_is_carried_out_unanswered(self):
        self.assertEqual(self.board.raw(rtu([0, 6, 0, 0, 0x03, 0x09])), b"")   # D0 = 777
        settle()
        self.assertEqual(self.board.call(["-t", "4", "-r", "1"]), [777])


class FastLine(unittest.TestCase):
    """115200 baud on a 1T chip, the fixed 750 us / 1.75 ms silences."""

    def test_reads_and_writes_at_115200(self):
        work = tempfile.mkdtemp(prefix="modbus-fast-")
        self.addCleanup(shutil.rmtree, work)
        board = Board(PROGRAM, modbus_header(work, CHIP="STC12C5A60S2", MODBUS_BAUD=115200), work, baud=115200)
        self.addCleanup(board.close)
        self.assertEqual(board.call(["-t", "4", "-r", "2"], [40, 2]), [])
        settle()
        self.assertEqual(board.call(["-t", "4", "-r", "2", "-c", "3"]), [40, 2, 42])


class DriverEnable(unittest.TestCase):
    """The DE pin watched in s51, with every character the UART is given:
    high before the reply's first bit, through its last stop bit, low one
    bit after the last TI.  An 8051 sets TI as the stop bit begins, so the
    pin falls as the stop bit ends; s51 sets it as the stop bit ends (each
    character takes 11 bits from its SBUF write there), so in s51 the pin
    falls one bit after the line went quiet."""

    def test_de_is_high_exactly_while_the_reply_is_on_the_line(self):
        work = tempfile.mkdtemp(prefix="modbus-de-")
        self.addCleanup(shutil.rmtree, work)
        hex_path = build(PROGRAM, modbus_header(work, RS485_DE=DE_PIN), work)
        into, out = os.path.join(work, "uart_in"), os.path.join(work, "uart_out")
        for path in (into, out):
            os.mkfifo(path)
        fd_in, fd_out = os.open(into, os.O_RDWR), os.open(out, os.O_RDWR)
        self.addCleanup(os.close, fd_in)
        self.addCleanup(os.close, fd_out)
        reply = rtu([1, 3, 4, 0, 200, 0, 0])
        # Stops: DE cleared at the start, set, each character into SBUF, DE cleared.
        stops = 3 + len(reply)
        script = os.path.join(work, "s51.txt")
        with open(script, "w") as f:
            f.write(f'file "{hex_path}"\nset memory uart_0_cfg 1 1\nbreak bits w 0x{DE_BIT:02x}\n'
                    f"break sfr w 0x{SBUF:02x}\n" + "run\nexpression sim_ticks\nexpression sfr[0xb0]\n" * stops +
                    "quit\n")
        s51 = subprocess.Popen(["s51", "-t", "8052", "-X", str(XTAL_HZ), "-S", f"in={into},out={out}", "-C", script],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        time.sleep(0.5)
        os.write(fd_in, rtu([1, 3, 0x1F, 0x40, 0, 2]))   # D8000, D8001
        output, _ = s51.communicate(timeout=120)
        ready, _, _ = select.select([fd_out], [], [], 1)
        self.assertEqual(os.read(fd_out, 256) if ready else b"", reply)
        events = [("SBUF" if "sfr[0x99]" in what else "DE", int(ticks) // 12, int(p3) >> 7 & 1) for what, ticks, p3 in
                  re.findall(r"Event `write' at (\S+):.*\n(?:.*\n)*?expression sim_ticks\n(\d+)\n"
                             r"expression sfr\[0xb0\]\n(\d+)", output)]
        kinds = [(kind, pin) for kind, _, pin in events]
        self.assertEqual(kinds, [("DE", 0), ("DE", 1)] + [("SBUF", 1)] * len(reply) + [("DE", 0)], output[-3000:])
        bit = XTAL_HZ // 12 // 9600                   # machine cycles
        rise, first_bit, last_write, fall = events[1][1], events[2][1], events[-2][1], events[-1][1]
        line_quiet = last_write + 11 * bit            # s51: the last stop bit's end, and its TI
        self.assertTrue(0 <= first_bit - rise < bit // 4, f"DE up {first_bit - rise} cycles before the first bit")
        self.assertLessEqual(abs(fall - line_quiet - bit), 4, f"DE down {fall - line_quiet} cycles after the line")


class BoardMap(unittest.TestCase):
    """Settings the build refuses, with the reason."""

    def test_refused_settings(self):
        cases = [
            ("a rate the crystal cannot make on timer 1", dict(MODBUS_BAUD=115200),
             "PLC_MODBUS_BAUD 115200: the 11059200 Hz crystal (PLC_XTAL_HZ) makes no 115200 baud within 2 % on timer 1"),
            ("an address beyond 247", dict(MODBUS_ADDRESS=248), "PLC_MODBUS_ADDRESS 248 is no slave address"),
            ("a DE pin on an output", dict(RS485_DE="P2_1"), "P2.1 is taken twice"),
        ]
        for what, settings, message in cases:
            with self.subTest(what):
                work = tempfile.mkdtemp(prefix="modbus-map-")
                self.addCleanup(shutil.rmtree, work)
                with self.assertRaises(AssertionError) as refused:
                    build(PROGRAM, modbus_header(work, **settings), work)
                self.assertIn(message, str(refused.exception))


OPTIONS = test_fx_serial.OPTIONS


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--compiler-dir", required=True)
    args, rest = parser.parse_known_args()
    OPTIONS.update(vorel=args.vorel, compiler_dir=args.compiler_dir)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
