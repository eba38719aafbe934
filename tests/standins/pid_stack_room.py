#!/usr/bin/env python3
"""PID with the serial service on the default chip: its float code and the
UART interrupt on top would run the stack past the top of internal RAM, so
BL51.exe must refuse it with the stack message and leave no HEX file.

    pid_stack_room.py --vorel PATH --compiler-dir DIR
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--compiler-dir", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="pid-stack-") as work:
        program = os.path.join(work, "pid.pmw")
        shutil.copyfile(os.path.join(REPO, "examples", "pid.pmw"), program)
        run = subprocess.run([args.vorel, "build", program, "--compiler-dir", os.path.join(args.compiler_dir, ""),
                              "--header", os.path.join(REPO, "runtime", "PLC_S1.H")],
                             capture_output=True, text=True, timeout=300)
        output = run.stdout + run.stderr
        refused = (run.returncode != 0 and "bytes of internal RAM are left for the stack" in output
                   and "PLC_SERIAL NONE" in output)
        if not refused or os.path.exists(os.path.join(work, "pid.HEX")):
            print(f"FAIL: expected the stack refusal, got status {run.returncode}:\n{output}")
            return 1
    print("pid with the serial service: refused for its stack")
    return 0


if __name__ == "__main__":
    sys.exit(main())
