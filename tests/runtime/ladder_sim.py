#!/usr/bin/env python3
"""Builds an example ladder program with `vorel build`, the SDCC stand-in
tools and the Vorel runtime header, runs the HEX file in the 8051 simulator
s51, drives the input pins (P1 = X0-X7, and P3 where a scenario says) and
checks the output pins (P2 = Y0-Y7) at given simulated times.

    ladder_sim.py --vorel PATH --compiler-dir DIR SCENARIO
        (DIR: the folder of the built C51.exe, BL51.exe and OH51.exe;
         SCENARIO: a name in SCENARIOS)
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorel_asm  # noqa: E402

XTAL_HZ = 11059200
S51_TIMEOUT_S = 120
BUILD_TIMEOUT_S = 300

# Programs that fill a plain 8052's RAM or flash without the serial
# service's 36 bytes of RAM and its code.
NO_SERIAL = {"PLC_SERIAL": "NONE"}

# Scenario: example program and steps (inputs X0-X7, run until ms, mask of
# Y checked, expected Y[, port 3]).  Each step sets the inputs, runs the
# simulator up to the given time from power-on, then reads the outputs.
SCENARIOS = {
    "self_hold": ("self_hold", [
        (0x00, 20, 0x01, 0x00),   # nothing pressed
        (0x01, 40, 0x01, 0x01),   # start
        (0x00, 60, 0x01, 0x01),   # released: holds itself
        (0x02, 80, 0x01, 0x00),   # stop
        (0x00, 100, 0x01, 0x00),  # stays off
        (0x03, 120, 0x01, 0x00),  # start and stop together: stop wins
    ]),
    "timer_1s": ("timer", [
        (0x01, 900, 0x01, 0x00),   # X0 on for 0.9 s: T0 K10 not yet done
        (0x01, 1150, 0x01, 0x01),  # after 1 s: done
        (0x00, 1200, 0x01, 0x00),  # X0 off resets the timer
        (0x01, 1800, 0x01, 0x00),  # counts again from zero
        (0x02, 2200, 0x02, 0x00),  # X1 for 0.4 s: T200 K50 (10 ms) not done
        (0x02, 2350, 0x02, 0x02),  # after 0.5 s: done
    ]),
    "counter_reset": ("counter", [
        (0x01, 20, 0x01, 0x00), (0x00, 40, 0x01, 0x00),   # count 1
        (0x01, 60, 0x01, 0x00), (0x01, 80, 0x01, 0x00),   # count 2; held input counts once
        (0x00, 100, 0x01, 0x00),
        (0x01, 120, 0x01, 0x01),                          # count 3 = K3: on
        (0x00, 140, 0x01, 0x01), (0x01, 160, 0x01, 0x01), # stays on
        (0x02, 180, 0x01, 0x00),                          # X1 resets
        (0x01, 200, 0x01, 0x00),                          # X1 still on: held at zero
        (0x00, 220, 0x01, 0x00), (0x01, 240, 0x01, 0x00), # count 1 again
    ]),
    "stack_branches": ("stack", [
        # Y0 = X0 X1, Y1 = X0 X2, Y2 = X0 /X1
        (inputs, 20 * (n + 1), 0x07,
         (inputs & 1) * ((inputs >> 1 & 1) | (inputs >> 2 & 1) << 1 | (~inputs >> 1 & 1) << 2))
        for n, inputs in enumerate(range(8))
    ]),
    "blocks_anb_orb": ("blocks", [
        # Y0 = (X0 + X1)(X2 + X3), Y1 = X4 X5 + X6 X7
        (inputs, 20 * (n + 1), 0x03,
         int(bool(inputs & 0x03) and bool(inputs & 0x0C))
         | int((inputs & 0x30) == 0x30 or (inputs & 0xC0) == 0xC0) << 1)
        for n, inputs in enumerate([0x00, 0x01, 0x05, 0x0A, 0x02, 0x08, 0x30, 0xC0, 0x50, 0xF0, 0x3F])
    ]),
    "mov_add_cmp": ("arith", [
        # D1 = 100 + K2X0; Y0 >110, Y1 =110, Y2 <110; Y4-Y7 = D1 & 15
        (0x00, 20, 0xF7, 0x44),    # 100
        (0x0A, 40, 0xF7, 0xE2),    # 110
        (0x20, 60, 0xF7, 0x41),    # 132
        (0xFF, 80, 0xF7, 0x31),    # 355
    ]),
    "applied_checks": ("checks", [
        # Steps 50 ms apart: this scan (32-bit division, BCD, DMUL) takes ~20 ms.
        (0x00, 50, 0xFF, 0xA3),    # results right (Y0 Y1 Y7), Y5 set in the first scan
        (0x01, 100, 0xFF, 0xA7),    # X0: MC block live, Y2 on
        (0x02, 150, 0xFF, 0xA3),    # X1 press 1
        (0x00, 200, 0xFF, 0xA3),
        (0x02, 250, 0xFF, 0xAB),   # X1 press 2: Y3
        (0x08, 300, 0xFF, 0xBB),   # X3: Y4
        (0x0C, 350, 0xFF, 0xBB),   # X2 jumps over the rung...
        (0x04, 400, 0xFF, 0xBB),   # ...so Y4 keeps its state
        (0x00, 450, 0xFF, 0xAB),
        (0x10, 500, 0xFF, 0x8B),   # X4: ZRST clears M10, Y5 off
        (0x00, 550, 0xFF, 0x8B),
        (0x20, 600, 0xFF, 0xCB),   # X5: PLS M20 toggles Y6 once
        (0x20, 650, 0xFF, 0xCB),
        (0x00, 700, 0xFF, 0xCB),
        (0x20, 750, 0xFF, 0x8B),
    ]),
    "devices_by_use": ("devices", [
        (0x00, 20, 0x3F, 0x24),    # D1000 = 1234 and D8000 = 200: Y2; D8012 counted: Y5
        (0x01, 40, 0x3F, 0x25),    # X0 sets M1000
        (0x02, 60, 0x3F, 0x27),    # X1 sets S500
        (0x04, 400, 0x3F, 0x27),   # X2 for 0.34 s: T100 K5 not done
        (0x04, 620, 0x3F, 0x2F),   # after 0.5 s: done
        (0x08, 640, 0x3F, 0x27),   # X3 press 1 (X2 off resets T100)
        (0x00, 660, 0x3F, 0x27),
        (0x08, 680, 0x3F, 0x37),   # press 2: C100 K2 done
        (0x10, 700, 0x3F, 0x27),   # X4 resets C100
        (0x20, 720, 0x3F, 0x00),   # X5: M8034, all outputs off
        (0x00, 740, 0x3F, 0x27),   # and back
    ]),
    "flags_add_sub": ("flags", [
        (0x01, 20, 0x0F, 0x0C),    # 32767 + 1: carry, D0 = -32768
        (0x02, 40, 0x0F, 0x02),    # -32768 - 1: borrow
        (0x04, 60, 0x0F, 0x01),    # 5 - 5: zero
        (0x00, 80, 0x0F, 0x01),    # no ADD/SUB runs: the flags stay
    ]),
    "fx_limits": ("limits", [
        (0x00, 20, 0x0F, 0x08),    # D23/D24 hold -65536, D22 untouched
        (0x01, 40, 0x0F, 0x09),    # X0 through eleven MPS levels
        (0x04, 60, 0x0F, 0x0A),    # X2: Y1
        (0x06, 80, 0x0F, 0x0A),    # X1: CJ P63 skips the rung, Y1 held
        (0x02, 100, 0x0F, 0x0A),   # X2 off, still skipped
        (0x00, 120, 0x0F, 0x08),   # X1 off: Y1 follows X2 again
        (0x08, 140, 0x0F, 0x08),   # C200 counts 1
        (0x00, 160, 0x0F, 0x08),
        (0x08, 180, 0x0F, 0x0C),   # 2: Y2
        (0x10, 200, 0x0F, 0x08),   # ZRST C200 C201 clears it
    ]),
    "bits_beyond_bit_ram": ("many_bits", [
        (0x01, 20, 0x07, 0x01),    # X0 through 150 M: Y0
        (0x00, 40, 0x07, 0x00),
        (0x02, 60, 0x07, 0x02),    # X1 sets M200
        (0x04, 80, 0x07, 0x00),    # X2 resets it
        (0x08, 100, 0x07, 0x04),   # X3 rising sets M300-M419
        (0x18, 120, 0x07, 0x00),   # X4 resets M419 ...
        (0x08, 140, 0x07, 0x00),   # ... and X3, still on, has no new edge
        (0x00, 160, 0x07, 0x00),
        (0x08, 180, 0x07, 0x04),   # a new edge sets it again
    ], NO_SERIAL),
    # Interrupts: X0 on INT0 (P3.2) through an inverting input, X1 on INT1
    # (P3.3); the fifth entry of a step is port 3 (0xFB: X0 on, 0xF7: X1 off).
    "fx_interrupts": ("interrupts", [
        (0x20, 1005, 0xFF, 100),          # X5: D2, one every 10 ms
        (0x20, 2005, 0xFF, 200),
        (0x00, 2020, 0xFF, 0x80),         # Y7: X1, on while P3.3 is high
        (0x00, 2040, 0xFF, 0x81, 0xFB),   # X0 on: I001
        (0x00, 2060, 0xFF, 0x81),
        (0x00, 2080, 0xFF, 0x82, 0xFB),   # and again
        (0x00, 2100, 0xFF, 0x12, 0xF7),   # X1 off: I100
        (0x00, 2120, 0xFF, 0x92),
        (0x04, 2140, 0xFF, 0x92),         # X2: M8050 holds I001 off ...
        (0x04, 2160, 0xFF, 0x92, 0xFB),
        (0x04, 2180, 0xFF, 0x92),
        (0x00, 2200, 0xFF, 0x92),         # ... and drops its request
        (0x08, 2220, 0xFF, 0x92),         # X3: no EI, interrupts disabled ...
        (0x08, 2240, 0xFF, 0x92, 0xFB),
        (0x08, 2260, 0xFF, 0x92),
        (0x08, 2280, 0xFF, 0x92, 0xFB),   # (FX keeps one request)
        (0x08, 2300, 0xFF, 0x92),
        (0x00, 2320, 0xFF, 0x93),         # ... the kept one runs at EI
    ], {"PLC_X_INVERT": "0x01", "PLC_INT0_X": "0", "PLC_INT1_X": "1"}),
    "fx_interrupts_shared": ("interrupts_shared", [(0x00, 1000, 0x07, 0x07)]),
    # Scenario with a third entry: built for that chip (or board map lines).
    "words_in_external_ram": ("many_words", [
        (0x00, 60, 0x03, 0x01),    # the values read back from external RAM
        (0x01, 120, 0x03, 0x03),   # DADD on D198 (each scan sets it to 99000 first)
    ], "STC12C5A60S2"),
    "edges_toggle": ("toggle", [
        (0x00, 20, 0x03, 0x00),
        (0x01, 40, 0x03, 0x01),    # X0 press toggles Y0 on
        (0x01, 60, 0x03, 0x01),    # held: no further toggle
        (0x00, 80, 0x03, 0x01),
        (0x01, 100, 0x03, 0x00),   # second press toggles off
        (0x02, 120, 0x03, 0x02),   # X1 rising sets Y1
        (0x06, 140, 0x03, 0x02),   # X2 on: nothing yet
        (0x02, 160, 0x03, 0x00),   # X2 falling resets Y1
    ]),
    # The applied-instruction groups: each output of these examples is one
    # result checked against the FX semantics (see the .il files).
    "fx_flow": ("flow", [
        (0x00, 20, 0xF3, 0x02),    # nested FOR/NEXT: 4 x 3 + 1 = 13
        (0x01, 40, 0xF3, 0x03),    # X0: CALL P1 calls P2: 11
        (0x00, 60, 0xF3, 0x02),
        (0x02, 80, 0xF3, 0x12),    # X1 rising: CALLP P3 once
        (0x00, 100, 0xF3, 0x12),
        (0x02, 120, 0xF3, 0x22),   # and once more
        (0x03, 140, 0xF3, 0x23),   # held: no further call
    ]),
    "fx_transfer": ("transfer", [(0x00, 30, 0xFF, 0xFF)]),
    "fx_shift": ("shift", [(0x00, 30, 0xFF, 0xFF)]),
    "fx_data": ("data", [(0x00, 30, 0xFF, 0xFF)]),
    "fx_display": ("display", [(0x00, 30, 0xFF, 0x3F)]),
    "fx_handy": ("handy", [(0x00, 100, 0xFF, 0x0F)]),
    # Bit runs longer than 32 bits; the handy instructions that act when
    # their rung drops (see the .il files).
    "fx_shift_long": ("shift_long", [
        (0x01, 20, 0x3F, 0x23),    # first scan: SFTL/SFTR of 100 bits, SFTR n2 = n1
        (0x03, 40, 0x3F, 0x27),    # X1 rising: SFTLP takes X0 into M300
        (0x03, 60, 0x3F, 0x27),    # held: no further shift
        (0x00, 80, 0x3F, 0x27),
        (0x02, 100, 0x3F, 0x33),   # X0 off in, M300 on to M301
        (0x00, 120, 0x3F, 0x33),
        (0x02, 140, 0x3F, 0x2B),   # and on to M302
    ], NO_SERIAL),
    "fx_transfer_groups": ("transfer_groups", [
        (0x3C, 30, 0x3F, 0x3F),    # X0-X3 = 12, X4-X7 = 3
        (0x00, 60, 0x3F, 0x37),    # inputs off: D10, D11 follow, the rest stays
    ]),
    "fx_handy_long": ("handy_long", [(0x00, 200, 0x0F, 0x0F)], {"PLC_CHIP": "STC12C5A60S2", **NO_SERIAL}),
    "fx_handy_drum": ("handy_drum", [
        (0x02, 20, 0x3F, 0x21),    # X1: step 0, counters at 0
        (0x03, 40, 0x3F, 0x02),    # one count reaches D300: step 1
        (0x02, 60, 0x3F, 0x02),
        (0x03, 80, 0x3F, 0x02),    # one of D301's two
        (0x02, 100, 0x3F, 0x02),
        (0x03, 120, 0x3F, 0x04),   # two: step 2
        (0x02, 140, 0x3F, 0x04),
        (0x03, 160, 0x3F, 0x08),   # step 3
        (0x02, 180, 0x3F, 0x08),
        (0x03, 200, 0x3F, 0x31),   # past the last: step 0 again, M8029
        (0x02, 220, 0x3F, 0x31),
        (0x03, 240, 0x3F, 0x12),   # step 1
        (0x00, 260, 0x3F, 0x30),   # X1 off: outputs off, counters cleared
        (0x02, 280, 0x3F, 0x31),   # on again: from step 0
    ]),
    "fx_handy_rotary": ("handy_rotary", [
        (0x08, 20, 0x3F, 0x01),    # at 0: item 2 is 3 forward of window 5, fast
        (0x09, 40, 0x3F, 0x02),    # A rises, B off: 1, two to go, slow
        (0x08, 60, 0x3F, 0x02),
        (0x09, 80, 0x3F, 0x02),    # 2
        (0x08, 100, 0x3F, 0x02),
        (0x09, 120, 0x3F, 0x24),   # 3: there, stop
        (0x08, 140, 0x3F, 0x24),
        (0x09, 160, 0x3F, 0x08),   # 4: one past, reverse slow
        (0x0A, 180, 0x3F, 0x08),   # B on
        (0x0B, 200, 0x3F, 0x24),   # A rises with B on: back to 3
        (0x0C, 220, 0x3F, 0x01),   # zero point: 0
        (0x00, 240, 0x3F, 0x00),   # rung off: all off
        (0x18, 260, 0x3F, 0x10),   # item 8: 3 back of 7 forward, reverse fast
    ]),
    "fx_handy_timers": ("handy_timers", [
        (0x01, 200, 0x0F, 0x05),   # X0 on: off delay and rise one shot
        (0x01, 700, 0x0F, 0x09),   # 0.5 s on: the one shot ends, on delay on
        (0x00, 900, 0x0F, 0x0B),   # X0 off: drop one shot; off delay and on delay hold
        (0x00, 1300, 0x0F, 0x00),  # 0.5 s later: all off
        (0x01, 1500, 0x0F, 0x05),
        (0x00, 1700, 0x0F, 0x03),  # off after 0.2 s: the rise one shot ends early, no on delay
        (0x00, 2300, 0x0F, 0x00),
        (0x02, 2500, 0xF0, 0x20),  # X1: flashing, D+2 first
        (0x02, 2950, 0xF0, 0x10),  # then D+1
        (0x02, 3400, 0xF0, 0x20),  # then D+2 again
        (0x04, 4700, 0xC0, 0xC0),  # X2 held 1.3 s: one second taught
        (0x00, 4900, 0xC0, 0x40),  # released: D311 0, D310 kept
    ]),
    "fx_time": ("time", [
        (0x00, 30, 0xFF, 0x0F),
        (0x01, 500, 0xFF, 0x0F),   # HOUR: not yet a second
        (0x01, 1200, 0xFF, 0x1F),  # 3600 s: an hour, Y4
    ]),
    "fx_float": ("float", [(0x00, 100, 0xFF, 0xFF)], "GENERIC_8052_64K"),   # more than 8 KB with the serial service
    "fx_annunciator": ("annunciator", [
        (0x01, 300, 0x03, 0x00),   # X0 on 0.3 s: not yet
        (0x00, 400, 0x03, 0x00),   # off: the time restarts
        (0x01, 750, 0x03, 0x00),   # on again 0.35 s (0.65 s in all): not yet
        (0x01, 1000, 0x03, 0x01),  # 0.6 s on: S900
        (0x00, 1100, 0x03, 0x01),  # stays on with X0 off
        (0x02, 1500, 0x03, 0x03),  # X1 0.4 s: S901
        (0x06, 1600, 0x03, 0x02),  # X2 press: the lowest, S900, off
        (0x06, 1700, 0x03, 0x02),  # held: nothing more
        (0x00, 1800, 0x03, 0x02),
        (0x04, 1900, 0x03, 0x00),  # next press: S901 off
        (0x09, 2500, 0x1F, 0x15),  # X3: M8049 on; S900 on: M8048, D8049 = 900
        (0x0A, 3000, 0x1F, 0x17),  # S901 on too: the lowest is still 900
        (0x0C, 3100, 0x1F, 0x0E),  # ANR: S900 off, D8049 = 901
        (0x00, 3200, 0x07, 0x02),  # M8049 off: M8048 off
    ]),
    "fx_errors": ("errors", [
        (0x00, 30, 0x1F, 0x1C),    # no error yet; DIV K100 K7 runs
        (0x01, 60, 0x1F, 0x1F),    # X0: DIV and DDIV by zero, destinations kept
        (0x00, 90, 0x1F, 0x1F),    # M8067 and D8067 stay until the next start
    ]),
    "fx_pid": ("pid", [
        (0x5A, 550, 0xFF, 0x06),   # measured 90: one more each 100 ms sample
        (0x5A, 1050, 0xFF, 0x0B),
        (0x64, 1500, 0xFF, 0x01),  # measured 100: the proportional step takes 10 off
        (0x64, 2000, 0xFF, 0x01),  # no error left: the output stays
    ], NO_SERIAL),   # PID (98 bytes of stack) and the UART interrupt (12) do not fit beside the service's RAM
}


def many_bits():
    """More bits than the bit-addressable RAM holds: a chain of 150 M through
    which X0 reaches Y0, SET/RST of M200, and 120 edge contacts."""
    lines = ["LD X0", "OUT M0"]
    for n in range(150):
        lines += [f"LD M{n}", f"OUT M{n + 1}"]
    lines += ["LD M150", "OUT Y0", "LD X1", "SET M200", "LD X2", "RST M200", "LD M200", "OUT Y1"]
    for n in range(120):
        lines += ["LDP X3", f"SET M{300 + n}"]
    lines += ["LD X4", "RST M419", "LD M419", "OUT Y2", "END"]
    return "\n".join(lines)


def many_words():
    """More data registers than internal RAM holds: 100 32-bit values.
    Y0: three of them right; Y1: DADD on the last while X0 is on."""
    lines = ["LD M8000"] + [f"DMOV K{n * 1000} D{2 * n}" for n in range(100)]
    lines += ["LDD= D198 K99000", "ANDD= D0 K0", "ANDD= D100 K50000", "OUT Y0",
              "LD X0", "DADD D198 K1 D198", "LDD= D198 K99001", "OUT Y1", "END"]
    return "\n".join(lines)


# Programs made here rather than kept in examples/.
GENERATED = {"many_bits": many_bits, "many_words": many_words}


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def header_for(board, work):
    """The runtime header, or a copy of it in work for another chip (a
    name) or with other board map lines (a dict of defines)."""
    header = os.path.join(REPO, "runtime", "PLC_S1.H")
    if not board:
        return header
    with open(header, encoding="utf-8") as f:
        text = f.read()
    for name, value in (board if isinstance(board, dict) else {"PLC_CHIP": board}).items():
        # Commented-out lines of the board map count too.
        text, n = re.subn(r"^(?:/\* )?#define (" + name + r") +\w+(?: \*/)?", rf"#define \g<1> {value}", text,
                          count=1, flags=re.MULTILINE)
        if n != 1:
            fail(f"the runtime header's board map has no {name}")
    copy = os.path.join(work, "PLC_S1.H")
    with open(copy, "w", encoding="utf-8") as f:
        f.write(text)
    return copy


def build(vorel, compiler_dir, example, work, board=None, folder="examples"):
    """Assembles the .il in folder (checking its committed .pmw) or the generated program,
    builds it; returns the HEX path."""
    if example in GENERATED:
        image = vorel_asm.assemble(vorel, GENERATED[example](), work, example)
    else:
        il = os.path.join(REPO, folder, example + ".il")
        with open(il, encoding="utf-8") as f:
            image = vorel_asm.assemble(vorel, f.read(), work, example)
        with open(os.path.join(REPO, folder, example + ".pmw"), "rb") as f:
            if f.read() != image:
                fail(f"{folder}/{example}.pmw is stale: run {folder}/make.sh")
    program = os.path.join(work, example + ".pmw")
    with open(program, "wb") as f:
        f.write(image)
    run = subprocess.run([vorel, "build", program,
                          "--compiler-dir", os.path.join(compiler_dir, ""),
                          "--header", header_for(board, work)],
                         capture_output=True, text=True, timeout=BUILD_TIMEOUT_S)
    hex_path = os.path.join(work, example + ".HEX")
    if run.returncode != 0 or not os.path.isfile(hex_path):
        fail(f"vorel build failed ({run.returncode}):\n{run.stdout}{run.stderr}")
    # s51 loads nothing from a name ending in upper-case ".HEX".
    lower = os.path.join(work, example.lower() + ".hex")
    shutil.copyfile(hex_path, lower)
    return lower


def simulate(hex_path, steps, work):
    """Runs s51 through all steps; returns the P2 value read after each."""
    commands = [f'file "{hex_path}"']
    for inputs, until_ms, _, _, *port3 in steps:
        ticks = until_ms * XTAL_HZ // 1000
        # 0x000B is the timer-0 vector, reached every millisecond.
        commands += [f"set hardware port[3] 0x{(port3 or [0xFF])[0]:02x}",
                     f"set hardware port[1] 0x{inputs:02x}",
                     f"break 0x000b if sim_ticks>{ticks}", "run", "delete", "info hw port[2]"]
    commands.append("quit")
    script = os.path.join(work, "commands.txt")
    with open(script, "w") as f:
        f.write("\n".join(commands) + "\n")
    try:
        run = subprocess.run(["s51", "-t", "8052", "-X", f"{XTAL_HZ}", "-C", script],
                             stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             timeout=S51_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        fail(f"s51 did not finish within {S51_TIMEOUT_S} s (program stuck?)")
    # s51's exit status is always 0: judge its output.
    output = run.stdout + run.stderr
    if "Breakpoint" not in output:
        fail(f"s51 never reached a breakpoint:\n{output[-2000:]}")
    values = [int(v, 16) for v in re.findall(r"^P2\s+[01]{8}\s+0x([0-9a-fA-F]{2})", output, re.MULTILINE)]
    if len(values) != len(steps):
        fail(f"expected {len(steps)} readings of P2, s51 printed {len(values)}:\n{output[-2000:]}")
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--compiler-dir", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    example, steps, *board = SCENARIOS[args.scenario]
    with tempfile.TemporaryDirectory(prefix=f"ladder-{args.scenario}-") as work:
        values = simulate(build(args.vorel, args.compiler_dir, example, work, *board), steps, work)
    judge(args.scenario, steps, values)


def judge(name, steps, values):
    """Prints every step whose outputs are wrong and fails, or says all is well."""
    wrong = [(n, s, v) for n, (s, v) in enumerate(zip(steps, values))
             if v & s[2] != s[3]]
    for n, (inputs, until_ms, mask, expect, *_), value in wrong:
        print(f"step {n}: X=0x{inputs:02X} at {until_ms} ms: Y&0x{mask:02X} = "
              f"0x{value & mask:02X}, expected 0x{expect:02X}")
    if wrong:
        fail(f"{len(wrong)} of {len(steps)} steps wrong")
    print(f"{name}: {len(steps)} steps OK")


if __name__ == "__main__":
    main()
