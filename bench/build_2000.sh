#!/bin/sh
# Builds a generated 2,000-instruction ladder program with `vorel build`, the
# SDCC stand-in tools and the runtime header, and reports the build time and
# the code size.  Usage: bench/build_2000.sh [VOREL] [INSTRUCTIONS] [COMPILER_DIR]
#   VOREL defaults to build/release/cli/vorel, COMPILER_DIR to the stand-ins
#   built beside it (standins/ of the same build tree).
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
vorel=${1:-$repo/build/release/cli/vorel}
count=${2:-2000}
compiler_dir=${3:-$(dirname "$vorel")/../standins/}
[ -x "$vorel" ] || { echo "build_2000: no vorel at '$vorel' (build it first)" >&2; exit 2; }
[ -x "$compiler_dir/C51.exe" ] || { echo "build_2000: no C51.exe in '$compiler_dir' (build it first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$repo/bench/make_ladder.py" "$count" > "$work/big.il"
"$vorel" asm "$work/big.il" -o "$work/big.pmw" > /dev/null

# 2,000 instructions need more than a plain 8052's 8 KB of program memory.
sed 's/^#define PLC_CHIP .*/#define PLC_CHIP GENERIC_8052_64K/' "$repo/runtime/PLC_S1.H" > "$work/PLC_S1.H"

start=$(date +%s.%N)
if ! "$vorel" build "$work/big.pmw" --compiler-dir "$compiler_dir" \
        --header "$work/PLC_S1.H" > "$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    echo "build_2000: build failed" >&2
    exit 1
fi
end=$(date +%s.%N)

python3 - "$work/big.HEX" "$start" "$end" "$count" <<'PY'
import sys
path, start, end, count = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
size = top = 0
with open(path) as f:
    for line in f:
        raw = bytes.fromhex(line.strip()[1:])
        if raw[3] == 0:
            size += raw[0]
            top = max(top, (raw[1] << 8 | raw[2]) + raw[0])
print(f"instructions: {count}")
print(f"build time:   {end - start:.2f} s (convert, compile, link, HEX)")
print(f"code size:    {size} bytes (0x0000-0x{top - 1:04X}), {size / count:.1f} bytes per instruction")
PY

# The program shows its longest scan on Y0-Y7 (P2) in milliseconds.
if command -v s51 > /dev/null; then
    cp "$work/big.HEX" "$work/big.hex"   # s51 loads nothing from ".HEX"
    printf 'file "%s"\nbreak 0x000b if sim_ticks>33177600\nrun\ninfo hw port[2]\nquit\n' \
        "$work/big.hex" > "$work/sim.txt"
    scan=$(timeout 300 s51 -t 8052 -X 11059200 -C "$work/sim.txt" < /dev/null 2>&1 |
           sed -n 's/^P2 *[01]* 0x\([0-9a-f]*\).*/\1/p')
    [ -n "$scan" ] && echo "longest scan: $((0x$scan)) ms (s51, 8052 at 11.0592 MHz, first 3 s)"
fi
