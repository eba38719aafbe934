#!/usr/bin/env python3
"""What the FX programming-port service costs on the 8051, measured in s51
(8052 at 11.0592 MHz) on programs built with `vorel build`:

* image bytes, internal RAM and machine cycles per scan of each program with
  PLC_SERIAL FX and with PLC_SERIAL NONE (no byte arriving: the idle cost);
* a read of 32 bytes (D0-D15): machine cycles from the UART interrupt of the
  frame's last character to the end of the scan that answers it (the answer's
  STX is then on its way), in scans of that program, and the time the frame
  is carried out.

    bench/runtime/serial_cost.py [--vorel PATH] [--compiler-dir DIR]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

import measure
import programs

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "runtime"))
from fx_link_sim import frame, with_parity  # noqa: E402

UART_VECTOR = 0x0023
# D0-D15 in use, and the bench's basic rungs around them.
READ_PROGRAM = ["LD M8000"] + [f"MOV K{n} D{n}" for n in range(16)] + programs.rung_program(programs.BASIC, 20)


def header(work, mode):
    with open(os.path.join(REPO, "runtime", "PLC_S1.H"), encoding="utf-8") as f:
        text = f.read()
    text, n = re.subn(r"^#define PLC_SERIAL +\w+", f"#define PLC_SERIAL         {mode}", text, count=1, flags=re.M)
    if n != 1:
        raise SystemExit("serial_cost: the board map has no PLC_SERIAL line")
    text = re.sub(r"^(#define PLC_CHIP +)\w+", r"\g<1>GENERIC_8052_64K", text, count=1, flags=re.M)
    path = os.path.join(work, f"{mode}.H")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def stops(hex_path, commands, work, uart_input):
    """s51 with the UART reading uart_input; (address, clocks) of each `state`."""
    lower = os.path.join(work, "image.hex")
    shutil.copyfile(hex_path, lower)
    script = os.path.join(work, "s51.txt")
    with open(script, "w") as f:
        f.write("\n".join([f'file "{lower}"', "set memory uart_0_cfg 1 1"] + commands + ["quit"]) + "\n")
    run = subprocess.run(["s51", "-t", "8052", "-X", str(measure.XTAL_HZ), "-S",
                          f"in={uart_input},out={os.path.join(work, 'uart_out')}", "-C", script],
                         stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace",
                         timeout=measure.S51_TIMEOUT_S)
    found, at = [], None
    for line in (run.stdout + run.stderr).splitlines():
        stop = re.match(r"Stop at 0x([0-9a-fA-F]+):", line)
        total = re.match(r"Total time since last reset=.*\((\d+) clks\)", line)
        if stop:
            at = int(stop.group(1), 16)
        elif total:
            found.append((at, int(total.group(1)) / measure.CLOCKS_PER_CYCLE))
    return found


def answer_time(build, work):
    """(cycles from the frame's last character to the end of the scan that
    answers it, that scan's length, cycles carrying out the frame)."""
    uart_input = os.path.join(work, "request")
    with open(uart_input, "wb") as f:
        f.write(bytes(with_parity(b) for b in frame("0100020")))
    serve = measure.symbol_address(build.map_text, "plc_fx_serve")
    scan = measure.symbol_address(build.map_text, "plc_program")
    commands = [f"break 0x{UART_VECTOR:04x}", f"break 0x{scan:04x}", f"break 0x{serve:04x}"] + ["run", "state"] * 60
    seen = stops(build.hex_path, commands, work, uart_input)
    at_serve = next(k for k, (a, _) in enumerate(seen) if a == serve)
    last_char = max(k for k, (a, _) in enumerate(seen[:at_serve]) if a == UART_VECTOR)
    scan_starts = [t for a, t in seen if a == scan]
    after = next(t for t in scan_starts if t > seen[at_serve][1])
    before = max(t for t in scan_starts if t < seen[at_serve][1])
    return after - seen[last_char][1], after - before, after - seen[at_serve][1]


def cost_table(args, work, wrapper, headers, read_name):
    """Builds the bench's programs with each board map of `headers` (PLC_SERIAL
    NONE and one service), prints what the service adds to the image, the RAM
    and the idle scan, and returns the builds by (program, PLC_SERIAL)."""
    plan = [("empty", [programs.END]), ("basic", programs.rung_program(programs.BASIC, 50)),
            ("timers", programs.rung_program(programs.TIMERS_COUNTERS, 20)), (read_name, READ_PROGRAM)]
    tool = os.path.basename(sys.argv[0]).removesuffix(".py")
    service = next(mode for mode in headers if mode != "NONE")
    short = {"MODBUS": "MB"}.get(service, service)
    print(f"s51: 8052 at {measure.XTAL_HZ} Hz; machine cycles; scans: mean of 5 after the first, no byte arriving")
    print(f"{'program':<10}{'image B':>9}{'+' + short:>6}{'iRAM':>6}{'+' + short:>5}{'stack':>7}{short:>5}"
          f"{'scan cyc':>10}{short:>10}{'idle':>7}")
    built = {}
    for name, lines in plan:
        row = {}
        for mode, path in headers.items():
            folder = os.path.join(work, f"{name}-{mode}")
            result = measure.build(args.vorel, os.path.join(args.compiler_dir, ""), path, lines, folder, wrapper)
            if result.error:
                raise SystemExit(f"{tool}: {name} with PLC_SERIAL {mode}: {result.error}")
            address = measure.symbol_address(result.map_text, "plc_program")
            scans = measure.scan_cycles(result.hex_path, address, 5, folder)
            if isinstance(scans, str):
                raise SystemExit(f"{tool}: {name}: {scans}")
            row[mode] = (measure.image_bytes(result.hex_path), measure.ram_used(result.mem_text),
                         statistics.mean(scans.cycles))
            built[name, mode] = result
        (b0, r0, c0), (b1, r1, c1) = row["NONE"], row[service]
        print(f"{name:<10}{b0:>9}{b1 - b0:>+6}{r0.internal:>6}{r1.internal - r0.internal:>+5}{r0.stack:>7}"
              f"{r1.stack:>5}{c0:>10.0f}{c1:>10.0f}{c1 - c0:>+7.0f}")
    return built


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vorel", default=os.path.join(REPO, "build", "release", "cli", "vorel"))
    parser.add_argument("--compiler-dir", default=os.path.join(REPO, "build", "release", "standins"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="serial-cost-") as work:
        wrapper = measure.make_sdcc_wrapper(work)
        headers = {mode: header(work, mode) for mode in ("NONE", "FX")}
        built = cost_table(args, work, wrapper, headers, "read32")
        latency, scan, serve = answer_time(built["read32", "FX"], os.path.join(work, "read32-FX"))
        print(f"\nread of 32 bytes (D0-D15) in 'read32': frame's last character to the end of the scan that "
              f"answers it {latency:.0f} cycles = {latency / scan:.2f} of that scan ({scan:.0f} cycles, "
              f"{serve:.0f} of them carrying out the frame)")


if __name__ == "__main__":
    sys.exit(main())
