#!/usr/bin/env python3
"""What ladder instructions cost on the 8051 with a given runtime.

Builds generated programs (empty, basic bit instructions, timers and
counters, applied instructions, the 2,000-instruction mixed program) with
`vorel build`, runs each in the s51 simulator (8052 at 11.0592 MHz) and
prints, per runtime, a table of image bytes, RAM, machine cycles per scan
and build times.  Cost per instruction = (program - empty program) / its
instructions, for bytes and for machine cycles per scan.

A scan is measured from one arrival at the runtime's `plc_program` (the
function the scan calls to run the rungs; `--symbol` names another) to the
next, from s51's clock count with the time in interrupts left out, averaged
over several scans after the first.  Give `--runtime DIR HEADER` once per
runtime to measure several in one run (their builds interleave, so the
machine's load falls on both alike).

    bench/runtime/runtime_bench.py [--vorel PATH] [--serial NONE|FX|MODBUS] [--only-goals]
                                   [--runtime COMPILER_DIR HEADER]...

With two runtimes (an older C51.exe and PLC_S1.H first) it also prints the
goals' table before and after side by side.
"""

import argparse
import os
import re
import statistics
import sys
import tempfile

import measure
import programs

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The free tool chain: built programs once they exist, else the scripts.
TOOLCHAIN_DIRS = [os.path.join(REPO, "build", "release", "standins"),
                  os.path.join(REPO, "standins")]


def default_compiler_dir():
    for folder in TOOLCHAIN_DIRS:
        if os.path.isfile(os.path.join(folder, "C51.exe")):
            return folder + os.sep
    return TOOLCHAIN_DIRS[-1] + os.sep


BENCH_CHIP = "GENERIC_8052_64K"


