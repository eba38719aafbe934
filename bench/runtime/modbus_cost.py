#!/usr/bin/env python3
"""What the Modbus RTU slave costs on the 8051, measured in s51 (8052 at
11.0592 MHz) on programs built with `vorel build`:

* image bytes, internal RAM and machine cycles per scan of each program with
  PLC_SERIAL MODBUS and with PLC_SERIAL NONE (no byte arriving: the idle
  cost, the tick's silence count included);
* the reply time of a read of 16 registers (D0-D15) at 9600 baud on that
  8052 and at 115200 baud on a 1T chip at the same crystal: from the UART
  interrupt of the request's last character to the end of the scan that
  starts the reply, in cycles, milliseconds and scans of that program, and
  the cycles carrying it out.

    bench/runtime/modbus_cost.py [--vorel PATH] [--compiler-dir DIR]
"""

import argparse
import os
import re
import sys
import tempfile

import measure
import serial_cost

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "runtime"))
from test_modbus import rtu  # noqa: E402

READ_PROGRAM = serial_cost.READ_PROGRAM
READ_D0_D15 = rtu([1, 3, 0, 0, 0, 16])


# 115200 baud is too fast for a 12T 8052 at 11.0592 MHz (the build refuses
# it): it is measured on a 1T chip, which s51 plays as a 12T 8051 clocked 12
# times as fast, so that one s51 machine cycle is one of the chip's clocks.
FAST_CHIP = "STC12C5A60S2"
ONE_T_SIM_XTAL = measure.XTAL_HZ * 12


def header(work, mode, baud=9600):
    path = serial_cost.header(work, mode)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if mode == "MODBUS" and baud != 9600:
        text = re.sub(r"^(#define PLC_CHIP +)\w+", rf"\g<1>{FAST_CHIP}", text, count=1, flags=re.M)
        text, n = re.subn(r"^(#define PLC_MODBUS_BAUD +)\d+", rf"\g<1>{baud}", text, count=1, flags=re.M)
        if n != 1:
            raise SystemExit("modbus_cost: the board map has no PLC_MODBUS_BAUD line")
    path = os.path.join(work, f"{mode}-{baud}.H")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def reply_time(build, work):
    """(cycles from the request's last character to the end of the scan that
    starts the reply, that scan's length, cycles carrying the request out,
    scans begun between the last character and the one that replies)."""
    uart_input = os.path.join(work, "request")
    with open(uart_input, "wb") as f:
        f.write(READ_D0_D15)
    serve = measure.symbol_address(build.map_text, "plc_mb_serve")
    scan = measure.symbol_address(build.map_text, "plc_program")
    commands = [f"break 0x{serial_cost.UART_VECTOR:04x}", f"break 0x{scan:04x}", f"break 0x{serve:04x}"]
    seen = serial_cost.stops(build.hex_path, commands + ["run", "state"] * 400, work, uart_input)
    at_serve = next(k for k, (a, _) in enumerate(seen) if a == serve)
    last_char = max(k for k, (a, _) in enumerate(seen[:at_serve]) if a == serial_cost.UART_VECTOR)
    scan_starts = [t for a, t in seen if a == scan]
    after = next(t for t in scan_starts if t > seen[at_serve][1])
    before = max(t for t in scan_starts if t < seen[at_serve][1])
    waited = sum(1 for t in scan_starts if seen[last_char][1] < t < seen[at_serve][1])
    return after - seen[last_char][1], after - before, after - seen[at_serve][1], waited


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vorel", default=os.path.join(REPO, "build", "release", "cli", "vorel"))
    parser.add_argument("--compiler-dir", default=os.path.join(REPO, "build", "release", "standins"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="modbus-cost-") as work:
        wrapper = measure.make_sdcc_wrapper(work)
        headers = {mode: header(work, mode) for mode in ("NONE", "MODBUS")}
        built = serial_cost.cost_table(args, work, wrapper, headers, "read16")
        print("\nread of 16 registers (D0-D15) in 'read16': request's last character to the end of the scan "
              "that starts the reply")
        for baud in (9600, 115200):
            if baud == 9600:
                result = built["read16", "MODBUS"]
            else:
                folder = os.path.join(work, f"read16-{baud}")
                result = measure.build(args.vorel, os.path.join(args.compiler_dir, ""),
                                       header(work, "MODBUS", baud), READ_PROGRAM, folder, wrapper)
                if result.error:
                    raise SystemExit(f"modbus_cost: read16 at {baud} baud: {result.error}")
            folder = os.path.join(work, f"reply-{baud}")
            os.makedirs(folder, exist_ok=True)
            if baud == 9600:
                latency, scan, serve, waited = reply_time(result, folder)
                chip, cycle_ms = "GENERIC_8052_64K, machine cycles", 1000.0 * measure.CLOCKS_PER_CYCLE / measure.XTAL_HZ
            else:
                measure.XTAL_HZ = ONE_T_SIM_XTAL      # serial_cost.stops runs s51 at this clock
                latency, scan, serve, waited = reply_time(result, folder)
                measure.XTAL_HZ = ONE_T_SIM_XTAL // 12
                chip, cycle_ms = f"{FAST_CHIP}, clocks", 1000.0 / measure.XTAL_HZ
            print(f"  {baud:>6} baud ({chip}): {latency:.0f} = {latency * cycle_ms:.2f} ms, {waited} scans begun in "
                  f"between (the 3.5 characters' silence); the scan that replies {scan:.0f} "
                  f"({scan * cycle_ms:.2f} ms), {serve:.0f} of them carrying out the request")


if __name__ == "__main__":
    sys.exit(main())
