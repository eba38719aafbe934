"""Stand-ins for the C51, BL51 and OH51 tools on top of SDCC.

Each tool takes the command line of the vendor tool it replaces and keeps its
exit-status rules, so Vorel's build step works unchanged:

    C51.exe  BASE.C                          -> BASE.obj   0 ok, 1 warnings, 2 errors
    BL51.exe BASE.obj to BASE RAMSIZE(256)   -> BASE       0 ok, 1 warnings, 2 errors
    OH51.exe BASE                            -> BASE.HEX   0 ok, 2 errors

The arguments may arrive split on spaces or as one string; they are joined
back with single spaces before parsing, so paths with spaces survive either
way.  SDCC is always run inside a private temporary folder on a plain file
name: it refuses link inputs not named .rel and mangles odd output names.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

# Same memory model at compile and link time, or the linker refuses.
MODEL = ["-mmcs51", "--model-small"]
SDCC_TIMEOUT_S = 600
# Records of the HEX file: the board's loader takes at most 123 data bytes.
HEX_RECORD_BYTES = 16
WORK_NAME = "plc"
# Internal RAM the runtime's deepest call (DMUL under the timer interrupt)
# takes on the stack; with less the program would overrun it on the board.
MIN_STACK_BYTES = 52


def _fail(tool, message, status=2):
    print(f"{tool}: {message}", file=sys.stderr)
    return status


def _run_sdcc(tool, args, cwd):
    """Runs sdcc in cwd; returns (exit status, combined output) or None when it cannot start."""
    try:
        run = subprocess.run(["sdcc"] + args, cwd=cwd, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, errors="replace",
                             timeout=SDCC_TIMEOUT_S)
    except FileNotFoundError:
        _fail(tool, "sdcc not found; install the Debian package 'sdcc'")
        return None
    except subprocess.TimeoutExpired:
        _fail(tool, f"sdcc did not finish within {SDCC_TIMEOUT_S} s")
        return None
    return run.returncode, run.stdout


def _has_warnings(output):
    # SDCC's exit status ignores warnings; the vendor tools report them as 1.
    return re.search(r"\bwarning\b", output, re.IGNORECASE) is not None


def _explain_lines(output, source_path, shown_name):
    """For each source line SDCC complains about, print the line itself: the
    generated text names the ladder instruction, SDCC's message often does not."""
    try:
        with open(source_path, encoding="latin-1") as f:
            lines = f.read().split("\n")
    except OSError:
        return
    seen = set()
    for m in re.finditer(re.escape(WORK_NAME) + r"\.c:(\d+):", output):
        number = int(m.group(1))
        if number in seen or not 1 <= number <= len(lines):
            continue
        seen.add(number)
        text = lines[number - 1].strip()
        hint = ""
        if "ERROR" in text:
            hint = "  <- the converter could not translate this ladder word"
        print(f"  {shown_name}:{number}: {text}{hint}")


def compile_c(argv):
    tool = "C51.exe"
    source = " ".join(argv).strip()
    if not source:
        return _fail(tool, "usage: C51.exe FILE.C")
    dot = source.rfind(".")
    base = source[:dot] if dot > source.rfind("/") else source
    if not os.path.isfile(source):
        return _fail(tool, f"cannot open source file '{source}'")
    with tempfile.TemporaryDirectory(prefix="c51-") as work:
        shutil.copyfile(source, os.path.join(work, WORK_NAME + ".c"))
        result = _run_sdcc(tool, MODEL + ["-c", WORK_NAME + ".c"], work)
        if result is None:
            return 2
        status, output = result
        shown = os.path.basename(source)
        sys.stdout.write(output.replace(WORK_NAME + ".c", shown))
        rel = os.path.join(work, WORK_NAME + ".rel")
        if status != 0 or not os.path.isfile(rel):
            _explain_lines(output, source, shown)
            return _fail(tool, f"compiling '{source}' failed; no object file written")
        shutil.copyfile(rel, base + ".obj")
        if _has_warnings(output):
            _explain_lines(output, source, shown)
            return _fail(tool, f"compiled '{source}' with warnings", 1)
    return 0


