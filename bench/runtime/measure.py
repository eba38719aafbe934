"""Builds one ladder program with `vorel build` and measures what it costs on
the 8051: image bytes from the HEX file, RAM from the linker's memory
summary, machine cycles per scan from the s51 simulator.

The tool chain links in a private folder and keeps neither map nor memory
summary, so builds run with a small `sdcc` wrapper first on PATH that calls
the real sdcc and copies the link's `.map` and `.mem` out.  This depends on
nothing but the tools calling `sdcc` through PATH.
"""

import os
import re
import resource
import shlex
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "runtime"))
import vorel_asm  # noqa: E402

BUILD_TIMEOUT_S = 900
S51_TIMEOUT_S = 300
XTAL_HZ = 11059200           # the board map's default crystal
CLOCKS_PER_CYCLE = 12        # s51 simulates a 12T 8051: one machine cycle is 12 clocks
INPUTS = 0x5A                # X0-X7 on P1 during the scans: a fixed mix of on and off
KEEP_ENV = "VOREL_BENCH_KEEP"


@dataclass
class Build:
    hex_path: str = ""
    error: str = ""          # why there is no image, one line
    wall_s: float = 0.0
    cpu_s: float = 0.0       # user + system time of vorel and every tool it ran
    map_text: str = ""
    mem_text: str = ""


def make_sdcc_wrapper(folder):
    """Writes folder/sdcc that runs the real sdcc, then copies any link map and
    memory summary of its working folder to $VOREL_BENCH_KEEP."""
    real = shutil.which("sdcc")
    if real is None:
        raise SystemExit("runtime_bench: sdcc not found; install the Debian package 'sdcc'")
    path = os.path.join(folder, "sdcc")
    with open(path, "w") as f:
        f.write("#!/bin/sh\n"
                f"{shlex.quote(real)} \"$@\"\n"
                "status=$?\n"
                "for f in ./*.map ./*.mem; do\n"
                f"    [ -f \"$f\" ] && cp -f \"$f\" \"${KEEP_ENV}/\"\n"
                "done\n"
                "exit $status\n")
    os.chmod(path, 0o755)
    return folder


def _first_error(output):
    """The line that names why a build failed: the first error, else the last line."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for line in lines:
        if re.search(r"\berror\b", line, re.IGNORECASE):
            return line
    return lines[-1] if lines else "no output"


def build(vorel, compiler_dir, header, lines, work, wrapper_dir):
    """Assembles the instruction list and builds it in work; returns a Build."""
    os.makedirs(work, exist_ok=True)
    program = os.path.join(work, "program.pmw")
    try:
        vorel_asm.assemble(vorel, "\n".join(lines), work, "program")
    except vorel_asm.AsmError as e:
        return Build(error=f"cannot assemble: {e}")
    keep = os.path.join(work, "link")
    shutil.rmtree(keep, ignore_errors=True)
    os.makedirs(keep)
    env = dict(os.environ, PATH=wrapper_dir + os.pathsep + os.environ.get("PATH", ""))
    env[KEEP_ENV] = keep
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    try:
        run = subprocess.run([vorel, "build", program, "--compiler-dir", compiler_dir,
                              "--header", header], env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             errors="replace", timeout=BUILD_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        return Build(error=f"build did not finish within {BUILD_TIMEOUT_S} s")
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = Build(wall_s=time.monotonic() - start,
                   cpu_s=(after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime))
    hex_path = os.path.join(work, "program.HEX")
    if run.returncode != 0 or not os.path.isfile(hex_path):
        kind = "unsupported" if "not_supported" in run.stdout else "build failed"
        result.error = f"{kind}: {_first_error(run.stdout)}"
        return result
    result.hex_path = hex_path
    for name in os.listdir(keep):
        with open(os.path.join(keep, name), encoding="ascii", errors="replace") as f:
            if name.endswith(".map"):
                result.map_text = f.read()
            elif name.endswith(".mem"):
                result.mem_text = f.read()
    return result


def image_bytes(hex_path):
    """Bytes of code and constants: the data bytes of the HEX file."""
    size = 0
    with open(hex_path, encoding="ascii") as f:
        for line in f:
            raw = bytes.fromhex(line.strip()[1:])
            if raw[3] == 0:
                size += raw[0]
    return size


@dataclass
class Ram:
    internal: int            # bytes of the 256 in use (register bank 0 included)
    external: int            # paged and plain external RAM
    stack: int               # internal bytes left for the stack


def ram_used(mem_text):
    """RAM from the linker's memory summary, or None without one."""
    rows = re.findall(r"^0x[0-9a-f]{2}:\|((?:.\|){16})", mem_text, re.MULTILINE)
    stack = re.search(r"with (\d+) bytes available", mem_text)
    if not rows or not stack:
        return None
    cells = "".join(row[0::2] for row in rows)
    internal = sum(1 for c in cells if c not in " S")
    external = sum(int(m.group(1)) for m in re.finditer(
        r"^\s*(?:PAGED EXT\. RAM|EXTERNAL RAM)\b.*?(\d+)\s+\d+\s*$", mem_text, re.MULTILINE))
    return Ram(internal, external, int(stack.group(1)))


def symbol_address(map_text, name):
    """Code address of a global C function in the linker map, or None."""
    m = re.search(r"^\s*C:\s+([0-9A-Fa-f]+)\s+_" + re.escape(name) + r"\s", map_text, re.MULTILINE)
    return int(m.group(1), 16) if m else None


@dataclass
class Scans:
    cycles: list             # machine cycles of each scan, timer interrupts left out
    isr_share: float         # share of the scans' time spent in interrupts


def scan_cycles(hex_path, address, scans, work):
    """Runs the image in s51 with a breakpoint at the scan's start; measures
    the scans between the second and the last arrival (the first scan does
    the first-scan work).  Returns Scans, or an error text."""
    lower = os.path.join(work, "image.hex")      # s51 loads nothing from ".HEX"
    shutil.copyfile(hex_path, lower)
    commands = [f'file "{lower}"', f"set hardware port[1] 0x{INPUTS:02x}", f"break 0x{address:04x}"]
    commands += ["run", "state"] * (scans + 2) + ["quit"]
    script = os.path.join(work, "s51.txt")
    with open(script, "w") as f:
        f.write("\n".join(commands) + "\n")
    try:
        run = subprocess.run(["s51", "-t", "8052", "-X", str(XTAL_HZ), "-C", script],
                             stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             errors="replace", timeout=S51_TIMEOUT_S)
    except FileNotFoundError:
        return "s51 not found; install the Debian package 'sdcc-ucsim'"
    except subprocess.TimeoutExpired:
        return f"s51 did not reach {scans + 2} scans within {S51_TIMEOUT_S} s"
    output = run.stdout + run.stderr
    total = [int(v) for v in re.findall(r"^Total time since last reset=.*\((\d+) clks\)", output, re.M)]
    isr = [int(v) for v in re.findall(r"^Time in isr =.*\((\d+) clks\)", output, re.M)]
    stops = len(re.findall(r"^Stop at 0x[0-9a-fA-F]+: .*Breakpoint", output, re.M))
    if stops != scans + 2 or len(total) != scans + 2 or len(isr) != scans + 2:
        return f"s51 stopped {stops} times at the scan's start, expected {scans + 2}"
    busy = [t - i for t, i in zip(total, isr)]
    cycles = [(b - a) / CLOCKS_PER_CYCLE for a, b in zip(busy[1:], busy[2:])]
    spent = total[-1] - total[1]
    return Scans(cycles, (isr[-1] - isr[1]) / spent if spent else 0.0)
