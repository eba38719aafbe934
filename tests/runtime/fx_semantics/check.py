#!/usr/bin/env python3
"""Ladder programs written as a user of an FX controller would write them,
run in s51 through `vorel build`, with the outputs the FX programming manuals
give for them.  Each step: inputs X0-X7 (P1), simulated time from power-on in
ms up to which they are held, mask of Y0-Y7 (P2) checked, expected Y.

    check.py --vorel PATH --compiler-dir DIR PROGRAM
"""

import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import ladder_sim  # noqa: E402

FOLDER = os.path.relpath(HERE, ladder_sim.REPO)


def sequence_outputs(x):
    """What the rungs of sequence.il make of inputs x."""
    b = [bool(x >> n & 1) for n in range(8)]
    y = [b[0] and b[1],                                    # MPS ... AND X1
         b[0] and (b[2] or b[3]),                          # MRD, block joined by ANB
         not (b[0] and not b[1]),                          # MPP ANI X1, INV
         (b[0] and b[1] or b[2] and b[3]) and (b[4] or not b[0]),  # ORB then ANB
         b[5] and b[6],                                    # inside MC N0
         b[5] and b[7],                                    # inside MC N0 and MC N1
         not b[5] and not b[7],                            # after MCR N0 closed both
         not (b[0] and b[1]) or b[2]]                      # INV in the middle of a rung
    return sum(int(v) << n for n, v in enumerate(y))


# The FX table of SEGD: segments a-g of the digits 0-9 (7 lights a, b, c and f).
SEVEN_SEGMENTS = [0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x27, 0x7F, 0x6F]