def link(argv):
    tool = "BL51.exe"
    text = " ".join(argv).strip()
    m = re.fullmatch(r'(.*)\.obj to "?(.*?)"? RAMSIZE\((\d+)\)', text, re.IGNORECASE)
    if not m:
        return _fail(tool, 'usage: BL51.exe BASE.obj to BASE RAMSIZE(n)')
    obj, target, ram = m.group(1) + ".obj", m.group(2), int(m.group(3))
    if not os.path.isfile(obj):
        return _fail(tool, f"cannot open object file '{obj}'")
    with tempfile.TemporaryDirectory(prefix="bl51-") as work:
        shutil.copyfile(obj, os.path.join(work, WORK_NAME + ".rel"))
        # The linker wants the listing beside the object when it relocates it.
        open(os.path.join(work, WORK_NAME + ".lst"), "w").close()
        result = _run_sdcc(tool, MODEL + ["--iram-size", str(ram), WORK_NAME + ".rel",
                                          "-o", WORK_NAME + ".ihx"], work)
        if result is None:
            return 2
        status, output = result
        sys.stdout.write(output.replace(WORK_NAME + ".rel", os.path.basename(obj)))
        ihx = os.path.join(work, WORK_NAME + ".ihx")
        if status != 0 or not os.path.isfile(ihx):
            return _fail(tool, f"linking '{obj}' failed; no absolute file written")
        stack = _stack_bytes(os.path.join(work, WORK_NAME + ".mem"))
        if stack is not None and stack < MIN_STACK_BYTES:
            return _fail(tool, f"only {stack} bytes of internal RAM are left for the stack, "
                               f"{MIN_STACK_BYTES} are needed: keep fewer devices in the board map; "
                               "no absolute file written")
        _replace(ihx, target)
        if _has_warnings(output):
            return _fail(tool, f"linked '{obj}' with warnings", 1)
    return 0


def _stack_bytes(mem_path):
    """Stack space the linker's memory summary reports, or None without one."""
    try:
        with open(mem_path, encoding="ascii", errors="replace") as f:
            m = re.search(r"Stack starts at: \S+ \(sp set to \S+\) with (\d+) bytes available", f.read())
    except OSError:
        return None
    return int(m.group(1)) if m else None


def _replace(source, target):
    """Copies source over target through a temporary file, so target is never half-written."""
    tmp = target + ".tmp"
    shutil.copyfile(source, tmp)
    os.replace(tmp, target)


def read_intel_hex(path):
    """Bytes by address from an Intel HEX file (data and end records; others refused)."""
    memory = {}
    upper = 0
    with open(path, encoding="ascii", errors="replace") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            try:
                if not line.startswith(":"):
                    raise ValueError("no ':'")
                raw = bytes.fromhex(line[1:])
                if len(raw) < 5 or len(raw) != raw[0] + 5 or sum(raw) & 0xFF:
                    raise ValueError("bad length or checksum")
            except ValueError as e:
                raise ValueError(f"line {number}: {e}") from None
            kind, address = raw[3], upper + (raw[1] << 8 | raw[2])
            if kind == 0:
                for i, b in enumerate(raw[4:-1]):
                    memory[address + i] = b
            elif kind == 1:
                break
            elif kind == 4:
                upper = (raw[4] << 8 | raw[5]) << 16
            elif kind not in (3, 5):
                raise ValueError(f"line {number}: record type {kind}")
    return memory


def hex_records(memory):
    """Intel HEX text: runs of at most HEX_RECORD_BYTES bytes in rising address order."""
    lines = []
    addresses = sorted(memory)
    i = 0
    while i < len(addresses):
        start = addresses[i]
        chunk = [memory[start]]
        i += 1
        while (i < len(addresses) and addresses[i] == start + len(chunk)
               and len(chunk) < HEX_RECORD_BYTES):
            chunk.append(memory[addresses[i]])
            i += 1
        record = bytes([len(chunk), start >> 8 & 0xFF, start & 0xFF, 0]) + bytes(chunk)
        record += bytes([-sum(record) & 0xFF])
        lines.append(":" + record.hex().upper())
    lines.append(":00000001FF")
    return "\r\n".join(lines) + "\r\n"


def to_hex(argv):
    tool = "OH51.exe"
    base = " ".join(argv).strip()
    if not base:
        return _fail(tool, "usage: OH51.exe BASE")
    try:
        memory = read_intel_hex(base)
    except OSError as e:
        return _fail(tool, f"cannot read absolute file '{base}': {e.strerror}")
    except ValueError as e:
        return _fail(tool, f"'{base}' is not a valid absolute file: {e}")
    if not memory:
        return _fail(tool, f"'{base}' holds no code")
    if max(memory) > 0xFFFF:
        return _fail(tool, f"'{base}' has code above 64 KB")
    target = base + ".HEX"
    tmp = target + ".tmp"
    with open(tmp, "w", encoding="ascii", newline="") as f:
        f.write(hex_records(memory))
    os.replace(tmp, target)
    print(f"{tool}: wrote '{target}' ({len(memory)} bytes of code, 0x0000-0x{max(memory):04X})")
    return 0
