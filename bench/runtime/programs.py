"""Ladder programs the runtime benchmark builds, as instruction lists.

Each group is a list of rung templates, repeated with changing devices until
the program has the group's number of instructions (whole rungs only, so
every stack and block is closed).  Devices stay inside what the default
board map keeps (X0-X7, Y0-Y7, M0-M63, S0-S7, D0-D23, T0-T9, T200-T203,
C0-C7, C200-C201), so every runtime can build them.  To measure another
group, add its rungs and count to GROUPS.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
END = "END"

# LD LDI AND ANI OR ORI OUT SET RST, ANB ORB, MPS MRD MPP on X, Y, M and S.
BASIC = [
    ["LD X{a}", "OR Y{b}", "ANI X{c}", "OUT Y{b}"],
    ["LD M{m}", "AND X{a}", "LD M{n}", "ANI S{s}", "ORB", "OUT M{o}"],
    ["LD X{a}", "MPS", "AND M{m}", "OUT M{n}", "MRD", "ANI S{s}", "OUT S{r}", "MPP",
     "AND X{c}", "OUT Y{b}"],
    ["LDI X{a}", "ORI M{m}", "LD S{s}", "OR X{c}", "ANB", "SET M{o}"],
    ["LD X{c}", "RST M{o}"],
    ["LD X{a}", "AND M{m}", "LD X{c}", "ANI M{n}", "ORB", "LD S{s}", "ORI Y{b}", "ANB",
     "OUT Y{e}"],
    ["LD M{m}", "ANI X{a}", "SET S{s}"],
    ["LD X{a}", "MPS", "AND X{c}", "MPS", "AND M{m}", "OUT Y{b}", "MPP", "OUT M{n}", "MPP",
     "ANI M{o}", "OUT M{p}"],
    ["LDI S{r}", "AND Y{e}", "RST S{r}"],
]

# OUT T (100 ms and 10 ms), OUT C (16 and 32 bit) and RST of both.
TIMERS_COUNTERS = [
    ["LD X{a}", "OUT T{t} K{k}"],
    ["LD X{c}", "OUT T{w} K{k}"],
    ["LD T{t}", "OUT C{u} K{k}"],
    ["LD X{a}", "RST C{u}"],
    ["LD M{m}", "OUT C{l} K{k}"],
    ["LDI X{c}", "RST T{t}"],
]

# Moves, arithmetic, logic, compares and compare contacts, 16 and 32 bit.
APPLIED = [
    ["LD M8000", "MOV K{k} D{d}", "ADD D{d} K{a} D{f}", "CMP D{f} K{k} M{m}"],
    ["LD X{a}", "SUB D{f} D{d} D{g}", "MUL D{d} K3 D{h}", "DIV D{f} K7 D{h}"],
    ["LD M8000", "INC D{d}", "DEC D{f}"],
    ["LD X{c}", "WAND D{g} H00FF D{f}", "WOR D{f} H0100 D{g}"],
    ["LD>= D{f} K{k}", "AND< D{d} K{k}", "OUT M{n}"],
    ["LD X{a}", "DMOV K100000 D{h}", "DADD D{h} K1 D{h}"],
    ["LD M8000", "ZCP K10 K50 D{d} M{m}"],
]

# One representative instruction of each group of runtime/fx/ behind a contact.
FX_GROUPS = {
    "fx flow": [["FOR K2", "LD M8000", "INC D{d}", "NEXT"]],
    "fx transfer": [["LD M8000", "BMOV D0 D10 K8"]],
    "fx shift": [["LD X{a}", "ROL D{d} K4"]],
    "fx data": [["LD X{a}", "ENCO D{d} D{f} K4"]],
    "fx display": [["LD M8000", "SEGD D{d} D{f}"]],
    "fx time": [["LD X{a}", "TADD D0 D3 D{f}"]],
    "fx handy": [["LD X{a}", "SER D0 K5 D{f} K4"]],
    "fx float": [["LD X{a}", "DEADD D0 K2 D{h}"]],
    "fx pid": [["LD M8000", "PID D0 D1 D30 D{h}"]],
}

# name -> (rungs, instructions); the mixed program comes from make_ladder.py.
GROUPS = {
    "basic": (BASIC, 500),
    "timer/counter": (TIMERS_COUNTERS, 200),
    "applied": (APPLIED, 200),
}
GROUPS.update({name: (rungs, 20) for name, rungs in FX_GROUPS.items()})
MIXED_COUNT = 2000

# The rungs the scan's goals are set in: COPIES copies of one rung added to
# RUNG_BASE, the growth of the scan and the image per copy.  Each copy starts
# with its contact (LD M8000 or LD X0: 1 cycle and 2 bytes of the figure).
# name, rung of copy i (devices from {i}, {n}, {m}, {k}), goal cycles, goal bytes
RUNG_BASE = ["LDI Y7", "OUT Y7"]
COPIES = 30
RUNG_GOALS = [
    ("OUT Tn K30000 (running)", ["LD M8000", "OUT T{i} K30000"], 14, 12),
    ("OUT Cn K100 (coil steady)", ["LD X0", "OUT C{i} K100"], 14, 12),
    ("MOV Dn Dm", ["LD M8000", "MOV D{n} D{m}"], 18, 14),
    ("ADD Dn K3 Dm", ["LD M8000", "ADD D{n} K3 D{m}"], 18, 14),
    ("CMP Dn K3 Mk", ["LD M8000", "CMP D{n} K3 M{k}"], 22, 20),
    ("LD= Dn Dm, OUT Mk", ["LD= D{n} D{m}", "OUT M{k}"], 18, 16),
]
# The clocks and scan times in use: their cost over the empty scan, with the
# rungs that read them (four LD/OUT and a MOV of D8012; and with MOVs of all
# three scan times, each of which the runtime computes only where it is read).
CLOCK_RUNGS = ["LD M8011", "OUT M0", "LD M8012", "OUT M1", "LD M8013", "OUT M2", "LD M8014", "OUT M3", "LD M8000"]
SPECIAL_PROGRAMS = [
    ("M8011-M8014, D8010-D8012", CLOCK_RUNGS + ["MOV D8012 D0"]),
    ("the same, D8010-D8012 read", CLOCK_RUNGS + ["MOV D8010 D0", "MOV D8011 D1", "MOV D8012 D2"]),
]
SPECIAL_GOAL = 150


def _devices(i):
    """Device numbers for the i-th rung: spread over what the board map keeps."""
    return dict(a=i % 8, b=(i + 3) % 8, c=(i + 5) % 8, e=(i + 6) % 8,
                m=i % 61, n=(i + 7) % 61, o=(i + 13) % 61, p=(i + 29) % 61,
                s=i % 8, r=(i + 3) % 8, t=i % 10, w=200 + i % 4, u=i % 8, l=200 + i % 2,
                k=10 + i % 90, d=i % 20, f=(i + 1) % 20, g=(i + 2) % 20,
                h=2 * (i % 11))


def rung_program(rungs, count):
    """Whole rungs in turn until at least count instructions, then END."""
    lines, i = [], 0
    while len(lines) < count:
        v = _devices(i)
        lines += [text.format(**v) for text in rungs[i % len(rungs)]]
        i += 1
    return lines + [END]


def mixed_program(count=MIXED_COUNT):
    """The build benchmark's mixed program of count instructions (END included)."""
    run = subprocess.run([sys.executable, os.path.join(HERE, "..", "make_ladder.py"), str(count)],
                         capture_output=True, text=True, check=True)
    return run.stdout.splitlines()


def programs():
    """(name, instruction list) of every program the benchmark measures, empty first."""
    result = [("empty", [END])]
    result += [(name, rung_program(rungs, count)) for name, (rungs, count) in GROUPS.items()]
    result.append((f"mixed {MIXED_COUNT}", mixed_program()))
    return result


def rung_goal_programs():
    """(name, instruction list) of the empty scan, each goal's program and the special devices' programs."""
    result = [("empty scan", RUNG_BASE + [END])]
    for name, rung, _, _ in RUNG_GOALS:
        copies = [text.format(i=i, n=i % 10, m=10 + i % 20, k=3 * (i % 10)) for i in range(COPIES) for text in rung]
        result.append((name, RUNG_BASE + copies + [END]))
    result += [(name, RUNG_BASE + rungs + [END]) for name, rungs in SPECIAL_PROGRAMS]
    return result


def instruction_count(lines):
    """Instructions besides END: what the cost per instruction divides by."""
    return sum(1 for line in lines if line.split() and line.split()[0] != END)