# program: steps
PROGRAMS = {
    # Every input combination, 4 ms apart (a scan takes well under 1 ms).
    "sequence": [(x, 10 + 4 * x, 0xFF, sequence_outputs(x)) for x in range(256)],
    "edges": [
        (0x00, 20, 0xFF, 0x00),
        (0x01, 40, 0xFF, 0x01),    # LDP: on for one scan at the rise, one count
        (0x01, 60, 0xFF, 0x01),    # held: no further count
        (0x00, 80, 0xFF, 0x01),
        (0x01, 100, 0xFF, 0x02),   # next rise
        (0x02, 120, 0xFF, 0x02),   # X1 on
        (0x06, 140, 0xFF, 0x12),   # X2 rises while X1 is on: ANDP passes one scan
        (0x06, 160, 0xFF, 0x12),
        (0x02, 180, 0xFF, 0x12),
        (0x04, 200, 0xFF, 0x12),   # X2 rises with X1 off: nothing
        (0x06, 220, 0xFF, 0x12),   # X1 comes on while X2 is on: no edge of X2
        (0x08, 240, 0xFF, 0x12),   # X3 on: LDF waits for the fall
        (0x00, 260, 0xFF, 0x32),   # X3 falls
        (0x10, 280, 0xFF, 0x12),   # X4 rises: ORP
        (0x18, 300, 0xFF, 0x12),
        (0x10, 320, 0xFF, 0x32),   # X3 falls while X4 stays on
        (0x00, 340, 0xFF, 0x32),   # X4 falls: ORP does nothing
        (0x20, 360, 0xFF, 0x72),   # PLS: one scan at the rise of its rung
        (0x20, 380, 0xFF, 0x72),
        (0x00, 400, 0xFF, 0xF2),   # PLF: one scan at the fall
        (0x20, 420, 0xFF, 0xB2),
        (0x00, 440, 0xFF, 0x32),
    ],
    "holds": [
        (0x00, 20, 0x3F, 0x00),
        (0x01, 40, 0x3F, 0x03),    # X0 sets Y0 and Y1
        (0x03, 60, 0x3F, 0x22),    # X0 and X1: the instruction written later wins
        (0x02, 80, 0x3F, 0x20),
        (0x04, 100, 0x3F, 0x00),   # MC on
        (0x0C, 120, 0x3F, 0x0C),   # X3: OUT Y2, SET Y3, C0 counts 1
        (0x04, 140, 0x3F, 0x08),
        (0x0C, 160, 0x3F, 0x1C),   # C0 counts 2
        (0x08, 180, 0x3F, 0x18),   # MC off: OUT coils off; SET/RST devices and counters keep
        (0x18, 200, 0x3F, 0x18),   # MC off: RST Y3 is not run
        (0x20, 220, 0x3F, 0x08),   # RST C0
        (0x00, 240, 0x3F, 0x08),
        (0x04, 260, 0x3F, 0x08),   # MC on again: Y3 still set
        (0x14, 280, 0x3F, 0x00),   # X4 resets Y3
    ],
    # 100 ms timers advance on a 100 ms clock (accuracy: set time minus up to
    # 0.1 s); inputs change 50 ms off its ticks.
    "branches": [
        (0x00, 20, 0xFF, 0x00),
        (0x05, 40, 0xFF, 0x00),    # C0 counts 1
        (0x41, 60, 0xFF, 0x50),    # X6: C0 = 1 opens Y4's second block; Y6
        (0x05, 80, 0xFF, 0x0A),    # C0 counts 2: Y1, and Y3's two blocks are on
        (0x0B, 100, 0xFF, 0x0E),   # X0 X1 X3: T0 starts, Y2
        (0x0B, 450, 0xFF, 0x0F),   # T0 done
        (0x30, 470, 0xFF, 0x0A),   # X4 X5
        (0x10, 490, 0xFF, 0x1A),   # X4 /X5: Y4
        (0x90, 510, 0xFF, 0x9A),   # X7 rises with X4 on: Y7 toggles
        (0x90, 530, 0xFF, 0x9A),   # held: no further toggle
        (0xD0, 550, 0xFF, 0xBA),   # X6 on: Y5 (C0 > 1); no falling edge yet
        (0x90, 570, 0xFF, 0x1A),   # X6 falls: Y7 toggles back
        (0x00, 590, 0xFF, 0x0A),
    ],
    "timers": [
        (0x00, 50, 0x3F, 0x00),    # flasher off
        (0x01, 270, 0x1F, 0x00),   # X0 for 0.22 s: none done
        (0x01, 330, 0x1F, 0x12),   # T200 after 0.25 s; T1 after three 100 ms ticks (D0 = 3)
        (0x01, 450, 0x3F, 0x32),   # T0 not yet; the flasher is on from 0.3 s to 0.6 s
        (0x01, 560, 0x1F, 0x13),   # T0 after 0.5 s
        (0x01, 650, 0x3F, 0x13),   # flasher off
        (0x00, 870, 0x1F, 0x00),   # X0 off resets T0, T200 and T1
        (0x00, 1050, 0x1F, 0x00),
        (0x02, 1350, 0x0C, 0x00),  # X1 for 0.3 s: neither retentive timer done
        (0x00, 1450, 0x0C, 0x00),  # X1 off: they keep their values
        (0x02, 1530, 0x0C, 0x00),  # 0.38 s in all: T246 K400 not yet
        (0x02, 1570, 0x0C, 0x04),  # 0.42 s: T246 done
        (0x02, 1650, 0x0C, 0x0C),  # fifth 100 ms tick of T250
        (0x00, 1780, 0x0C, 0x0C),  # coil off: the contacts of retentive timers stay on
        (0x04, 1840, 0x0C, 0x00),  # RST clears them
        (0x00, 1950, 0x0C, 0x00),
    ],
    "timer_jumps": [
        (0x01, 250, 0x0D, 0x00),   # T2 jumped over from the start
        (0x00, 480, 0x0D, 0x00),   # T2 runs from 0.25 s: two ticks
        (0x01, 750, 0x0D, 0x00),   # jumped over: T2 stops where it was
        (0x00, 880, 0x0D, 0x00),   # runs again: three ticks
        (0x00, 1050, 0x0D, 0x01),  # five ticks: done
        (0x04, 1350, 0x0D, 0x01),  # MC on for 0.3 s: T3 and T251 not done
        (0x00, 1450, 0x0D, 0x01),  # MC off: T3 back to 0, T251 keeps its value
        (0x04, 1640, 0x0D, 0x09),  # T251 done after two more ticks; T3 started anew
        (0x04, 1950, 0x0D, 0x0D),  # T3 done
        (0x00, 2000, 0x0D, 0x09),  # MC off: T3 off, T251 stays on
    ],
    "counters": [
        (0x00, 20, 0x3F, 0x00),    # C2 K0 needs its first count, as K1 would
        (0x01, 40, 0x3F, 0x20),    # one count: C2 on
        (0x00, 60, 0x3F, 0x20),
        (0x01, 80, 0x3F, 0x24),    # two: C1 reaches D0
        (0x00, 100, 0x3F, 0x24),
        (0x01, 120, 0x3F, 0x27),   # three: C0 on, value 3
        (0x00, 140, 0x3F, 0x27),
        (0x01, 160, 0x3F, 0x27),   # a fourth count leaves C0 at 3
        (0x02, 180, 0x3F, 0x20),   # RST C0, C1
        (0x00, 200, 0x3F, 0x20),
        (0x04, 220, 0x3F, 0x20),   # C200 up: 1
        (0x00, 240, 0x3F, 0x20),
        (0x04, 260, 0x3F, 0x28),   # 2: on
        (0x08, 280, 0x3F, 0x28),   # M8200 on: counts down from now
        (0x0C, 300, 0x3F, 0x20),   # 1: below the set value, off
        (0x08, 320, 0x3F, 0x20),
        (0x0C, 340, 0x3F, 0x20),   # 0
        (0x08, 360, 0x3F, 0x20),
        (0x0C, 380, 0x3F, 0x30),   # -1
        (0x18, 400, 0x3F, 0x20),   # RST C200
        (0x20, 420, 0x40, 0x00),   # C201 preset to the largest value
        (0x40, 440, 0x40, 0x40),   # one count up: -2147483648
        (0x00, 460, 0x40, 0x40),
    ],
    "digits": [
        (0x25, 20, 0xFF, 0x75),    # 25 x 3
        (0x33, 40, 0xFF, 0x99),
        (0x34, 60, 0xFF, 0x02),    # 102: K2Y0 takes the lowest two digits
        (0x99, 80, 0xFF, 0x97),    # 297
        (0x1A, 100, 0xFF, 0x97),   # not BCD: operation error, D0 keeps 99
        (0x00, 120, 0xFF, 0x00),
    ],
    "compare": [
        (0x64, 20, 0xFF, 0x26),    # 100: equal; above the zone
        (0x65, 40, 0xFF, 0x16),    # 101: greater
        (0x63, 60, 0xFF, 0x46),    # 99: less
        (0xFF, 80, 0xFF, 0x1F),    # 255
        (0x3A, 100, 0xFF, 0xC3),   # 58: inside the zone
        (0x32, 120, 0xFF, 0xC3),   # 50: the lower limit is inside
        (0x3C, 140, 0xFF, 0xC3),   # 60: the upper limit is inside
        (0x3D, 160, 0xFF, 0x43),   # 61: above
        (0x31, 180, 0xFF, 0x43),   # 49: below
    ],
    # DDIV and DMUL make this scan long: one reading after a few scans.
    "word_checks": [(0x00, 80, 0xFF, 0xFF)],
    # C0 reaches 32767 after as many scans: about 3 s at this program's scan,
    # readings late enough for scans of up to 400 machine cycles.
    "counter_limit": [
        (0x01, 20, 0x07, 0x00),    # X0 rises: C1 at 1
        (0x00, 40, 0x07, 0x00),
        (0x01, 60, 0x07, 0x00),    # 2
        (0x00, 80, 0x07, 0x00),
        (0x01, 100, 0x07, 0x04),   # 3: C1 on at its set value
        (0x00, 15000, 0x07, 0x07), # C0 at 32767
        (0x00, 16000, 0x07, 0x07), # and still there
    ],
    "long_scan": [
        (0x00, 300, 0x07, 0x04),
        (0x01, 600, 0x07, 0x07),   # X0: T200 K1 done in its first scan, its value held at K1
        (0x00, 900, 0x07, 0x04),
        (0x01, 1200, 0x07, 0x07),
    ],
    "inline_edges": [
        (0x00, 20, 0xFF, 0x85),    # the compares; T1 and C2 off, their values 0
        (0x01, 250, 0xFF, 0x95),   # X0 from 20 ms: two 100 ms steps, T1 not done; the rung on past it
        (0x01, 450, 0xFF, 0x9D),   # T1 done at its third step
        (0x00, 470, 0xFF, 0x85),   # X0 off: T1 off, its value cleared
        (0x02, 490, 0xFF, 0xC5),   # X1 rises: C2 at 1
        (0x00, 510, 0xFF, 0x85),
        (0x02, 530, 0xFF, 0xE5),   # 2: C2 on
        (0x00, 550, 0xFF, 0xA5),   # and stays on
    ],
    "wide_edges": [(0x00, 20, 0xFF, 0x3F)],
    "word_edges": [
        (0x00, 20, 0xFF, 0x4F),    # the words' results; C0 at 32765, T0 off
        (0x01, 40, 0xFF, 0x4F),    # X0: 32766
        (0x00, 60, 0xFF, 0x4F),
        (0x01, 80, 0xFF, 0x5F),    # 32767: C0 on
        (0x00, 100, 0xFF, 0x5F),
        (0x01, 120, 0xFF, 0x5F),   # a further count leaves it at 32767
        (0x03, 140, 0xFF, 0x7F),   # X1: T0 K0 on, in the scan its coil came on
        (0x01, 160, 0xFF, 0x5F),   # X1 off: T0 off
    ],
    # Each phase may end up to one 100 ms tick early: readings where that
    # cannot matter.
    "traffic": [
        (0x01, 500, 0x07, 0x01),   # red for the first second
        (0x01, 1400, 0x07, 0x04),  # then green for 1 s
        (0x01, 2100, 0x07, 0x02),  # then amber for 0.5 s
        (0x01, 2800, 0x07, 0x01),  # red again
        (0x01, 3750, 0x07, 0x04),
        (0x00, 3850, 0x07, 0x00),  # switched off
    ],
    "star_delta": [
        (0x00, 50, 0x07, 0x00),
        (0x01, 100, 0x07, 0x03),   # start: main contactor and star
        (0x00, 500, 0x07, 0x03),   # holds itself
        (0x00, 1150, 0x07, 0x01),  # star off after 1 s
        (0x00, 1450, 0x07, 0x05),  # delta after the 0.3 s pause
        (0x02, 1550, 0x07, 0x00),  # stop
        (0x01, 1650, 0x07, 0x03),  # start again: star first
        (0x00, 2000, 0x07, 0x03),
    ],
    "conveyor": [
        (0x00, 20, 0xF3, 0x00),
        (0x02, 40, 0xF3, 0x00),    # bad part, belt still
        (0x06, 60, 0xF3, 0x10),    # belt step: SFTL takes X1 into M0
        (0x00, 80, 0xF3, 0x10),
        (0x04, 100, 0xF3, 0x20),   # M0 moves to M1
        (0x00, 120, 0xF3, 0x20),
        (0x04, 140, 0xF3, 0x40),
        (0x00, 160, 0xF3, 0x40),
        (0x04, 180, 0xF3, 0x81),   # at M3: the gate opens
        (0x04, 200, 0xF3, 0x81),   # held: the pulse form shifts once
        (0x00, 220, 0xF3, 0x81),
        (0x04, 240, 0xF3, 0x00),   # on to M4: the gate closes
    ] + [(0x01 if n % 2 else 0x00, 240 + 20 * n, 0xF3, 0x00) for n in range(1, 9)] + [
        (0x01, 420, 0xF3, 0x02),   # fifth part: box full
        (0x08, 440, 0xF3, 0x00),   # RST C0
    ],
    "pulses": [
        (0x00, 20, 0xFF, 0x00),
        (0x01, 40, 0x0F, 0x01),    # INCP: once per press
        (0x01, 60, 0x0F, 0x01),
        (0x00, 80, 0x0F, 0x01),
        (0x01, 100, 0x0F, 0x02),
        (0x00, 120, 0x0F, 0x02),
        (0x02, 140, 0x0F, 0x01),   # DECP: once per press
        (0x02, 160, 0x0F, 0x01),
        (0x00, 180, 0x0F, 0x01),
        (0x02, 200, 0x0F, 0x00),
        (0x00, 220, 0x0F, 0x00),
        (0x02, 240, 0x0F, 0x0F),   # -1
        (0x04, 260, 0x30, 0x10),   # ALTP: on
        (0x04, 280, 0x30, 0x10),   # held: no further toggle
        (0x00, 300, 0x30, 0x10),
        (0x04, 320, 0x30, 0x00),   # off
        (0x08, 340, 0x30, 0x20),   # ALT runs in the one scan of the PLS pulse
        (0x08, 360, 0x30, 0x20),
        (0x00, 380, 0x30, 0x20),
        (0x08, 400, 0x30, 0x00),
        (0x00, 450, 0xC0, 0x00),
        (0x10, 650, 0xC0, 0x80),   # T0 0.2 s: value 1 or 2
        (0x10, 850, 0xC0, 0xC0),   # 0.4 s: 3 or 4
        (0x10, 1150, 0xC0, 0x40),  # 0.7 s: 6 or 7
        (0x00, 1200, 0xC0, 0x00),  # X4 off: T0 back to 0
    ],
    "resets": [
        (0x00, 20, 0x1F, 0x10),    # D0 = 0
        (0x01, 450, 0x1F, 0x11),   # T0 done
        (0x03, 470, 0x1F, 0x01),   # X1 press: C0 1, D0 1
        (0x01, 490, 0x1F, 0x01),
        (0x03, 510, 0x1F, 0x03),   # C0 2: on
        (0x01, 530, 0x1F, 0x03),
        (0x03, 550, 0x1F, 0x13),   # D0 3
        (0x09, 570, 0x1F, 0x1F),   # X3 sets S10 and S11
        (0x89, 590, 0x1F, 0x00),   # M8034: all outputs off
        (0x09, 610, 0x1F, 0x1F),   # and back as they were
        (0x05, 630, 0x1F, 0x10),   # ZRST clears values and contacts of T and C, S; RST D0
        (0x01, 700, 0x1F, 0x10),   # T0 counts again from 0
        (0x01, 1000, 0x1F, 0x11),
    ],
    "clocks": [
        (0x00, 50, 0x3F, 0x08),
        (0x01, 1050, 0x00, 0x00),  # counting for a second
        (0x00, 1100, 0x3F, 0x3F),
    ],
    "products": [
        (0x23, 20, 0xFF, 0x63),    # 35 / 10 = 3; 3 x 2 = 6
        (0x99, 40, 0xFF, 0x1F),    # 153 / 10 = 15; 9 x 9 = 81, lowest four bits 1
        (0x00, 60, 0xFF, 0x00),
    ],
    "bit_sources": [
        (0x05, 20, 0xFF, 0x20),    # X2 X0: 5, Y5
        (0x03, 40, 0xFF, 0x08),    # 3: Y3
        (0x00, 60, 0xFF, 0x01),    # 0: Y0
        (0xA3, 80, 0xFF, 0x28),    # X7: D0 = bit 3 of X1 X0; X5 the highest of X3-X6 on: 2
        (0xC1, 100, 0xFF, 0x32),   # D0 = bit 1; X6: 3
    ],
    # A loop in a subroutine called inside a loop: 3 x 4, and five levels through two calls.
    "loops_in_calls": [(0x00, 30, 0xFF, 0xC3)],
    "subroutines": [
        (0x00, 20, 0x07, 0x02),    # the loop ran five times; P10 not called yet
        (0x01, 40, 0x07, 0x03),    # called: Y0 on
        (0x00, 60, 0x07, 0x03),    # no longer called: its OUT keeps Y0 as it was
        (0x02, 80, 0x07, 0x03),    # X1 press: one call
        (0x00, 100, 0x07, 0x03),
        (0x02, 120, 0x07, 0x07),   # second press
        (0x02, 140, 0x07, 0x07),   # held: no further call
    ],
    "display": [(0x00, 20, 0xFF, SEVEN_SEGMENTS[0])] + [
        step for n in range(1, 11) for step in (
            (0x01, 40 * n, 0xFF, SEVEN_SEGMENTS[n % 10]),   # press: one count (ten: back to 0)
            (0x00, 40 * n + 20, 0xFF, SEVEN_SEGMENTS[n % 10]))
    ],
}


# Programs larger than a plain 8052's 8 KB with the serial service: the chip with 64 KB.
# Without the serial service the pass writes counters as 8051 code too (with
# it they keep their C function, which word_edges holds at 32767).
BOARDS = {"word_checks": "GENERIC_8052_64K", "inline_edges": ladder_sim.NO_SERIAL,
          "counter_limit": ladder_sim.NO_SERIAL}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--compiler-dir", required=True)
    parser.add_argument("program", choices=sorted(PROGRAMS))
    args = parser.parse_args()
    steps = PROGRAMS[args.program]
    with tempfile.TemporaryDirectory(prefix=f"fx-{args.program}-") as work:
        hex_path = ladder_sim.build(args.vorel, args.compiler_dir, args.program, work, BOARDS.get(args.program),
                                    folder=FOLDER)
        ladder_sim.judge(args.program, steps, ladder_sim.simulate(hex_path, steps, work))


if __name__ == "__main__":
    main()
