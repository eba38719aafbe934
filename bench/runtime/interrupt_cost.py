#!/usr/bin/env python3
"""What interrupt programs cost on the 8051, measured in s51 (8052 at
11.0592 MHz) on programs built with `vorel build` and the SDCC stand-ins:

* image bytes of an input interrupt program (INT0, I001) and of a timer
  interrupt program (I610) with the runtime code each brings, against the
  same main program without them;
* machine cycles from the INT0 vector to the first instruction of the
  interrupt program (the entry), and to the interrupt's RETI, over edges
  that came while the main program was not in C code (the others wait);
* the period of the 1 ms tick with and without a timer interrupt program
  (mean over many ticks), and of the timer interrupt program: its mean and
  the shortest and longest (a run waits while the main program is in C).

    bench/runtime/interrupt_cost.py [--vorel PATH] [--compiler-dir DIR] [--runs N]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

import measure

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))

MAIN = ["LD M8000", "MOV D0 K1Y0", "MOV D2 K1Y4"]
INPUT_PROGRAM = ["I001", "LD M8000", "INC D0", "IRET"]
TIMER_PROGRAM = ["I610", "LD M8000", "INC D2", "IRET"]
PROGRAMS = {
    "without": MAIN + ["END"],
    "input": ["EI"] + MAIN + ["FEND"] + INPUT_PROGRAM + ["END"],
    "both": ["EI"] + MAIN + ["FEND"] + INPUT_PROGRAM + TIMER_PROGRAM + ["END"],
    # a timer interrupt program that keeps the tick waiting about a millisecond
    "long": ["EI"] + MAIN + ["FEND", "I610", "LD M8000", "DIV K9999 K13 D20", "IRET", "END"],
}
# X0 on INT0 through an inverting input: the pin falls as X0 turns on.
BOARD = {"PLC_X_INVERT": "0x01", "PLC_INT0_X": "0"}
INT0_VECTOR = 0x0003
TICK_VECTOR = 0x000B


def board_header(work):
    with open(os.path.join(REPO, "runtime", "PLC_S1.H"), encoding="utf-8") as f:
        text = f.read()
    for name, value in BOARD.items():
        text, n = re.subn(r"^(?:/\* )?#define " + name + r" +\w+(?: \*/)?", f"#define {name} {value}", text,
                          count=1, flags=re.MULTILINE)
        if n != 1:
            raise SystemExit(f"interrupt_cost: the board map has no {name}")
    path = os.path.join(work, "PLC_S1.H")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def s51(hex_path, commands, work):
    """Runs the commands; returns (address stopped at, total clocks) of each `state`."""
    lower = os.path.join(work, "image.hex")      # s51 loads nothing from ".HEX"
    shutil.copyfile(hex_path, lower)
    script = os.path.join(work, "s51.txt")
    with open(script, "w") as f:
        f.write("\n".join([f'file "{lower}"', "set hardware port[3] 0xff"] + commands + ["quit"]) + "\n")
    run = subprocess.run(["s51", "-t", "8052", "-X", str(measure.XTAL_HZ), "-C", script], stdin=subprocess.DEVNULL,
                         capture_output=True, text=True, errors="replace", timeout=measure.S51_TIMEOUT_S)
    output = run.stdout + run.stderr
    states, at = [], None
    for line in output.splitlines():
        stop = re.match(r"Stop at 0x([0-9a-fA-F]+):", line)
        total = re.match(r"Total time since last reset=.*\((\d+) clks\)", line)
        if stop:
            at = int(stop.group(1), 16)
        elif total:
            states.append((at, int(total.group(1))))
    return states


def cycles(clocks):
    return clocks / measure.CLOCKS_PER_CYCLE


def reti_address(hex_path, function):
    """The first RETI (0x32 after a POP) of an interrupt function in the image."""
    image = {}
    with open(hex_path, encoding="ascii") as f:
        for line in f:
            raw = bytes.fromhex(line.strip()[1:])
            if raw[3] == 0:
                for k in range(raw[0]):
                    image[(raw[1] << 8 | raw[2]) + k] = raw[4 + k]
    at = function
    while at in image and not (image[at] == 0x32 and image.get(at - 2) == 0xD0):
        at += 1
    return at


def tick_period(hex_path, ticks, work):
    """Mean machine cycles between arrivals at the tick's vector."""
    states = s51(hex_path, [f"break 0x{TICK_VECTOR:04x}"] + ["run", "state"] * (ticks + 1), work)
    if len(states) != ticks + 1:
        raise SystemExit(f"interrupt_cost: s51 stopped {len(states)} times at the tick, expected {ticks + 1}")
    return cycles(states[-1][1] - states[0][1]) / ticks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", default=os.path.join(REPO, "build", "release", "cli", "vorel"))
    parser.add_argument("--compiler-dir", default=os.path.join(REPO, "build", "release", "standins"))
    parser.add_argument("--runs", type=int, default=50, help="timer interrupt periods measured")
    parser.add_argument("--edges", type=int, default=40, help="INT0 edges measured")
    parser.add_argument("--ticks", type=int, default=200, help="1 ms ticks measured")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="interrupt-cost-") as work:
        wrapper = measure.make_sdcc_wrapper(work)
        header = board_header(work)
        built = {}
        for name, lines in PROGRAMS.items():
            result = measure.build(args.vorel, os.path.join(args.compiler_dir, ""), header, lines,
                                   os.path.join(work, name), wrapper)
            if result.error:
                raise SystemExit(f"interrupt_cost: {name}: {result.error}")
            built[name] = result
        size = {name: measure.image_bytes(b.hex_path) for name, b in built.items()}
        both = built["both"]
        entry = measure.symbol_address(both.map_text, "plc_I1")
        timer = measure.symbol_address(both.map_text, "plc_I10")
        isr = measure.symbol_address(both.map_text, "plc_int0")
        if entry is None or timer is None or isr is None:
            raise SystemExit("interrupt_cost: the map names no plc_I1, plc_I10 or plc_int0")
        # Edges at times that fall on other points of the scan; each stops at
        # the vector, the program and the RETI, in that order when it runs at once.
        commands = []
        for k in range(args.edges):
            when = (30 + 3.17 * k) * measure.XTAL_HZ // 1000
            commands += ["set hardware port[3] 0xff", f"break 0x{TICK_VECTOR:04x} if sim_ticks>{when:.0f}", "run",
                         "delete", "set hardware port[3] 0xfb", f"break 0x{INT0_VECTOR:04x}", f"break 0x{entry:04x}",
                         f"break 0x{reti_address(both.hex_path, isr):04x}"] + ["run", "state"] * 3 + ["delete"]
        states = s51(both.hex_path, commands, work)
        if len(states) != 3 * args.edges:
            raise SystemExit(f"interrupt_cost: s51 stopped {len(states)} times, expected {3 * args.edges}")
        at_once = [(b[1] - a[1], c[1] - a[1]) for a, b, c in zip(states[0::3], states[1::3], states[2::3])
                   if (a[0], b[0]) == (INT0_VECTOR, entry)]
        waited = [b[1] - a[1] if b[0] == entry else c[1] - a[1] for a, b, c in zip(states[0::3], states[1::3], states[2::3])
                  if (a[0], b[0]) != (INT0_VECTOR, entry)]
        if not at_once:
            raise SystemExit("interrupt_cost: every edge came while the main program was in C code")
        runs = s51(both.hex_path, [f"break 0x{timer:04x}"] + ["run", "state"] * (args.runs + 1), work)
        periods = [cycles(b[1] - a[1]) for a, b in zip(runs, runs[1:])]
        ticks = {name: tick_period(built[name].hex_path, args.ticks, work) for name in ("without", "both", "long")}
        print(f"{'what':<52} {'bytes':>6} {'cycles':>8}")
        print(f"{'input interrupt program I001 (INC D0), with its code':<52} {size['input'] - size['without']:>6}")
        print(f"{'timer interrupt program I610 (INC D2), with its code':<52} {size['both'] - size['input']:>6}")
        entries = sorted({cycles(e) for e, _ in at_once})
        whole = sorted({cycles(w) for _, w in at_once})
        print(f"{'edges measured, of them run at once':<52} {args.edges:>6} {len(at_once):>8}")
        print(f"{'INT0 vector to the first instruction of I001':<52} {'':>6} {entries[0]:>4.0f}-{entries[-1]:.0f}")
        print(f"{'INT0 vector to its RETI (I001 and INC D0 included)':<52} {'':>6} {whole[0]:>4.0f}-{whole[-1]:.0f}")
        if waited:
            print(f"{'INT0 vector to I001 when it waited, longest':<52} {'':>6} {cycles(max(waited)):>8.0f}")
        for name, shown in (("without", "no interrupt programs"), ("both", "with I610"), ("long", "I610 with DIV")):
            print(f"{'1 ms tick (reload: 921), mean of ' + str(args.ticks) + ', ' + shown:<52} {'':>6} "
                  f"{ticks[name]:>8.1f}")
        print(f"{'I610 period, mean of ' + str(len(periods)) + ' (10 ticks: 9210)':<52} {'':>6} "
              f"{statistics.mean(periods):>8.1f}")
        print(f"{'I610 period, shortest and longest':<52} {'':>6} {min(periods):>4.0f} {max(periods):.0f}")


if __name__ == "__main__":
    sys.exit(main())
