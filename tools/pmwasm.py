#!/usr/bin/env python3
"""pmwasm: assemble a ladder instruction list into a ".pmw" program file.

Input is one instruction per line in the usual FX mnemonic style, e.g.

    LD   X0          ; start button
    OR   Y0
    ANI  X1
    OUT  Y0
    OUT  T0 K10
    MOV  K100 D5
    LD>= D0 K10      ; compare contact (LD_GE also accepted)
    P0               ; pointer label (I001, I610 for interrupt labels)
    END

Everything after ";" is a comment.  The output is 348 bytes of zeros followed
by the 16-bit little-endian instruction words.  The same input always gives
the same bytes.

Usage: pmwasm.py INPUT.il [-o OUTPUT.pmw]   (default: INPUT with .pmw)
"""

import argparse
import os
import re
import struct
import sys

HEADER_SIZE = 348
END_WORD = 0x000F

# Applied-instruction table: row index -> (name, operand count).  Row r is
# selected by the word 0x0010 + 2*r; the 32-bit form sets bit 0, the pulse
# form adds 0x1000.  Rows not listed hold no instruction.
APPLIED_ROWS = {
    0: ("CJ", 1), 1: ("CALL", 1), 2: ("SRET", 0), 3: ("IRET", 0), 4: ("EI", 0),
    5: ("DI", 0), 6: ("FEND", 0), 7: ("WDT", 0), 8: ("FOR", 1), 9: ("NEXT", 0),
    10: ("CMP", 3), 11: ("ZCP", 4), 12: ("MOV", 2), 13: ("SMOV", 5), 14: ("CMP", 2),
    15: ("BMOV", 3), 16: ("RMOV", 3), 17: ("XCH", 2), 18: ("BCD", 2), 19: ("BIN", 2),
    20: ("ADD", 3), 21: ("SUB", 3), 22: ("MUL", 3), 23: ("DIV", 3), 24: ("INC", 1),
    25: ("DEC", 1), 26: ("WAND", 3), 27: ("WOR", 3), 28: ("WXOR", 3), 29: ("NEG", 1),
    30: ("ROR", 2), 31: ("ROL", 2), 32: ("RCR", 2), 33: ("RCL", 2), 34: ("SFTR", 4),
    35: ("SFTL", 4), 36: ("WSFR", 4), 37: ("WSFL", 4), 38: ("SFWR", 3), 39: ("SFRD", 3),
    40: ("ZRST", 2), 41: ("DECO", 3), 42: ("DNCO", 3), 43: ("SUM", 2), 44: ("BON", 3),
    45: ("MEAN", 3), 46: ("ANS", 3), 47: ("ANR", 0), 48: ("SOR", 2), 49: ("FLT", 2),
    50: ("REF", 2), 51: ("REFF", 1), 52: ("MTR", 4), 53: ("HSCS", 3), 54: ("HSCR", 3),
    55: ("HSZ", 4), 56: ("SPD", 3), 57: ("PLSY", 3), 58: ("PWM", 3), 59: ("PLSR", 4),
    60: ("IST", 3), 61: ("SER", 4), 62: ("ABSD", 4), 63: ("INCD", 4), 64: ("TTMR", 2),
    65: ("STMR", 3), 66: ("ALT", 1), 67: ("RAMP", 4), 68: ("ROTC", 4), 69: ("SORT", 5),
    70: ("TKY", 3), 71: ("HKY", 4), 72: ("DSW", 4), 73: ("SEGD", 2), 74: ("SEGL", 3),
    75: ("ARWS", 4), 76: ("ASC", 2), 77: ("PR", 2), 78: ("FROM", 4), 79: ("TO", 4),
    80: ("RS", 4), 81: ("PRUN", 2), 82: ("ASCI", 3), 83: ("HEX", 3), 84: ("CCD", 3),
    85: ("VRRD", 2), 86: ("VRSC", 2), 88: ("PID", 4),
    110: ("ECMP", 3), 111: ("EZCP", 4), 118: ("EBCD", 2), 119: ("EBIN", 2),
    120: ("EADD", 3), 121: ("ESUB", 3), 122: ("EMUL", 3), 123: ("EDIV", 3),
    127: ("ESOR", 2), 129: ("INT", 2), 130: ("SIN", 2), 131: ("COS", 2), 132: ("TAN", 2),
    147: ("SWAP", 1), 155: ("ABS", 3), 156: ("ZRN", 4), 157: ("PLSV", 3),
    158: ("DRVI", 4), 159: ("DRVA", 4), 160: ("TCMP", 5), 161: ("TZCP", 4),
    162: ("TADD", 3), 163: ("TSUB", 3), 166: ("TRD", 1), 167: ("TWR", 1),
    169: ("HOUR", 3), 170: ("GRY", 2), 171: ("GBIN", 2), 176: ("RD3A", 3), 177: ("WP3A", 3),
    224: ("LD_EQ", 2), 225: ("LD_GT", 2), 226: ("LD_LT", 2), 228: ("LD_NE", 2),
    229: ("LD_LE", 2), 230: ("LD_GE", 2), 232: ("AND_EQ", 2), 233: ("AND_GT", 2),
    234: ("AND_LT", 2), 236: ("AND_NE", 2), 237: ("AND_LE", 2), 238: ("AND_GE", 2),
    240: ("OR_EQ", 2), 241: ("OR_GT", 2), 242: ("OR_LT", 2), 244: ("OR_NE", 2),
    245: ("OR_LE", 2), 246: ("OR_GE", 2),
}

