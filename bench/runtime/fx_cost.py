#!/usr/bin/env python3
"""What a representative applied instruction of each group in runtime/fx/
costs on the 8051: image bytes and machine cycles per run, each against the
same program without the instruction.

Each row builds two small programs with SDCC (the tool chain's memory
model): one whose `plc_program` runs the instruction's line, one whose
`plc_program` is empty; both loop on it forever.  The words are in
internal RAM, as for programs whose words fit there.  Bytes come from the HEX
images, cycles from s51 (8052 at 11.0592 MHz) between arrivals at
`plc_program` (measure.scan_cycles), averaged over several runs.

What C51.exe writes itself (SFTR/SFTL as bit copies in the rung code) or
hands over in chunks (bit runs above 32 bits, blocks of digit groups) is
measured as ladder programs built with `vorel build` instead (for a 64 KB
8052): "LD M8000", the line, END against "LD M8000", END, devices and all.

    bench/runtime/fx_cost.py [--runs N] [--vorel PATH] [--compiler-dir DIR]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

import measure
import runtime_bench

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
CASES = os.path.join(REPO, "tests", "runtime", "fx")
HEADER = os.path.join(REPO, "runtime", "PLC_S1.H")

# group file, instruction (PLC_USES_ name), what the line does, the line, words set first
ROWS = [
    ("transfer", "BMOV", "BMOV D10 D20 K16", "_BMOV(PLC_W(10), PLC_W(20), PLC_K(16))", ""),
    ("shift", "ROL", "ROL D0 K4", "_ROL(PLC_W(0), PLC_K(4))", "plc_w[0] = 0x1234;"),
    ("shift", "WSFL", "WSFL D0 D10 K16 K1", "_WSFL(PLC_W(0), PLC_W(10), PLC_K(16), PLC_K(1))", ""),
    ("data", "DNCO", "ENCO D0 D1 K4", "_DNCO(PLC_W(0), PLC_W(1), PLC_K(4))", "plc_w[0] = 0x0400;"),
    ("data", "SOR", "SQR D0 D1", "_SOR(PLC_W(0), PLC_W(1))", "plc_w[0] = 30000;"),
    ("display", "SEGD", "SEGD D0 D1", "_SEGD(PLC_W(0), PLC_W(1))", "plc_w[0] = 7;"),
    ("time", "TADD", "TADD D0 D3 D6", "_TADD(PLC_W(0), PLC_W(3), PLC_W(6))",
     "plc_w[0] = 10; plc_w[1] = 30; plc_w[3] = 5; plc_w[4] = 45;"),
    ("handy", "SER", "SER D10 K5 D30 K10", "_SER(PLC_W(10), PLC_K(5), PLC_W(30), PLC_K(10))", ""),
    ("float", "DEADD", "DEADD D0 K2 D2", "_DEADD(PLC_W(0), PLC_K(2), PLC_W(2))", "plc_w[1] = 0x3FC0;"),
    ("float", "DSIN", "DSIN D0 D2", "_DSIN(PLC_W(0), PLC_W(2))", "plc_w[1] = 0x3FC0;"),
    ("handy", "INCD", "INCD D10 C0 M0 K4", "_INCD(PLC_W(10), PLC_W(0), PLC_G(0), PLC_K(4))",
     "plc_w[10] = 1000;"),
    ("handy", "TTMR", "TTMR D0 K1", "_TTMR(PLC_W(0), PLC_K(1))", "plc_elapsed[PLC_T100MS] = 1;"),
    ("handy", "STMR", "STMR T0 K5 M0", "_STMR(PLC_W(0), PLC_K(5), PLC_G(0))", "plc_elapsed[PLC_T100MS] = 1;"),
    ("handy", "ROTC", "ROTC D0 K10 K2 M0", "_ROTC(PLC_W(0), PLC_K(10), PLC_K(2), PLC_G(0))",
     "plc_w[1] = 5; plc_w[2] = 2;"),
    ("pid", "PID", "PID D0 D1 D10 D2 (every scan)", "_PID(PLC_W(0), PLC_W(1), PLC_W(10), PLC_W(2))",
     "plc_w[0] = 100; plc_w[1] = 90; plc_w[10] = 1; plc_w[11] = 1; plc_w[13] = 100; plc_w[14] = 10;"
     " plc_w[16] = 10; plc_elapsed[PLC_T1MS] = 1;"),
    ("pulse", "PWM", "PWM K3 K10 (running)", "plc_en = 1; _PWM(PLC_K(3), PLC_K(10))", ""),
    ("pulse", "PLSY", "PLSY K500 K0 (running)", "plc_en = 1; _PLSY(PLC_K(500), PLC_K(0))", ""),
    ("pulse", "SPD", "SPD X15 K100 D0", "plc_en = 1; _SPD(PLC_K(100), PLC_W(0))", ""),
]

# What C51.exe and the board map give the pulse group (PWM on timer 2, PLSY
# on timer 1, SPD on counter 1; the interrupts' own time is not counted).
PRELUDE = {"pulse": """#include <8052.h>
#define PLC_XTAL_HZ 11059200UL
#define PLC_CYCLE_CLOCKS 12
__sfr __at(0x8E) PLC_AUXR;
__bit plc_en;
__data unsigned int plc_last_ms;
#define PLC_PWM_TIMER 2
#define PLC_PWM_PIN 0xA0
#define PLC_PWM_ON 1
#define PLC_PLSY_TIMER 1
#define PLC_PLSY_Y 1
#define PLC_PLSY_PIN 0xA1
#define PLC_PLSY_ON 1
#define PLC_SPD_COUNTER 1"""}

