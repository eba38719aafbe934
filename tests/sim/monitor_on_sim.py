#!/usr/bin/env python3
"""`vorel monitor` in script mode against a ladder program running in s51:
`vorel sim --pty` builds it, runs it and serves the simulated board's serial
port on a pseudo-terminal, which the monitor opens as it would a board's.
The outputs change as the ladder says, and a timer runs with the clock.
With --modbus the board map chooses the Modbus RTU slave (at address 5) and
the monitor speaks Modbus to it (`vorel monitor --modbus 5`).

    monitor_on_sim.py --vorel PATH --compiler-dir DIR [--modbus]
"""

import argparse
import os
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "runtime"))
import vorel_asm  # noqa: E402
from test_modbus import modbus_header  # noqa: E402

PROGRAM = """\
LD M0
OUT Y0
LD= D100 K123
OUT Y1
LD M8000
OUT T0 K30000
END
"""
START_TIMEOUT_S = 300   # the build included
MODBUS_ADDRESS = 5
OPTIONS = {}


class MonitorOnSim(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="monitor-on-sim-")
        vorel_asm.assemble(OPTIONS["vorel"], PROGRAM, cls.work.name, "program")
        header = (modbus_header(cls.work.name, MODBUS_ADDRESS=MODBUS_ADDRESS) if OPTIONS["modbus"]
                  else os.path.join(REPO, "runtime", "PLC_S1.H"))
        cls.sim = subprocess.Popen(
            [OPTIONS["vorel"], "sim", os.path.join(cls.work.name, "program.pmw"), "--pty",
             "--compiler-dir", os.path.join(OPTIONS["compiler_dir"], ""),
             "--header", header],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready, _, _ = select.select([cls.sim.stdout], [], [], START_TIMEOUT_S)
        cls.port = cls.sim.stdout.readline().strip() if ready else ""
        if not cls.port:
            cls.sim.kill()
            raise AssertionError(f"vorel sim --pty gave no port:\n{cls.sim.stderr.read()}")

    @classmethod
    def tearDownClass(cls):
        cls.sim.send_signal(signal.SIGTERM)
        try:
            status = cls.sim.wait(timeout=10)
        except subprocess.TimeoutExpired:
            cls.sim.kill()
            raise AssertionError("vorel sim did not end within 10 s of SIGTERM")
        cls.work.cleanup()
        if status != 0:
            raise AssertionError(f"vorel sim ended with {status}:\n{cls.sim.stderr.read()}")

    def monitor(self, *args):
        protocol = ["--modbus", str(MODBUS_ADDRESS)] if OPTIONS["modbus"] else []
        run = subprocess.run([OPTIONS["vorel"], "monitor", "--port", self.port, *protocol, *args],
                             capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout, run.stderr

    def values(self, *args):
        status, out, err = self.monitor(*args)
        self.assertEqual(status, 0, err)
        return dict(line.split(" = ") for line in out.splitlines())

    def test_outputs_follow_the_ladder(self):
        # Each invocation's changes come before its reads; the board answers a
        # read at the end of a scan that ran after the change.
        steps = [
            ((), {"Y0": "0", "Y1": "0"}),
            (("--set", "M0"), {"Y0": "1", "Y1": "0"}),
            (("--write", "D100=123"), {"Y0": "1", "Y1": "1", "D100": "123"}),
            (("--reset", "M0", "--write", "D100=5"), {"Y0": "0", "Y1": "0", "D100": "5"}),
        ]
        for changes, expected in steps:
            reads = [a for name in expected for a in ("--read", name)]
            self.assertEqual(self.values(*changes, *reads), expected, changes)

    def test_a_timer_runs_with_the_clock(self):
        first = int(self.values("--read", "T0")["T0"].split("/")[1])
        time.sleep(2)
        second = int(self.values("--read", "T0")["T0"].split("/")[1])
        # 100 ms a count: 20 in 2 s. Never much more (a free-running s51 makes 30 to 100);
        # how much less depends on how busy the host is, so only that it counts is checked.
        self.assertTrue(0 < second - first <= 26, f"T0 went from {first} to {second} in 2 s")

    def test_a_refusal_comes_back_named(self):
        # D200 is not in the program: nothing keeps a value written to it
        status, _, err = self.monitor("--write", "D200=1")
        self.assertEqual(status, 1)
        self.assertIn("D200", err)
        self.assertIn(self.port, err)
        if OPTIONS["modbus"]:
            self.assertIn("exception 02 (illegal data address)", err)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--compiler-dir", required=True)
    parser.add_argument("--modbus", action="store_true")
    args, rest = parser.parse_known_args()
    OPTIONS.update(vorel=args.vorel, compiler_dir=args.compiler_dir, modbus=args.modbus)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