# Compare contacts as written in ladder software ("LD>=") -> table names.
COMPARE_SYMBOLS = {"=": "EQ", ">": "GT", "<": "LT", "<>": "NE", "<=": "LE", ">=": "GE"}

# One-word contacts: word class (top four bits) per mnemonic.
CONTACT_CLASS = {"LD": 0x2, "LDI": 0x3, "AND": 0x4, "ANI": 0x5, "OR": 0x6, "ORI": 0x7}
# Two-word contacts: instruction word, followed by one device word.
TWO_WORD_CONTACT = {"LD": 0x01C2, "LDI": 0x01C3, "AND": 0x01C4, "ANI": 0x01C5,
                    "OR": 0x01C6, "ORI": 0x01C7, "LDP": 0x01CA, "LDF": 0x01CB,
                    "ANDP": 0x01CC, "ANDF": 0x01CD, "ORP": 0x01CE, "ORF": 0x01CF}
# Coils: inline word class (Y and M0-M1535 only) and the small code that
# takes the device in a following word.
COIL_CLASS = {"OUT": 0xC, "SET": 0xD, "RST": 0xE}
COIL_SMALL_CODE = {"OUT": 0x0002, "SET": 0x0003, "RST": 0x0004, "PLS": 0x0008, "PLF": 0x0009}
SMALL_MC, SMALL_MCR, SMALL_RST_TC, SMALL_RST_WORD = 0x000A, 0x000B, 0x000C, 0x000D
TIMER_COIL, COUNTER_COIL = 0x0600, 0x0E00
NO_OPERAND = {"ANB": 0xFFF8, "ORB": 0xFFF9, "MPS": 0xFFFA, "MRD": 0xFFFB,
              "MPP": 0xFFFC, "INV": 0xFFFD, "NOP": 0xFFFF, "END": END_WORD}

# Operand kind bytes: (first word's high byte, second word's high byte).
KIND_DECIMAL = (0x80, 0x80)
KIND_HEX = (0x82, 0x80)
KIND_BIT = (0x84, 0x80)
KIND_D8000 = (0x86, 0x80)
KIND_TIMER = (0x86, 0x82)
KIND_COUNTER = (0x86, 0x84)
KIND_DATA = (0x86, 0x86)
KIND_DATA1000 = (0x86, 0x88)
KIND_POINTER = (0x88, 0x80)


