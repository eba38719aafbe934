#!/usr/bin/env python3
"""Builds every example program and every simulator test's program with two
C51.exe (e.g. one kept from an older build, and the current one) and compares
what comes out: the HEX images byte for byte, and for a build that stops,
its messages.  Each program is built as its test builds it: `vorel asm`,
then `vorel build` with the stand-in tools and the test's board map.

    bench/ladder/compare_images.py --vorel PATH OLD_COMPILER_DIR NEW_COMPILER_DIR

Prints one line per program that differs and a summary; exits 1 if any differ.
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "runtime"))
sys.path.insert(0, os.path.join(REPO, "tests", "runtime", "fx_semantics"))
import ladder_sim  # noqa: E402
import check as fx_semantics  # noqa: E402
import test_chip_profiles as chip_profiles  # noqa: E402

import vorel_asm  # noqa: E402


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def programs():
    """(name, instruction list, board) of every program the tests build."""
    for il in sorted(glob.glob(os.path.join(REPO, "examples", "*.il"))):
        yield os.path.basename(il), read(il), None
    for scenario, (example, _, *board) in sorted(ladder_sim.SCENARIOS.items()):
        source = ladder_sim.GENERATED[example]() if example in ladder_sim.GENERATED \
            else read(os.path.join(REPO, "examples", example + ".il"))
        yield "scenario " + scenario, source, board[0] if board else None
    folder = os.path.join(REPO, "tests", "runtime", "fx_semantics")
    for program in sorted(fx_semantics.PROGRAMS):
        yield "fx_semantics " + program, read(os.path.join(folder, program + ".il")), None
    pulse = read(os.path.join(REPO, "examples", "pulse.il"))
    yield "pulse at 12 MHz", pulse, {"PLC_XTAL_HZ": "12000000UL"}
    yield "pulse inverted", pulse, {"PLC_Y_INVERT": "0xFF"}
    arith = read(os.path.join(REPO, "examples", "arith.il"))
    for chip in chip_profiles.CHIPS:
        yield "arith on " + chip, arith, chip
    for name in ("MANY_WORDS", "MUCH_CODE", "MANY_EDGES"):
        for chip in ("GENERIC_8051", "GENERIC_8052", "STC89C52RC", "STC12C5A60S2"):
            yield f"{name} on {chip}", "\n".join(getattr(chip_profiles, name)), chip


def build(vorel, compiler_dir, source, board, work):
    """(exit status, HEX bytes or the build's messages)."""
    os.makedirs(work, exist_ok=True)
    program = os.path.join(work, "prog.pmw")
    vorel_asm.assemble(vorel, source, work, "prog")
    run = subprocess.run([vorel, "build", program, "--compiler-dir", os.path.join(compiler_dir, ""),
                          "--header", ladder_sim.header_for(board, work)],
                         capture_output=True, text=True, timeout=ladder_sim.BUILD_TIMEOUT_S)
    hex_path = os.path.join(work, "prog.HEX")
    if run.returncode == 0 and os.path.isfile(hex_path):
        with open(hex_path, "rb") as f:
            return 0, f.read()
    # The messages, without the folders they were built in.
    return run.returncode, re.sub(r"\S*/(prog\.\w+)", r"\1", run.stdout + run.stderr).replace(compiler_dir, "")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("old")
    parser.add_argument("new")
    args = parser.parse_args()
    total = differ = 0
    with tempfile.TemporaryDirectory(prefix="compare-images-") as work:
        for name, source, board in programs():
            total += 1
            old = build(args.vorel, args.old, source, board, os.path.join(work, "old"))
            new = build(args.vorel, args.new, source, board, os.path.join(work, "new"))
            if old != new:
                differ += 1
                what = "HEX images differ" if old[0] == new[0] == 0 else f"old exit {old[0]}, new exit {new[0]}"
                print(f"DIFFERS: {name}: {what}")
                if old[0] or new[0]:
                    print(f"  old: {str(old[1])[:300]}\n  new: {str(new[1])[:300]}")
            elif old[0]:
                print(f"same refusal: {name}")
    print(f"{total} programs built with both: {total - differ} the same, {differ} different")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
