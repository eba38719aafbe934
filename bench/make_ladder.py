#!/usr/bin/env python3
"""Writes an instruction list of N instructions (default 2000) for the build
benchmark: rungs of contacts, blocks, stacks, coils, timers, counters, moves,
arithmetic and compare contacts over the devices the default board map keeps,
in a fixed order so every run builds the same program.  The last rung shows
the longest scan time in milliseconds (D8012 / 10) on Y0-Y7."""

import sys

RUNGS = [
    ["LD X{a}", "OR Y{b}", "ANI X{c}", "OUT Y{b}"],
    ["LD M{m}", "AND X{a}", "LD M{n}", "ANI X{c}", "ORB", "OUT M{o}"],
    ["LD X{a}", "MPS", "AND M{m}", "OUT M{n}", "MRD", "ANI M{o}", "OUT M{p}", "MPP", "OUT Y{b}"],
    ["LD X{a}", "OR X{c}", "LD M{m}", "OR M{n}", "ANB", "SET M{o}"],
    ["LD X{c}", "RST M{o}"],
    ["LD M{m}", "OUT T{t} K{k}"],
    ["LD T{t}", "OUT C{u} K{k}"],
    ["LD M8000", "MOV K{k} D{d}", "ADD D{d} K{a} D{e}", "CMP D{e} K{k} M{m}"],
    ["LD>= D{e} K{k}", "AND< D{d} K{k}", "OUT M{n}"],
    ["LD M{m}", "SUB D{e} D{d} D{f}", "INC D{d}", "WAND D{f} H00FF D{e}"],
    ["LDI M{n}", "ANI M{o}", "OR T{t}", "INV", "OUT M{p}"],
]


def main():
    target = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    lines, n, i = [], 0, 0
    tail = ["LD M8000", "DIV D8012 K10 D20", "MOV D20 K2Y0", "END"]
    while n < target - len(tail):
        rung = RUNGS[i % len(RUNGS)]
        v = dict(a=i % 8, b=(i + 3) % 8, c=(i + 5) % 8, m=i % 60, n=(i + 7) % 60,
                 o=(i + 13) % 60, p=(i + 29) % 60, t=i % 10, u=i % 8, k=10 + i % 90,
                 d=i % 20, e=(i + 1) % 20, f=(i + 2) % 20)
        for text in rung:
            if n < target - len(tail):
                lines.append(text.format(**v))
                n += 1
        i += 1
    lines += tail
    print("\n".join(lines))


if __name__ == "__main__":
    main()
