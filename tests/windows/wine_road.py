#!/usr/bin/env python3
"""vorel.exe under wine the way a Windows user runs it: a program in a folder
named "C:\\用户 1\\灯 (2)\\", converted, listed and its HEX file loaded; the
HEX file downloaded to the simulated board (tools/board_sim) through wine's
COM1, with the board's faults ending as they end for vorel on Linux; and the
monitor reading and writing a program that runs in s51 (`vorel sim --pty`)
behind wine's COM2.

    wine_road.py --vorel-exe vorel.exe --vorel NATIVE_VOREL --board-sim BOARD_SIM
                 --compiler-dir NATIVE_STANDINS --ports DIR --xml RESULTS.xml

Wine maps COMn through $WINEPREFIX/dosdevices/comn, which it makes afresh
whenever its services start, from HKLM\\Software\\Wine\\Ports: the caller
maps COM1 and COM2 there to DIR/com1 and DIR/com2, and this script points
those at the pseudo-terminals.

Runs in the wine prefix and code page the caller's environment gives
(WINEPREFIX, LC_ALL). Writes its results as a JUnit XML report.
"""

import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "runtime"))
import vorel_asm  # noqa: E402

PROGRAM = """\
LD M0
OUT Y0
LD= D100 K123
OUT Y1
LD M8000
OUT T0 K30000
END
"""
FOLDER = ["用户 1", "灯 (2)"]
NAME = "灯"
WINDOWS_FOLDER = "C:\\" + "\\".join(FOLDER) + "\\"
TIMEOUT_ADVICE = "Check that:\n  - the board runs Vorel's serial loader"
SIM_START_S = 300  # the build included
OPTIONS = {}


def run(command, timeout=120):
    done = subprocess.run(command, capture_output=True, timeout=timeout)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def wine(*args, timeout=120):
    return run(["wine", OPTIONS["vorel_exe"], *args], timeout)


def unix_folder():
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *FOLDER)


def port_link(name):
    return os.path.join(OPTIONS["ports"], name)


class Setup:
    """The program, its C file and HEX file made once by vorel on Linux: what
    vorel.exe makes and reads is compared with them."""
    work = None

    @classmethod
    def make(cls):
        if cls.work is not None:
            return
        cls.work = tempfile.TemporaryDirectory(prefix="wine-road-")
        native = cls.work.name
        vorel_asm.assemble(OPTIONS["vorel"], PROGRAM, native, NAME)
        shutil.copy(os.path.join(REPO, "runtime", "PLC_S1.H"), native)
        status, _, err = run([OPTIONS["vorel"], "build", os.path.join(native, NAME + ".pmw"),
                              "--compiler-dir", os.path.join(OPTIONS["compiler_dir"], "")], timeout=300)
        if status != 0:
            raise AssertionError(f"vorel build on Linux failed:\n{err}")
        folder = unix_folder()
        shutil.rmtree(os.path.join(os.environ["WINEPREFIX"], "drive_c", FOLDER[0]), ignore_errors=True)
        os.makedirs(folder)
        for suffix in (".pmw", ".HEX"):
            shutil.copy(os.path.join(native, NAME + suffix), folder)
        shutil.copy(os.path.join(native, "PLC_S1.H"), folder)

    @classmethod
    def native(cls, suffix):
        return os.path.join(cls.work.name, NAME + suffix)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def package_folder():
    return os.path.dirname(os.path.abspath(OPTIONS["vorel_exe"]))


class ThePackage(unittest.TestCase):
    def test_it_holds_the_tool_chain_the_runtime_and_the_examples(self):
        parts = ["C51.exe", "BL51.exe", "OH51.exe", os.path.join("include", "fx", "common.h"),
                 os.path.join("runtime", "PLC_S1.H"), "README.txt", os.path.join("examples", "timer.pmw")]
        for part in parts:
            self.assertTrue(os.path.isfile(os.path.join(package_folder(), part)), part)
        with open(os.path.join(package_folder(), "README.txt"), encoding="utf-8") as f:
            readme = f.read()
        self.assertIn("SDCC", readme)
        self.assertIn("串口", readme)


