#!/usr/bin/env python3
"""Regenerates the two table sections of PLC_S1.H in place:

- the instructions the runtime does not provide: every name the converter
  can emit (from the applied-instruction table, with D prefix and P suffix)
  that the header does not define, each turned into one clear compile error;
- the device names: each name the converter writes (_X0_, _D5, _K4M0 ...)
  as a tuple (kind, storage, index[, bits]), guarded by the board map's
  counts so that a device the board does not keep is reported by name;
  and the pointer labels _P0 to _P255.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
from pmwasm import APPLIED_ROWS  # noqa: E402

HEADER = os.path.join(HERE, "PLC_S1.H")
UNSUPPORTED = ("/* ---- instructions this runtime does not provide (generated) ---- */",
               "/* ---- end of instructions this runtime does not provide ---- */")
DEVICES = ("/* ---- device names (generated) ---- */", "/* ---- end of device names ---- */")

# Highest names provided; the board map's counts decide which are kept.
M_NAMES, S_NAMES, D_NAMES = 256, 128, 128
T100_NAMES, T10_NAMES, C16_NAMES, C32_NAMES = 64, 32, 64, 16
XY_NAMES = 32
P_NAMES = 256
GROUP_STEP = 4          # digit groups start at every fourth device


def emitted_names():
    """(macro name, takes operands) for every applied-instruction line the converter writes."""
    names = [("_ERROR", False), ("_DERROR", False)]
    for _, (name, count) in sorted(APPLIED_ROWS.items()):
        forms = ["_" + name, "_D" + name]
        if count:
            forms += ["_" + name + "P", "_D" + name + "P"]
        names += [(f, count > 0) for f in forms]
    return list(dict.fromkeys(names))


def unsupported_section(defined):
    lines = []
    for name, has_operands in emitted_names():
        if name in defined:
            continue
        what = name[1:] + ("_no_instruction_for_this_word" if name.endswith("ERROR") else "")
        params = "(...)" if has_operands else ""
        lines.append(f"#define {name}{params} PLC_UNSUPPORTED({what})")
    return lines


def guarded(entries):
    """entries: (count macro, needed count, line) -> lines grouped under #if."""
    lines = []
    key = None
    for macro, need, line in entries:
        if (macro, need) != key:
            if key:
                lines.append("#endif")
            lines.append(f"#if {macro} >= {need}")
            key = (macro, need)
        lines.append(line)
    if key:
        lines.append("#endif")
    return lines


def bit_entries(letter, array, count_macro, names, octal=False):
    entries = []
    for i in range(names):
        shown = format(i, "o") if octal else str(i)
        need = (i // 8 + 1) * 8
        entries.append((count_macro, need, f"#define _{letter}{shown}_ (B, {array}, {i})"))
    return entries


def group_entries(letter, array, count_macro, names, octal=False):
    entries = []
    for start in range(0, names, GROUP_STEP):
        shown = format(start, "o") if octal else str(start)
        for digits in range(1, 9):
            end = start + 4 * digits
            if end <= names:
                entries.append((count_macro, (end + 7) // 8 * 8,
                                f"#define _K{digits}{letter}{shown} (K, {array}, {start}, {4 * digits})"))
    return sorted(entries, key=lambda e: e[1])


def device_section():
    entries = []
    entries += bit_entries("X", "plc_x", "PLC_X_COUNT", XY_NAMES, octal=True)
    entries += bit_entries("Y", "plc_y", "PLC_Y_COUNT", XY_NAMES, octal=True)
    entries += bit_entries("M", "plc_m", "PLC_M_COUNT", M_NAMES)
    entries += bit_entries("S", "plc_s", "PLC_S_COUNT", S_NAMES)
    entries += group_entries("X", "plc_x", "PLC_X_COUNT", XY_NAMES, octal=True)
    entries += group_entries("Y", "plc_y", "PLC_Y_COUNT", XY_NAMES, octal=True)
    entries += group_entries("M", "plc_m", "PLC_M_COUNT", M_NAMES)
    for i in range(D_NAMES):
        entries.append(("PLC_D_COUNT", i + 1, f"#define _D{i} (W, plc_d, {i})"))
    for i in range(T100_NAMES):
        entries.append(("PLC_T100_COUNT", i + 1,
                        f"#define _T{i}_ (B, plc_td, {i})\n#define _T{i} (T, plc_tv, {i})"))
    for k in range(T10_NAMES):
        slot = f"PLC_T100_COUNT + {k}"
        entries.append(("PLC_T10_COUNT", k + 1,
                        f"#define _T{200 + k}_ (B, plc_td, {slot})\n#define _T{200 + k} (T, plc_tv, {slot})"))
    for i in range(C16_NAMES):
        entries.append(("PLC_C16_COUNT", i + 1,
                        f"#define _C{i}_ (B, plc_cd, {i})\n#define _C{i} (C, plc_cv, {i})"))
    for k in range(C32_NAMES):
        entries.append(("PLC_C32_COUNT", k + 1,
                        f"#define _C{200 + k}_ (B, plc_cd, PLC_C16_COUNT + {k})\n"
                        f"#define _C{200 + k} (L, plc_cl, {k})"))
    specials = [("8000", "PLC_SM_RUN"), ("8001", "PLC_SM_NEVER"), ("8002", "PLC_SM_FIRST"),
                ("8003", "PLC_SM_NOT_FIRST"), ("8011", "PLC_SM_CLK10MS"),
                ("8012", "PLC_SM_CLK100MS"), ("8013", "PLC_SM_CLK1S")]
    lines = [f"#define _M{n}_ (B, plc_sm, {bit})" for n, bit in specials]
    lines += [f"#define _D{n} (W, plc_d8, {index})" for n, index in
              [("8010", "PLC_D8_SCAN"), ("8011", "PLC_D8_SCAN_MIN"), ("8012", "PLC_D8_SCAN_MAX")]]
    # A pointer label starts a piece of its own, so CJ can continue there.
    lines += [f"#define _P{n} PLC_PIECE_NAMED(plc_label__P{n}) plc_at__P{n}" for n in range(P_NAMES)]
    return lines + guarded(entries)


def replace_section(text, markers, lines):
    start, end = text.index(markers[0]), text.index(markers[1])
    return text[:start + len(markers[0])] + "\n" + "\n".join(lines) + "\n" + text[end:]


def main():
    with open(HEADER, encoding="utf-8", newline="") as f:
        text = f.read()
    outside = replace_section(text, UNSUPPORTED, [])
    outside = replace_section(outside, DEVICES, [])
    defined = set(re.findall(r"^#define (_\w+)", outside, re.MULTILINE))
    text = replace_section(text, UNSUPPORTED, unsupported_section(defined))
    text = replace_section(text, DEVICES, device_section())
    with open(HEADER, "w", encoding="utf-8", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()