def with_board(header, settings, folder):
    """The header, or a copy of it in folder with the board map's defines
    (PLC_CHIP, PLC_SERIAL ...) set to settings where it has them."""
    with open(header, encoding="utf-8", errors="surrogateescape") as f:
        text = f.read()
    changed = 0
    for name, value in settings.items():
        if value is None:
            continue
        text, n = re.subn(r"^(#define " + name + r" +)\w+", r"\g<1>" + value, text, count=1, flags=re.MULTILINE)
        changed += n
    if not changed:
        return header
    os.makedirs(folder, exist_ok=True)
    copy = os.path.join(folder, "PLC_S1.H")
    with open(copy, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write(text)
    return copy


class Row:
    """What one program costs with one runtime."""

    def __init__(self, name, count):
        self.name, self.count = name, count
        self.builds = []      # measure.Build of every build of it
        self.bytes = self.ram = self.scans = None
        self.problem = ""

    def mean_cycles(self):
        return statistics.mean(self.scans.cycles) if self.scans else None


def measure_program(row, runtime, lines, work, wrapper, args):
    compiler_dir, header = runtime
    result = measure.build(args.vorel, compiler_dir, header, lines, work, wrapper)
    row.builds.append(result)
    if result.error:
        row.problem = result.error
        return
    row.bytes = measure.image_bytes(result.hex_path)
    row.ram = measure.ram_used(result.mem_text)
    address = measure.symbol_address(result.map_text, args.symbol)
    if address is None:
        row.problem = (f"no '{args.symbol}' in the link map" if result.map_text
                       else "no link map (does the tool chain run sdcc through PATH?)")
        return
    scans = measure.scan_cycles(result.hex_path, address, args.scans, work)
    if isinstance(scans, str):
        row.problem = scans
    else:
        row.scans = scans


def per_instruction(value, empty_value, count):
    if value is None or empty_value is None or count == 0:
        return "-"
    return f"{(value - empty_value) / count:.1f}"


def print_table(title, rows):
    print(title)
    head = (f"{'program':<15}{'instr':>6}{'image B':>9}{'B/instr':>8}{'scan cyc':>10}"
            f"{'spread':>8}{'cyc/instr':>10}{'isr %':>6}{'iRAM':>6}{'xRAM':>6}{'stack':>6}"
            f"  build s (cpu s)")
    print(head)
    print("-" * len(head))
    empty = rows[0]
    for row in rows:
        cycles = row.mean_cycles()
        spread = max(row.scans.cycles) - min(row.scans.cycles) if row.scans else None
        builds = " ".join(f"{b.wall_s:.2f}" for b in row.builds if b.wall_s)
        cpu = " ".join(f"{b.cpu_s:.2f}" for b in row.builds if b.cpu_s)
        cells = [f"{row.name:<15}", f"{row.count:>6}",
                 f"{row.bytes if row.bytes is not None else '-':>9}",
                 f"{per_instruction(row.bytes, empty.bytes, row.count):>8}",
                 f"{f'{cycles:.0f}' if cycles is not None else '-':>10}",
                 f"{f'{spread:.0f}' if spread is not None else '-':>8}",
                 f"{per_instruction(cycles, empty.mean_cycles(), row.count):>10}",
                 f"{f'{100 * row.scans.isr_share:.1f}' if row.scans else '-':>6}",
                 f"{row.ram.internal if row.ram else '-':>6}",
                 f"{row.ram.external if row.ram else '-':>6}",
                 f"{row.ram.stack if row.ram else '-':>6}",
                 f"  {builds} ({cpu})" if builds else "  -"]
        print("".join(cells))
        if row.problem:
            print(f"{'':<15}{row.problem}")
    print()


EMPTY_ROW = "empty scan (LDI Y7, OUT Y7)"
# The programs whose cost per instruction has a goal: program, row, goal cycles, goal bytes.
PER_INSTRUCTION_ROWS = [("applied", "applied, per instruction", 30, 25),
                        (f"mixed {programs.MIXED_COUNT}", "mixed, per instruction", 8, 8)]

# FX1N's published execution time of each goal's rung (its programming
# manual's table of execution times), in µs, to set the board beside it.
# No figure is filled in: the table was not found in the sources searched
# (docs, web pages); a cell without one prints "—".  Never an estimate.
FX1N_US = {}
# A 1T STC chip at the board map's crystal: a clock is its shortest instruction.
ONE_T_HZ = measure.XTAL_HZ


def goal_cells(rows, main_rows):
    """name -> (cycles, bytes) of each goal row, as print_goals shows them."""
    empty = rows[0]
    cycles = empty.mean_cycles()
    cells = {EMPTY_ROW: (f"{cycles:.0f}" if cycles is not None else "-", "")}
    rungs = 1 + len(programs.RUNG_GOALS)
    for row in rows[1:rungs]:
        cells[row.name] = (per_instruction(row.mean_cycles(), cycles, programs.COPIES),
                           per_instruction(row.bytes, empty.bytes, programs.COPIES))
    for row in rows[rungs:]:   # the special devices' programs: their whole cost
        cells[row.name] = (per_instruction(row.mean_cycles(), cycles, 1), per_instruction(row.bytes, empty.bytes, 1))
    by_name = {row.name: row for row in main_rows}
    for program, shown, _, _ in PER_INSTRUCTION_ROWS:
        row = by_name.get(program)
        if row is not None:
            cells[shown] = (per_instruction(row.mean_cycles(), main_rows[0].mean_cycles(), row.count),
                            per_instruction(row.bytes, main_rows[0].bytes, row.count))
    return cells


def goal_targets():
    """name -> (goal cycles, goal bytes) of every row of the goals' table."""
    goals = {EMPTY_ROW: (110, "")}
    goals.update({name: (c, b) for name, _, c, b in programs.RUNG_GOALS})
    goals.update({name: (programs.SPECIAL_GOAL, "") for name, _ in programs.SPECIAL_PROGRAMS})
    goals.update({shown: (c, b) for _, shown, c, b in PER_INSTRUCTION_ROWS})
    return goals


def print_goals(rows, main_rows):
    """The scan's goals: the empty scan, each rung's growth per copy, the
    applied program per instruction, the special devices' cost."""
    cells = goal_cells(rows, main_rows)
    print(f"{'rung (x' + str(programs.COPIES) + ')':<28}{'cyc/rung':>10}{'B/rung':>8}{'goal cyc':>10}{'goal B':>8}")
    for name, (goal_cycles, goal_bytes) in goal_targets().items():
        if name not in cells:
            continue
        cycles, size = cells[name]
        print(f"{name:<28}{cycles:>10}{size:>8}{goal_cycles!s:>10}{goal_bytes!s:>8}")
    for row in rows:
        if row.problem:
            print(f"{row.name}: {row.problem}")
    print()


def print_before_after(before, after, goals):
    """The goals' table of two runtimes side by side, with FX1N's times."""
    head = (f"{'rung (x' + str(programs.COPIES) + ')':<28}{'before cyc':>11}{'B':>7}{'after cyc':>10}{'B':>7}"
            f"{'goal cyc':>9}{'B':>4}{'FX1N us':>9}{'8052 cyc':>9}{'1T clk':>8}")
    print(head)
    print("-" * len(head))
    for name, (goal_cycles, goal_bytes) in goals.items():
        if name not in before and name not in after:
            continue
        b, a = before.get(name, ("-", "-")), after.get(name, ("-", "-"))
        us = FX1N_US.get(name)
        fx = (f"{us:>9.2f}{us * measure.XTAL_HZ / measure.CLOCKS_PER_CYCLE / 1e6:>9.1f}{us * ONE_T_HZ / 1e6:>8.1f}"
              if us is not None else f"{'—':>9}{'—':>9}{'—':>8}")
        print(f"{name:<28}{b[0]:>11}{b[1]:>7}{a[0]:>10}{a[1]:>7}{goal_cycles!s:>9}{goal_bytes!s:>4}{fx}")
    print(f"FX1N us: its programming manual's execution time; 8052 cyc: that time in machine cycles at "
          f"{measure.XTAL_HZ} Hz (12 clocks); 1T clk: in clocks of a 1T STC chip at {ONE_T_HZ} Hz")
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vorel", default=os.path.join(REPO, "build", "release", "cli", "vorel"))
    parser.add_argument("--runtime", nargs=2, action="append", metavar=("COMPILER_DIR", "HEADER"),
                        help="compiler directory and runtime header (repeat to compare runtimes; "
                             "default: the free tool chain and runtime/PLC_S1.H)")
    parser.add_argument("--symbol", default="plc_program",
                        help="C function the runtime calls once per scan (default: plc_program)")
    parser.add_argument("--chip", default=BENCH_CHIP,
                        help=f"PLC_CHIP for headers that name one (default {BENCH_CHIP}: the 2,000-"
                             "instruction program needs more than a plain 8052's 8 KB)")
    parser.add_argument("--serial", choices=("NONE", "FX", "MODBUS"),
                        help="PLC_SERIAL for headers that name one (default: the header's own)")
    parser.add_argument("--scans", type=int, default=5, help="scans measured per program (default 5)")
    parser.add_argument("--only-goals", action="store_true",
                        help="the scan's goals and the applied program alone, without the other programs")
    parser.add_argument("--empty-builds", type=int, default=3,
                        help="builds of the empty program, for the build time's spread (default 3)")
    args = parser.parse_args()
    if not os.access(args.vorel, os.X_OK):
        parser.error(f"no vorel at '{args.vorel}' (build it: cmake --build build/release --target vorel)")
    if args.scans < 1 or args.empty_builds < 1:
        parser.error("--scans and --empty-builds need at least 1")
    runtimes = args.runtime or [(default_compiler_dir(), os.path.join(REPO, "runtime", "PLC_S1.H"))]
    runtimes = [(os.path.abspath(d) + os.sep, os.path.abspath(h)) for d, h in runtimes]
    for compiler_dir, header in runtimes:
        if not os.path.isfile(os.path.join(compiler_dir, "C51.exe")):
            parser.error(f"no C51.exe in '{compiler_dir}'")
        if not os.path.isfile(header):
            parser.error(f"no runtime header '{header}'")

    plan = programs.programs()
    if args.only_goals:
        plan = [(name, lines) for name, lines in plan if name in ("empty", "applied")]
    main_count = len(plan)
    plan += programs.rung_goal_programs()
    tables = [[Row(name, programs.instruction_count(lines)) for name, lines in plan] for _ in runtimes]
    with tempfile.TemporaryDirectory(prefix="runtime-bench-") as work:
        wrapper = measure.make_sdcc_wrapper(work)
        shown = runtimes
        board = {"PLC_CHIP": args.chip, "PLC_SERIAL": args.serial}
        runtimes = [(d, with_board(h, board, os.path.join(work, f"header{r}")))
                    for r, (d, h) in enumerate(runtimes)]
        for p, (name, lines) in enumerate(plan):
            repeats = args.empty_builds if p == 0 else 1
            for r, runtime in enumerate(runtimes):
                for _ in range(repeats):
                    print(f"runtime {r + 1}: {name} ({len(lines)} lines) ...", file=sys.stderr, flush=True)
                    measure_program(tables[r][p], runtime, lines,
                                    os.path.join(work, f"r{r}p{p}"), wrapper, args)

    print(f"s51: 8052 at {measure.XTAL_HZ} Hz, X0-X7 = 0x{measure.INPUTS:02X}; "
          f"cycles are machine cycles ({measure.CLOCKS_PER_CYCLE} clocks), "
          f"mean of {args.scans} scans after the first, interrupts left out; "
          f"spread = longest - shortest scan")
    for r, (compiler_dir, header) in enumerate(shown):
        print_table(f"runtime {r + 1}: header {header}, compiler dir {compiler_dir}", tables[r][:main_count])
        print(f"runtime {r + 1}: the scan's goals, {programs.COPIES} copies of a rung added to the empty scan")
        print_goals(tables[r][main_count:], tables[r][:main_count])
    if len(shown) == 2:
        cells = [goal_cells(t[main_count:], t[:main_count]) for t in tables]
        print("the scan's goals, runtime 1 (before) and runtime 2 (after)")
        print_before_after(cells[0], cells[1], goal_targets())


if __name__ == "__main__":
    main()