class ProgramInAChineseFolder(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        Setup.make()

    def test_convert_writes_the_c_file_linux_writes(self):
        # The header the package brings, by the path wine gives the Unix root.
        header = "Z:" + os.path.join(package_folder(), "runtime", "PLC_S1.H").replace("/", "\\")
        status, _, err = wine("convert", WINDOWS_FOLDER + NAME + ".pmw", "--header", header)
        self.assertEqual(status, 0, err)
        self.assertEqual(read(os.path.join(unix_folder(), NAME + ".C")), read(Setup.native(".C")))

    def test_list_prints_what_linux_prints(self):
        status, out, err = wine("list", WINDOWS_FOLDER + NAME + ".pmw")
        self.assertEqual(status, 0, err)
        _, native, _ = run([OPTIONS["vorel"], "list", Setup.native(".pmw")])
        self.assertEqual(out.replace("\r\n", "\n"), native)
        self.assertIn("_OUT_T (_T0,30000)", out)

    def test_hex_loads_the_image_linux_loads(self):
        image = os.path.join(unix_folder(), "image.bin")
        status, _, err = wine("hex", WINDOWS_FOLDER + NAME + ".HEX", "-o", WINDOWS_FOLDER + "image.bin")
        self.assertEqual(status, 0, err)
        native = os.path.join(Setup.work.name, "image.bin")
        self.assertEqual(run([OPTIONS["vorel"], "hex", Setup.native(".HEX"), "-o", native])[0], 0)
        self.assertEqual(read(image), read(native))


class BoardOnCom1(unittest.TestCase):
    """Each case once with vorel on Linux (the board's pty named directly) and
    once with vorel.exe through COM1: the same exit status and texts."""

    @classmethod
    def setUpClass(cls):
        Setup.make()

    def download(self, board_args, windows):
        link = port_link("com1") if windows else os.path.join(Setup.work.name, "board")
        board = subprocess.Popen(
            [OPTIONS["board_sim"], "--link", link, "--setup-timeout-ms", "30000", *board_args],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            ready, _, _ = select.select([board.stdout], [], [], 10)
            self.assertTrue(ready and "ready" in board.stdout.readline(), "board_sim did not start")
            if windows:
                result = wine("download", WINDOWS_FOLDER + NAME + ".HEX", "--port", "COM1")
            else:
                result = run([OPTIONS["vorel"], "download", Setup.native(".HEX"), "--port", link])
            report = board.communicate(timeout=40)[0]
        finally:
            if board.poll() is None:
                board.kill()
                board.wait()
        return result, board.returncode, report

    def test_download_and_the_board_faults_end_as_on_linux(self):
        cases = [
            # name, board_sim options, exit status, last line on stdout, text on stderr
            ("completes", ["--expect", Setup.native(".HEX")], 0, "成功完成!", ""),
            ("a block's sum wrong", ["--bad-sum-block", "1"], 1, "下载的数据校验出错！请重新下载！",
             "下载的数据校验出错！继续校验其余的数据块，之后请重新下载。"),
            ("the board stops answering", ["--silent-after", "1"], 1, "通讯超时退出！", TIMEOUT_ADVICE),
            ("the board never answers", ["--never-wake"], 1, "通讯超时退出！", TIMEOUT_ADVICE),
        ]
        for name, board_args, status, last_line, error_text in cases:
            for windows in (False, True):
                with self.subTest(name, windows=windows):
                    (code, out, err), board_status, report = self.download(board_args, windows)
                    self.assertEqual(code, status, err)
                    lines = out.replace("\r\n", "\n").splitlines()
                    self.assertEqual(lines[0], "请重启设备！", out)
                    self.assertEqual(lines[-1], last_line, out)
                    self.assertIn(error_text, err.replace("\r\n", "\n"))
                    if status == 0:
                        self.assertEqual(board_status, 0, report)
                        self.assertIn("image matches", report)


class MonitorOnCom2(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        Setup.make()
        cls.sim = subprocess.Popen(
            [OPTIONS["vorel"], "sim", Setup.native(".pmw"), "--pty",
             "--compiler-dir", os.path.join(OPTIONS["compiler_dir"], "")],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready, _, _ = select.select([cls.sim.stdout], [], [], SIM_START_S)
        port = cls.sim.stdout.readline().strip() if ready else ""
        if not port:
            cls.sim.kill()
            raise AssertionError(f"vorel sim --pty gave no port:\n{cls.sim.stderr.read()}")
        link = port_link("com2")
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(port, link)

    @classmethod
    def tearDownClass(cls):
        cls.sim.send_signal(signal.SIGTERM)
        try:
            cls.sim.wait(timeout=10)
        except subprocess.TimeoutExpired:
            cls.sim.kill()
            cls.sim.wait()
        os.remove(port_link("com2"))

    def values(self, *args):
        status, out, err = wine("monitor", "--port", "COM2", *args, timeout=60)
        self.assertEqual(status, 0, err)
        return dict(line.split(" = ") for line in out.replace("\r\n", "\n").splitlines())

    def test_reads_and_writes_follow_the_ladder(self):
        steps = [
            ((), {"Y0": "0", "Y1": "0"}),
            (("--set", "M0"), {"Y0": "1", "Y1": "0"}),
            (("--write", "D100=123"), {"Y0": "1", "Y1": "1", "D100": "123"}),
            (("--reset", "M0", "--write", "D100=5"), {"Y0": "0", "Y1": "0", "D100": "5"}),
        ]
        for changes, expected in steps:
            reads = [a for name in expected for a in ("--read", name)]
            self.assertEqual(self.values(*changes, *reads), expected, changes)

    def test_a_timer_runs_while_read_through_com2(self):
        first = int(self.values("--read", "T0")["T0"].split("/")[1])
        time.sleep(2)
        second = int(self.values("--read", "T0")["T0"].split("/")[1])
        self.assertGreater(second, first)

    def test_a_refusal_comes_back_named(self):
        status, _, err = wine("monitor", "--port", "COM2", "--write", "D200=1", timeout=60)
        self.assertEqual(status, 1)
        self.assertIn("D200", err)
        self.assertIn("COM2", err)


class XmlResult(unittest.TextTestResult):
    """Keeps every test's outcome for the JUnit report (subtests folded into their test)."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.outcomes = {}

    def _record(self, test, failure):
        name = test.id() if not hasattr(test, "test_case") else test.test_case.id()
        if failure or name not in self.outcomes:
            self.outcomes[name] = self.outcomes.get(name) or failure

    def addSuccess(self, test):
        super().addSuccess(test)
        self._record(test, None)

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self._record(test, self._exc_info_to_string(err, test))

    def addError(self, test, err):
        super().addError(test, err)
        self._record(test, self._exc_info_to_string(err, test))

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        self._record(test, None if err is None else f"{subtest}: {self._exc_info_to_string(err, test)}")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--vorel-exe", "--vorel", "--board-sim", "--compiler-dir", "--ports", "--xml"):
        parser.add_argument(option, required=True)
    args, rest = parser.parse_known_args()
    OPTIONS.update(vorel_exe=args.vorel_exe, vorel=args.vorel, board_sim=args.board_sim,
                   compiler_dir=args.compiler_dir, ports=args.ports)
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])
    if rest:
        suite = unittest.TestSuite(t for group in suite for t in group
                                   if any(re.search(p, t.id()) for p in rest))
    result = unittest.TextTestRunner(resultclass=XmlResult, verbosity=2).run(suite)
    suite_element = ET.Element("testsuite", name="wine_road")
    for name, failure in sorted(result.outcomes.items()):
        case = ET.SubElement(suite_element, "testcase", name=name, status="run")
        if failure:
            ET.SubElement(case, "failure", message="failed").text = failure
    root = ET.Element("testsuites")
    root.append(suite_element)
    ET.ElementTree(root).write(args.xml, encoding="utf-8", xml_declaration=True)
    if Setup.work is not None:
        Setup.work.cleanup()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
