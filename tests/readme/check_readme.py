#!/usr/bin/env python3
"""Runs the README's runnable command blocks and compares their output with
the README's text, so the README cannot drift from what the tools print.

A block is runnable when the line before it reads "<!-- runnable -->".  In
it, lines starting with "$ " are commands, the lines up to the next command
the output they print (stdout and stderr together); an output line "..."
stands for any number of lines.  Commands run in a scratch folder holding a
copy of examples/ and runtime/, with build/release/ there pointing at the
build tree and the tree's vorel first on PATH.  With "<!-- runnable: board -->"
a simulated board (tools/board_sim) listens first, and "--port /dev/ttyUSB0"
talks to it.

    check_readme.py --build-dir BUILD_TREE [README.md ...]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MARK = re.compile(r"^<!-- runnable(: board)? -->$")
BOARD_PORT = "/dev/ttyUSB0"
COMMAND_TIMEOUT_S = 300


def blocks(readme):
    """(line number, needs board, [(command, [expected lines])]) of each runnable block."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    found = []
    for i, line in enumerate(lines):
        mark = MARK.match(line.strip())
        if not mark:
            continue
        body = []
        j = i + 1
        while j < len(lines) and not lines[j].strip():
            j += 1
        while j < len(lines) and (lines[j].startswith("    ") or not lines[j].strip()):
            body.append(lines[j][4:])
            j += 1
        while body and not body[-1].strip():
            body.pop()
        steps = []
        for text in body:
            if text.startswith("$ "):
                steps.append((text[2:], []))
            elif steps and text.strip():
                steps[-1][1].append(text.rstrip())
        if not steps:
            raise SystemExit(f"{readme}:{i + 1}: a runnable block without a '$ ' command")
        found.append((i + 1, bool(mark.group(1)), steps))
    return found


def matches(expected, got):
    """Expected lines against output lines; "..." matches any run of lines."""
    if not expected:
        return not got
    if expected[0].strip() == "...":
        return any(matches(expected[1:], got[k:]) for k in range(len(got) + 1))
    return bool(got) and expected[0] == got[0] and matches(expected[1:], got[1:])


def scratch(build_dir):
    work = tempfile.mkdtemp(prefix="readme-")
    for folder in ("examples", "runtime"):
        shutil.copytree(os.path.join(REPO, folder), os.path.join(work, folder))
    os.makedirs(os.path.join(work, "build"))
    os.symlink(os.path.abspath(build_dir), os.path.join(work, "build", "release"))
    return work


def run_block(build_dir, readme, line, board, steps):
    failures = []
    work = scratch(build_dir)
    env = dict(os.environ, PATH=os.path.join(os.path.abspath(build_dir), "cli") + os.pathsep + os.environ["PATH"],
               LC_ALL="C.UTF-8")
    sim = None
    try:
        if board:
            link = os.path.join(work, "board")
            sim = subprocess.Popen([os.path.join(build_dir, "tools", "board_sim", "board_sim"), "--link", link],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            sim.stdout.readline()  # "board_sim: ready on ..."
        for command, expected in steps:
            shell = command.replace(BOARD_PORT, os.path.join(work, "board")) if board else command
            run = subprocess.run(["bash", "-c", shell], cwd=work, env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True, timeout=COMMAND_TIMEOUT_S)
            got = [text.rstrip() for text in run.stdout.splitlines() if text.strip()]
            if not matches(expected, got):
                failures.append(f"{readme}:{line}: $ {command}\n  README shows:\n    " + "\n    ".join(expected) +
                                "\n  the command printed:\n    " + "\n    ".join(got))
    finally:
        if sim is not None:
            sim.kill()
            sim.wait()
        shutil.rmtree(work, ignore_errors=True)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("readmes", nargs="*", default=[os.path.join(REPO, "README.md")])
    args = parser.parse_args()
    failures = []
    count = 0
    for readme in args.readmes:
        for line, board, steps in blocks(readme):
            failures += run_block(args.build_dir, readme, line, board, steps)
            count += len(steps)
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{count} README commands, {len(failures)} differ")
    return 1 if failures or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
