#!/usr/bin/env bash
# Inputs a second of one fuzz target's builds, compared on the same inputs:
# each build runs RUNS inputs (default 20000) from the committed corpus with
# the same seed, REPEAT times (default 3) in turns, and the median of its
# rates is printed, per second of wall time and per second of processor time
# (user + system). The processor figure is the one to compare on a busy
# machine; the wall figure is what a run sees.
#   bench/fuzz-rate.sh TARGET BINARY...
#   e.g. bench/fuzz-rate.sh conversion_fuzz build/sanitize/fuzz/translator/conversion_fuzz \
#                                           build/fuzz/fuzz/translator/conversion_fuzz
# The target's corpus and largest input are taken from build/fuzz's list.
set -euo pipefail
cd "$(dirname "$0")/.."

if (( $# < 2 )); then
  echo "usage: bench/fuzz-rate.sh TARGET BINARY..." >&2
  exit 2
fi
target=$1
shift
runs=${RUNS:-20000}
repeat=${REPEAT:-3}
read -r _ _ seeds max_len < <(grep "^$target " build/fuzz/fuzz/fuzz_targets.txt) || {
  echo "no fuzz target named $target in build/fuzz/fuzz/fuzz_targets.txt" >&2
  exit 2
}
# The options scripts/fuzz-long.sh runs with.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:quarantine_size_mb=16
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A wall cpu
for ((r = 0; r < repeat; r++)); do
  for binary in "$@"; do
    rm -rf "$work/corpus" && mkdir "$work/corpus"
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$binary" -seed=1 -runs="$runs" -max_len="$max_len" \
      "$work/corpus" "$seeds" >"$work/log" 2>&1 || { echo "$binary failed, see:" >&2; tail "$work/log" >&2; exit 1; }
    read -r e u s <"$work/time"
    wall[$binary]+="$(bc <<<"$runs / $e") "
    cpu[$binary]+="$(bc <<<"$runs / ($u + $s)") "
  done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "$target, $runs inputs x $repeat, load $(cut -d' ' -f1-3 /proc/loadavg):"
for binary in "$@"; do
  echo "  $binary: $(median <<<"${wall[$binary]}") inputs/s wall, $(median <<<"${cpu[$binary]}") inputs/s processor" \
       "(each run: wall ${wall[$binary]% }; processor ${cpu[$binary]% })"
done