class AsmError(Exception):
    pass


def _number(text, base=10):
    try:
        return int(text, base)
    except ValueError:
        raise AsmError(f"bad number '{text}'") from None


def _octal(text):
    if not re.fullmatch(r"[0-7]+", text):
        raise AsmError(f"X and Y numbers are octal: '{text}'")
    return int(text, 8)


def device_number(name):
    """12-bit device number of a bit device in the lower map (S X Y T M C M8xxx)."""
    m = re.fullmatch(r"([SXYTMC])(\d+)", name)
    if not m:
        raise AsmError(f"not a bit device: '{name}'")
    letter, digits = m.groups()
    if letter in "XY":
        n = _octal(digits)
        if n > 0o377:
            raise AsmError(f"{name} out of range")
        return (0x400 if letter == "X" else 0x500) + n
    n = _number(digits)
    limits = {"S": (0x000, 1023), "T": (0x600, 511), "C": (0xE00, 255)}
    if letter in limits:
        base, top = limits[letter]
        if n > top:
            raise AsmError(f"{name} out of range")
        return base + n
    if n < 1536:
        return 0x800 + n
    if 8000 <= n <= 8255:
        return 0xF00 + n - 8000
    raise AsmError(f"{name} needs the upper M page (operand word)")


def device_word(name):
    """Device operand word of the sequence instructions: 0x8xxx, or 0xAxxx for M1536-M3071."""
    m = re.fullmatch(r"M(\d+)", name)
    if m and 1536 <= int(m.group(1)) <= 3071:
        return 0xA000 | (int(m.group(1)) + 0x200)
    return 0x8000 | device_number(name)


def _operand_words(kind, value, wide):
    v = value & 0xFFFFFFFF
    words = [kind[0] << 8 | (v & 0xFF), kind[1] << 8 | (v >> 8 & 0xFF)]
    if wide:
        words += [0x8000 | (v >> 16 & 0xFF), 0x8000 | (v >> 24 & 0xFF)]
    return words


def operand(text, wide):
    """Operand words of an applied-instruction operand (two, or four when wide)."""
    t = text.upper()
    if re.fullmatch(r"K-?\d+", t):
        value = _number(t[1:])
        lo, hi = (-(1 << 31), (1 << 31) - 1) if wide else (-32768, 32767)
        if not lo <= value <= hi:
            raise AsmError(f"constant {text} out of range")
        return _operand_words(KIND_DECIMAL, value, wide)
    if re.fullmatch(r"H[0-9A-F]+", t):
        value = _number(t[1:], 16)
        if value > (0xFFFFFFFF if wide else 0xFFFF):
            raise AsmError(f"constant {text} out of range")
        return _operand_words(KIND_HEX, value, wide)
    m = re.fullmatch(r"K([1-8])([XYMS]\d+)", t)
    if m:
        return _digit_group(int(m.group(1)), device_number(m.group(2)), wide)
    m = re.fullmatch(r"D(\d+)", t)
    if m:
        n = _number(m.group(1))
        if 8000 <= n <= 8255:
            return _operand_words(KIND_D8000, n - 8000, wide)
        if 1000 <= n <= 1000 + 16383:
            return _operand_words(KIND_DATA1000, 2 * (n - 1000), wide)
        if n < 1000:
            return _operand_words(KIND_DATA, 2 * n, wide)
        raise AsmError(f"{text} out of range")
    m = re.fullmatch(r"T(\d+)", t)
    if m:
        n = _number(m.group(1))
        if n > 511:
            raise AsmError(f"{text} out of range")
        return _operand_words(KIND_TIMER, 2 * n, wide)
    m = re.fullmatch(r"C(\d+)", t)
    if m:
        n = _number(m.group(1))
        if n > 255:
            raise AsmError(f"{text} out of range")
        return _operand_words(KIND_COUNTER, 2 * n if n < 200 else 512 + 4 * (n - 200), wide)
    m = re.fullmatch(r"P(\d+)", t)
    if m:
        return _operand_words(KIND_POINTER, 2 * _number(m.group(1)), wide)
    if re.fullmatch(r"[SXYM]\d+", t):
        return _operand_words(KIND_BIT, device_number(t), wide)
    raise AsmError(f"unknown operand '{text}'")


