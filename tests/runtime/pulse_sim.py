#!/usr/bin/env python3
"""PWM, PLSY and SPD of examples/pulse.il and examples/speed.il in the s51
simulator: the pin of each pulse output is watched (every write to its bit
stops the simulator, which then reports the tick count), so the high times
and periods are measured in machine cycles; SPD gets its pulses on the
counter pin from the script.

    pulse_sim.py --vorel PATH --compiler-dir DIR {pulse,speed}
"""

import argparse
import re
import statistics
import subprocess
import sys
import tempfile

import ladder_sim

XTAL_HZ = ladder_sim.XTAL_HZ
CLOCKS_PER_CYCLE = 12
CYCLES_PER_MS = XTAL_HZ / CLOCKS_PER_CYCLE / 1000
# An edge may come late by the instruction the interrupt waits for and the
# runtime's short stretches with interrupts off; the timer's schedule does
# not drift, so the mean period is exact.
EDGE_JITTER = 12
Y0_PIN, Y1_PIN = 0xA0, 0xA1    # P2.0, P2.1 by the board map's outputs
PHASE_END = 7777777             # printed between the phases


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def run_s51(hex_path, commands, work, xtal=XTAL_HZ):
    script = f"{work}/commands.txt"
    with open(script, "w") as f:
        f.write("\n".join([f'file "{hex_path}"'] + commands + ["quit"]) + "\n")
    try:
        run = subprocess.run(["s51", "-t", "8052", "-X", str(xtal), "-C", script],
                             stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             timeout=ladder_sim.S51_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        fail(f"s51 did not finish within {ladder_sim.S51_TIMEOUT_S} s")
    return run.stdout + run.stderr


def until(ms, xtal=XTAL_HZ):
    """Runs to the first 1 ms tick after ms (0x000B: timer 0's vector)."""
    return [f"break 0x000b if sim_ticks>{ms * xtal // 1000}"]


def watch_phases(hex_path, phases, work, xtal=XTAL_HZ):
    """phases: (port 1 value, until ms, stops).  Each stop (a write to a
    watched pin, or the tick after the phase's end) reports the machine
    cycle and P2.  Returns per phase the list of (cycle, P2)."""
    commands = []
    for inputs, end_ms, stops in phases:
        commands += [f"set hardware port[1] 0x{inputs:02x}", f"break bits w 0x{Y0_PIN:02x}",
                     f"break bits w 0x{Y1_PIN:02x}"] + until(end_ms, xtal)
        commands += ["run", "expression sim_ticks", "expression sfr[0xa0]"] * stops
        commands += ["delete", f"expression {PHASE_END}"]
    output = run_s51(hex_path, commands, work, xtal)
    phases_out = []
    for chunk in output.split(f"expression {PHASE_END}")[:len(phases)]:
        samples = re.findall(r"^expression sim_ticks\n(\d+)\nexpression sfr\[0xa0\]\n(\d+)", chunk, re.M)
        phases_out.append([(int(t) / CLOCKS_PER_CYCLE, int(p)) for t, p in samples])
    if len(phases_out) != len(phases) or not all(phases_out):
        fail(f"s51 reported no samples for some phase:\n{output[-2000:]}")
    return phases_out


def edges(samples, bit, start_level):
    """Rising and falling edge cycles of one P2 bit in the samples."""
    rising, falling, level = [], [], start_level
    for cycle, p2 in samples:
        now = p2 >> bit & 1
        if now != level:
            (rising if now else falling).append(cycle)
            level = now
    return rising, falling


def check_wave(name, samples, bit, start_level, high, period, count=None, least=3):
    """The pulses on one bit: each period and high time within the jitter,
    the mean period exact to a cycle; count rising edges if given."""
    rising, falling = edges(samples, bit, start_level)
    if count is not None and len(rising) != count:
        fail(f"{name}: {len(rising)} pulses, expected {count}")
    falling = [f for f in falling if f > rising[0]]
    periods = [b - a for a, b in zip(rising[1:], rising[2:])]   # the first starts at the scan
    highs = [f - r for r, f in zip(rising[1:], falling[1:])]
    if len(periods) < least:
        fail(f"{name}: only {len(rising)} pulses seen")
    for what, values, want in (("period", periods, period), ("high time", highs, high)):
        worst = max(values, key=lambda v: abs(v - want))
        if abs(worst - want) > EDGE_JITTER:
            fail(f"{name}: a {what} of {worst:.0f} cycles, expected {want} +- {EDGE_JITTER}")
    mean = (rising[-1] - rising[1]) / (len(rising) - 2)
    if abs(mean - period) > 1:
        fail(f"{name}: mean period {mean:.1f} cycles, expected {period}")
    print(f"{name}: {len(rising)} pulses, period {min(periods):.0f}-{max(periods):.0f} (mean {mean:.1f}), "
          f"high {min(highs):.0f}-{max(highs):.0f} cycles")
    return rising, falling


def pulse(hex_path, work):
    ms = CYCLES_PER_MS
    pwm_high = int(3 * ms)             # 3 ms and 10 ms in whole machine cycles
    pwm_period = int(10 * ms)
    long_high, long_period = int(426 * ms), int(1000 * ms)   # beyond the 16-bit timer
    plsy_period = int(1000 * ms / 500)  # 500 Hz
    phases = [
        (0x02, 65, 40),   # X1: PWM
        (0x00, 85, 10),   # X1 off: Y0 off
        (0x04, 140, 100), # X2: PLSY 20 pulses, then M8029
        (0x00, 150, 10),  # X2 off: M8029 off
        (0x04, 200, 100), # X2 again: 20 more, D8142 = 40
        (0x08, 210, 10),  # X2 off, X3: D10 = 5000
        (0x0C, 240, 10),  # X2: 5000 Hz, above what the timer makes: refused
        (0x12, 3600, 40),  # X1 and X4: PWM 426 ms in 1000 ms
        (0x04, 3615, 60),  # X2: PLSY again
        (0x24, 3640, 30),  # X5: M8146 stops it (at the next scan)
    ]
    seen = watch_phases(hex_path, phases, work)
    check_wave("PWM 3 ms in 10 ms on Y0", seen[0], 0, 0, pwm_high, pwm_period)
    if seen[1][-1][1] & 1 or len(edges(seen[1], 0, seen[0][-1][1] & 1)[0]):
        fail("PWM: Y0 is not off, or pulses on, after X1 went off")
    if edges(seen[0], 1, 0)[0]:
        fail("PLSY: pulses on Y1 before X2")
    for n, phase in ((2, seen[2]), (4, seen[4])):
        check_wave(f"PLSY 500 Hz x 20 on Y1 (phase {n})", phase, 1, 0, plsy_period // 2, plsy_period, count=20)
        if not phase[-1][1] & 0x04:
            fail(f"PLSY: M8029 (Y2) off after the 20 pulses (phase {n})")
    if seen[3][-1][1] & 0x04:
        fail("PLSY: M8029 (Y2) still on after X2 went off")
    if not seen[4][-1][1] & 0x08:
        fail("PLSY: D8142/D8143 is not 40 after two runs of 20 (Y3 off)")
    if seen[4][-1][1] & 0x10:
        fail("PLSY: an operation error (Y4) before the frequency was out of range")
    if edges(seen[6], 1, 0)[0] or not seen[6][-1][1] & 0x10:
        fail("PLSY at 5000 Hz: pulses were given, or no operation error (M8067 on Y4)")
    check_wave("PWM 426 ms in 1000 ms on Y0", seen[7], 0, 0, long_high, long_period, least=2)
    stop_scan = seen[9][0][0] + 2 * CYCLES_PER_MS       # the stop comes with the next scan
    late = [c for c in sum(edges(seen[9], 1, seen[8][-1][1] >> 1 & 1), []) if c > stop_scan]
    if not edges(seen[8], 1, 0)[0] or late or seen[9][-1][1] & 0x02:
        fail("PLSY: pulses did not run before M8146, or did not stop with it")
    print("pulse: OK")


def pulse_12mhz(vorel, compiler_dir, work):
    """At 12 MHz, 426 ms are 13 steps of 32768 cycles and 16 more: a step
    shorter than the interrupt takes to reload the timer must not come."""
    xtal = 12000000
    hex_path = ladder_sim.build(vorel, compiler_dir, "pulse", work, board={"PLC_XTAL_HZ": f"{xtal}UL", **ladder_sim.NO_SERIAL})
    seen = watch_phases(hex_path, [(0x12, 3600, 40)], work, xtal)
    check_wave("PWM 426 ms in 1000 ms at 12 MHz", seen[0], 0, 0, 426000, 1000000, least=2)


def pulse_inverted(vorel, compiler_dir, work):
    """Outputs on when their pin is low: PWM's on phase is the low one."""
    hex_path = ladder_sim.build(vorel, compiler_dir, "pulse", work, board={"PLC_Y_INVERT": "0xFF", **ladder_sim.NO_SERIAL})
    seen = watch_phases(hex_path, [(0x02, 45, 40), (0x00, 55, 10)], work)
    flipped = [[(c, p ^ 0xFF) for c, p in phase] for phase in seen]
    check_wave("PWM on an inverted Y0", flipped[0], 0, 0, int(3 * CYCLES_PER_MS), int(10 * CYCLES_PER_MS))
    if flipped[1][-1][1] & 1:
        fail("PWM on an inverted Y0: the pin is not high (off) after X1 went off")


def speed(hex_path, work):
    """500 pulses a second (1 ms low, 1 ms high) on T1 (P3.5 = X15); SPD
    K100 shows 50 a window on Y0-Y7."""
    commands = []
    for ms in range(10, 330, 2):
        commands += ["set hardware port[3] 0xdf"] + until(ms) + ["run", "delete"]
        commands += ["set hardware port[3] 0xff"] + until(ms + 1) + ["run", "delete"]
    commands += ["expression sfr[0xa0]"]
    output = run_s51(hex_path, commands, work)
    shown = re.findall(r"^expression sfr\[0xa0\]\n(\d+)", output, re.M)
    if not shown:
        fail(f"s51 did not report P2:\n{output[-2000:]}")
    # A window closes at the first scan after its 100 ms: one pulse more or less.
    if abs(int(shown[0]) - 50) > 1:
        fail(f"SPD: {shown[0]} pulses in the last 100 ms window, expected 50")
    print(f"speed: SPD counted {shown[0]} pulses in 100 ms at 500 Hz: OK")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorel", required=True)
    parser.add_argument("--compiler-dir", required=True)
    parser.add_argument("example", choices=["pulse", "speed"])
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix=f"pulse-{args.example}-") as work:
        # PWM, PLSY and SPD take both timers the serial line could have.
        hex_path = ladder_sim.build(args.vorel, args.compiler_dir, args.example, work, board=ladder_sim.NO_SERIAL)
        {"pulse": pulse, "speed": speed}[args.example](hex_path, work)
        if args.example == "pulse":
            pulse_inverted(args.vorel, args.compiler_dir, work)
            pulse_12mhz(args.vorel, args.compiler_dir, work)


if __name__ == "__main__":
    main()
