#!/usr/bin/env python3
"""The download through an STC chip's ROM bootloader as a user runs it:
`vorel run` of an example, with PLC_CHIP naming each family's chip in the
board map beside it, to the simulated chip, which confirms the image; and
`vorel download --method stc` against the chip's and the line's faults,
each ending with a truthful message and exit status 1.

    stc_road_test.py --vorel PATH --stc-sim PATH --compiler-dir DIR [unittest options]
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
EXAMPLE = os.path.join(REPO, "examples", "arith.pmw")
VOREL = STC_SIM = COMPILER_DIR = None
LIMIT = 300  # seconds for one command


def hex_file(path, size):
    """An Intel HEX file of `size` bytes from address 0 that differ block to block."""
    with open(path, "w", encoding="ascii") as f:
        for address in range(0, size, 16):
            data = bytes((address // 16 * 7 + i * 13 + 1) & 0xFF for i in range(min(16, size - address)))
            record = bytes([len(data), address >> 8, address & 0xFF, 0]) + data
            f.write(":" + (record + bytes([-sum(record) & 0xFF])).hex().upper() + "\n")
        f.write(":00000001FF\n")


class Chip:
    """stc_sim on its own pty, playing one chip for one download."""

    def __init__(self, work, chip, *flags, expect=None):
        self.link = os.path.join(work, "chip")
        args = [STC_SIM, "--link", self.link, "--chip", chip, "--setup-timeout-ms", str(LIMIT * 1000), *flags]
        if expect:
            args += ["--expect", expect]
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        ready = self.proc.stdout.readline()
        assert "ready on" in ready, ready

    def finish(self):
        """The simulator's exit status and report once the PC is done."""
        try:
            out, _ = self.proc.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, _ = self.proc.communicate()
        return self.proc.returncode, out


def run(args):
    done = subprocess.run([VOREL, *args], capture_output=True, text=True, timeout=LIMIT)
    return done.returncode, done.stdout, done.stderr


def program_for(work, chip):
    """The example with a board map naming `chip` beside it."""
    with open(HEADER, encoding="utf-8") as f:
        header, n = re.subn(r"(#define PLC_CHIP +)\w+", r"\g<1>" + chip, f.read())
    assert n == 1
    with open(os.path.join(work, "PLC_S1.H"), "w", encoding="utf-8") as f:
        f.write(header)
    program = os.path.join(work, "prog.pmw")
    shutil.copy(EXAMPLE, program)
    return program


class StcRoad(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="stc-road-")
        self.addCleanup(shutil.rmtree, self.work)

    def test_run_reaches_every_family(self):
        # The chip profiles of the four families (the STC8A8K64S4A12 has none).
        for chip, clock in [("STC89C52RC", "11.06 MHz"), ("STC12C5A60S2", "11.06 MHz"), ("STC15W4K56S4", None),
                            ("STC8H8K64U", "23.99 MHz")]:
            with self.subTest(chip):
                program = program_for(self.work, chip)
                sim = Chip(self.work, chip, expect=os.path.join(self.work, "prog.HEX"))
                status, out, err = run(["run", program, "--compiler-dir", COMPILER_DIR + os.sep, "--port", sim.link])
                sim_status, report = sim.finish()
                self.assertEqual(status, 0, out + err + report)
                lines = out.splitlines()
                self.assertIn("请给设备重新上电！", lines)
                found = chip + "，版本 " + ("4.3C" if chip.startswith("STC89") else "")
                self.assertTrue(any(line.startswith(found) for line in lines), out)
                if clock:
                    self.assertTrue(any(line.endswith(clock) for line in lines if line.startswith(chip)), out)
                self.assertEqual(lines[-1], "成功完成!")
                # The pty takes no parity: said once, for the families that want it.
                parity_said = sum("不能设置偶校验" in line for line in lines)
                self.assertEqual(parity_said, 0 if chip.startswith("STC89") else 1, out)
                self.assertEqual(sim_status, 0, report)
                self.assertIn("flash holds", report)

    def test_run_stops_at_a_chip_other_than_the_board_maps(self):
        program = program_for(self.work, "STC12C5A60S2")
        sim = Chip(self.work, "STC89C52RC")
        status, out, err = run(["run", program, "--compiler-dir", COMPILER_DIR + os.sep, "--port", sim.link])
        _, report = sim.finish()
        self.assertEqual(status, 1, out + err)
        self.assertIn("PLC_CHIP 是 STC12C5A60S2，应答的芯片却是 STC89C52RC", err)
        self.assertIn("0 blocks written", report)

    def test_faults_end_with_the_truth(self):
        small = os.path.join(self.work, "small.HEX")
        hex_file(small, 700)
        large = os.path.join(self.work, "large.HEX")
        hex_file(large, 9000)
        erased = "芯片中原来的程序已被擦除，新程序没有完整写入，请重新下载。"
        cases = [
            # (case, chip, simulator flags, HEX, last line on stdout, texts on stderr, blocks the chip took)
            ("no chip answers", "STC12C5A60S2", ["--silent"], small, "通讯超时退出！",
             ["3 秒内没有芯片应答", "TXD 接芯片的 RXD（P3.0）", "经 TXD/RXD 脚给芯片供电"], 0),
            ("an answer with a wrong sum", "STC12C5A60S2", ["--bad-checksum-answer", "5"], small, "下载失败！",
             ["芯片在写入第 1 块时的应答校验和错误", erased], 1),
            ("a refused block", "STC15W4K56S4", ["--nak-block", "2"], small, "下载失败！",
             ["芯片拒绝了写入第 2 块（应答 02）", erased], 2),
            ("a block's sum wrong", "STC89C52RC", ["--bad-sum-block", "1"], small, "下载失败！",
             ["第 1 块写入后芯片的校验和是", erased], 1),
            ("the line cut", "STC8A8K64S4A12", ["--hang-up-after", "3"], small, None, ["出错", erased], 3),
            ("an image larger than the flash", "STC89C52RC", [], large, "下载失败！",
             ["程序映像共 9000 字节，超过 STC89C52RC 的 8192 字节闪存"], 0),
        ]
        for name, chip, flags, hex_path, last, texts, blocks in cases:
            with self.subTest(name):
                sim = Chip(self.work, chip, *flags)
                status, out, err = run(["download", hex_path, "--method", "stc", "--wait", "3", "--port", sim.link])
                sim_status, report = sim.finish()
                self.assertEqual(status, 1, out + err)
                self.assertNotIn("成功完成!", out)
                if last:
                    self.assertEqual(out.splitlines()[-1], last, out)
                for text in texts:
                    self.assertIn(text, err)
                self.assertIn(f"{blocks} blocks written", report)
                self.assertNotEqual(sim_status, 0, report)
                if name == "no chip answers":
                    self.assertIn("请给设备重新上电！（已等待 2 秒）", out.splitlines())


def main():
    global VOREL, STC_SIM, COMPILER_DIR
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--stc-sim", required=True)
    parser.add_argument("--compiler-dir", required=True)
    args, rest = parser.parse_known_args()
    VOREL, STC_SIM, COMPILER_DIR = args.vorel, args.stc_sim, args.compiler_dir
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