def _digit_group(digits, dev, wide):
    # Value = device number; the second kind byte names the digit count.
    words = [0x8400 | (dev & 0xFF), (0x80 + 2 * digits) << 8 | (dev >> 8)]
    if wide:
        words += [0x8000, 0x8000]
    return words


APPLIED_BY_NAME = {}
for _row, (_name, _count) in APPLIED_ROWS.items():
    APPLIED_BY_NAME.setdefault(_name, []).append((_row, _count))
# FX names of rows that the table names otherwise (CML is the CMP row with two operands).
for _fx, _table in {"CML": "CMP", "FMOV": "RMOV", "ENCO": "DNCO", "SQR": "SOR", "ESQR": "ESOR"}.items():
    APPLIED_BY_NAME[_fx] = APPLIED_BY_NAME[_table]


def applied(mnemonic, args):
    """Words of an applied instruction, with optional D prefix and P suffix."""
    candidates = [(mnemonic, False, False)]
    if mnemonic.endswith("P"):
        candidates.append((mnemonic[:-1], False, True))
    if mnemonic.startswith("D"):
        candidates.append((mnemonic[1:], True, False))
        if mnemonic.endswith("P"):
            candidates.append((mnemonic[1:-1], True, True))
    for name, wide, pulse in candidates:
        for row, count in APPLIED_BY_NAME.get(name, []):
            if count == len(args):
                if pulse and count == 0:
                    raise AsmError(f"{name} has no pulse form")
                word = 0x0010 + 2 * row + (1 if wide else 0) + (0x1000 if pulse else 0)
                words = [word]
                for a in args:
                    words += operand(a, wide)
                return words
    known = [n for n, _, _ in candidates if n in APPLIED_BY_NAME]
    if known:
        counts = sorted(c for _, c in APPLIED_BY_NAME[known[0]])
        raise AsmError(f"{known[0]} takes {' or '.join(map(str, counts))} operands, not {len(args)}")
    raise AsmError(f"unknown instruction '{mnemonic}'")


def _compare_name(mnemonic):
    """LD>= / ANDD<> / OR= style names -> (table name with D prefix) or None."""
    m = re.fullmatch(r"(LD|AND|OR)(D?)(<>|<=|>=|=|<|>)", mnemonic)
    if not m:
        return None
    return ("D" if m.group(2) else "") + m.group(1) + "_" + COMPARE_SYMBOLS[m.group(3)]


