#!/bin/sh
# Builds a generated 2,000-instruction ladder program with `vorel build`, the
# SDCC stand-in tools and the runtime header, and reports the build time and
# the code size.  Usage: bench/build_2000.sh [VOREL] [INSTRUCTIONS]
#   VOREL defaults to build/release/cli/vorel.
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
vorel=${1:-$repo/build/release/cli/vorel}
count=${2:-2000}
[ -x "$vorel" ] || { echo "build_2000: no vorel at '$vorel' (build it first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$repo/bench/make_ladder.py" "$count" > "$work/big.il"
python3 "$repo/tools/pmwasm.py" "$work/big.il" -o "$work/big.pmw"

start=$(date +%s.%N)
if ! "$vorel" build "$work/big.pmw" --compiler-dir "$repo/toolchains/sdcc/" \
        --header "$repo/runtime/PLC_S1.H" > "$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    echo "build_2000: build failed" >&2
    exit 1
fi
end=$(date +%s.%N)

python3 - "$work/big.HEX" "$start" "$end" "$count" <<'PY'
import sys
sys.path.insert(0, sys.argv[0] and __import__("os").path.join(__import__("os").getcwd()))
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