PROGRAM = """#define PLC_WORDS_IN __idata    /* where C51.exe puts the words of a small program */
#include "harness.h"
#define PLC_T100MS 0
#define PLC_T1MS 2
unsigned int plc_elapsed[3];
__bit plc_en = 1;                       /* the rung, for the instructions that act when it drops */
{uses}
{prelude}
#include "fx/{group}.h"

void plc_program(void)
{{
    {line}
}}

void main(void)
{{
    {setup}
    for (;;)
        plc_program();
}}
"""


def build(work, name, group, uses, line, setup):
    source = os.path.join(work, name + ".c")
    with open(source, "w") as f:
        f.write(PROGRAM.format(uses=uses, prelude=PRELUDE.get(group, ""), group=group, line=line, setup=setup))
    image = os.path.join(work, name + ".ihx")
    run = subprocess.run(["sdcc", "-mmcs51", "--model-small", "--std-c99", "-I", os.path.join(REPO, "runtime"),
                          "-I", CASES, source, "-o", image], capture_output=True, text=True, cwd=work)
    if run.returncode != 0:
        raise SystemExit(f"fx_cost: {name} did not build:\n{run.stdout}{run.stderr}")
    with open(os.path.join(work, name + ".map")) as f:
        address = measure.symbol_address(f.read(), "plc_program")
    return image, address


def cost(work, group, uses, line, setup, runs):
    results = []
    for name, body, defines in (("without", "", ""), ("with", line, f"#define PLC_USES_{uses}")):
        image, address = build(work, name, group, defines, body, setup)
        # measure.image_bytes reads Intel HEX; SDCC's .ihx is that.
        scans = measure.scan_cycles(image, address, runs, work)
        if isinstance(scans, str):
            raise SystemExit(f"fx_cost: {group} {uses}: {scans}")
        results.append((measure.image_bytes(image), statistics.mean(scans.cycles)))
    (bytes0, cycles0), (bytes1, cycles1) = results
    return bytes1 - bytes0, cycles1 - cycles0


# group, the line as a ladder instruction
LADDER_ROWS = [
    ("shift", "SFTL X0 M0 K16 K1"),
    ("shift", "SFTL X0 M0 K16 K4"),
    ("shift", "SFTL X0 M0 K100 K1"),
    ("data", "DECO D0 M0 K5"),
    ("data", "DECO D0 M0 K8"),
    ("data", "ENCO M0 D0 K8"),
    ("transfer", "BMOV K1M0 K1M8 K2"),
]


def ladder_cost(vorel, compiler_dir, line, runs, work):
    """Bytes and cycles a ladder line adds; a string when it does not build."""
    results = []
    for name, lines in (("without", ["LD M8000", "END"]), ("with", ["LD M8000", line, "END"])):
        header = runtime_bench.with_board(HEADER, {"PLC_CHIP": runtime_bench.BENCH_CHIP}, work)
        built = measure.build(vorel, compiler_dir, header, lines, os.path.join(work, name), work)
        if built.error:
            return built.error
        scans = measure.scan_cycles(built.hex_path, measure.symbol_address(built.map_text, "plc_program"),
                                    runs, os.path.join(work, name))
        if isinstance(scans, str):
            return scans
        results.append((measure.image_bytes(built.hex_path), statistics.mean(scans.cycles)))
    (bytes0, cycles0), (bytes1, cycles1) = results
    return bytes1 - bytes0, cycles1 - cycles0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--vorel", default=os.path.join(REPO, "build", "release", "cli", "vorel"))
    parser.add_argument("--compiler-dir", default=os.path.join(REPO, "build", "release", "standins"),
                        help="the folder of C51.exe, BL51.exe and OH51.exe for the ladder rows")
    args = parser.parse_args()
    print(f"{'group':<10} {'instruction':<30} {'bytes':>7} {'cycles':>9}")
    for group, uses, shown, line, setup in ROWS:
        with tempfile.TemporaryDirectory(prefix=f"fx-cost-{group}-") as work:
            size, cycles = cost(work, group, uses, line, setup, args.runs)
        print(f"{group:<10} {shown:<30} {size:>7} {cycles:>9.0f}", flush=True)
    compiler_dir = os.path.join(os.path.abspath(args.compiler_dir), "")
    for group, line in LADDER_ROWS:
        with tempfile.TemporaryDirectory(prefix=f"fx-cost-{group}-") as work:
            measure.make_sdcc_wrapper(work)
            result = ladder_cost(args.vorel, compiler_dir, line, args.runs, work)
        if isinstance(result, str):
            print(f"{group:<10} {line:<30} {result}", flush=True)
        else:
            print(f"{group:<10} {line:<30} {result[0]:>7} {result[1]:>9.0f}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