def assemble_line(mnemonic, args):
    """Words of one instruction line."""
    if re.fullmatch(r"P\d+", mnemonic) and not args:
        n = _number(mnemonic[1:])
        if n > 255:
            raise AsmError("pointer labels are P0-P255")
        return [0xB000 | n]
    if re.fullmatch(r"I\d+", mnemonic) and not args:
        n = _number(mnemonic[1:])
        # Timer interrupts I6nn-I8nn keep the hundreds in bits 8-11; the
        # converter writes only the low byte (nn).
        if 610 <= n <= 899 and n % 100 >= 10:
            return [0xB000 | (n // 100) << 8 | n % 100]
        if n > 255:
            raise AsmError("interrupt labels are I0-I255 and I610-I899")
        return [0xB100 | n]
    if mnemonic in NO_OPERAND:
        if args:
            raise AsmError(f"{mnemonic} takes no operand")
        return [NO_OPERAND[mnemonic]]
    compare = _compare_name(mnemonic)
    if compare:
        return applied(compare, args)
    if mnemonic in CONTACT_CLASS or mnemonic in TWO_WORD_CONTACT:
        if len(args) != 1:
            raise AsmError(f"{mnemonic} takes one device")
        word = device_word(args[0])
        if mnemonic in CONTACT_CLASS and word >> 12 == 0x8:
            return [CONTACT_CLASS[mnemonic] << 12 | (word & 0xFFF)]
        return [TWO_WORD_CONTACT[mnemonic], word]
    if mnemonic == "OUT" and len(args) == 2:
        m = re.fullmatch(r"([TC])(\d+)", args[0])
        if not m:
            raise AsmError("OUT with a set value needs a timer or counter")
        n = _number(m.group(2))
        if n > 255:
            raise AsmError(f"{args[0]}: coils reach T255/C255")
        if m.group(1) == "T":
            return [TIMER_COIL | n] + operand(args[1], False)
        return [COUNTER_COIL | n] + operand(args[1], n >= 200)
    if mnemonic == "RST" and len(args) == 1:
        if re.fullmatch(r"[TC]\d+", args[0]):
            return [SMALL_RST_TC, 0x8000 | device_number(args[0])]
        if re.fullmatch(r"D\d+", args[0]):
            return [SMALL_RST_WORD] + operand(args[0], False)
    if mnemonic in COIL_SMALL_CODE:
        if len(args) != 1:
            raise AsmError(f"{mnemonic} takes one device")
        word = device_word(args[0])
        n = word & 0xFFF
        inline = mnemonic in COIL_CLASS and word >> 12 == 0x8 and (
            0x500 <= n <= 0x5FF or 0x800 <= n <= 0xDFF)
        if inline:
            return [COIL_CLASS[mnemonic] << 12 | n]
        return [COIL_SMALL_CODE[mnemonic], word]
    if mnemonic == "MC":
        if len(args) != 2 or not re.fullmatch(r"N[0-7]", args[0]):
            raise AsmError("MC takes a nesting level N0-N7 and a device")
        return [SMALL_MC, 0x8000 | int(args[0][1]), device_word(args[1])]
    if mnemonic == "MCR":
        if len(args) != 1 or not re.fullmatch(r"N[0-7]", args[0]):
            raise AsmError("MCR takes a nesting level N0-N7")
        return [SMALL_MCR, 0x8000 | int(args[0][1])]
    return applied(mnemonic, args)


def assemble(text):
    """Program body words of an instruction list; raises AsmError with the line number."""
    words = []
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split(";", 1)[0].strip()
        if line.endswith(":"):
            line = line[:-1]
        if not line:
            continue
        fields = line.replace(",", " ").split()
        mnemonic, args = fields[0].upper(), [a.upper() for a in fields[1:]]
        try:
            words += assemble_line(mnemonic, args)
        except AsmError as e:
            raise AsmError(f"line {number}: {e}: {raw.strip()}") from None
    return words


def to_pmw(words):
    return bytes(HEADER_SIZE) + b"".join(struct.pack("<H", w) for w in words)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Assemble a ladder instruction list into a .pmw file.")
    parser.add_argument("input", help="instruction list (.il)")
    parser.add_argument("-o", "--output", help="output .pmw file (default: input with .pmw)")
    args = parser.parse_args(argv)
    output = args.output or re.sub(r"\.[^./\\]*$", "", args.input) + ".pmw"
    try:
        with open(args.input, encoding="utf-8") as f:
            words = assemble(f.read())
    except (OSError, AsmError) as e:
        print(f"pmwasm: {args.input}: {e}", file=sys.stderr)
        return 1
    if END_WORD not in words:
        print(f"pmwasm: {args.input}: warning: no END instruction", file=sys.stderr)
    data = to_pmw(words)
    tmp = output + ".tmp"
    try:
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, output)
    except OSError as e:
        print(f"pmwasm: {output}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
