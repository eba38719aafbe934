#!/usr/bin/env bash
# Long fuzzing: builds the fuzz tree (scripts/build.sh fuzz) and runs every
# fuzz target for INPUTS_PER_TARGET inputs (default 10000000), one target at
# a time on two worker processes, starting from the committed corpus and what
# earlier long runs kept in build/fuzz/long/TARGET/corpus. Prints one line
# per target and ends non-zero when any target had a finding; the inputs that
# caused them are in build/fuzz/long/TARGET/findings, the log beside them.
#   scripts/fuzz-long.sh [INPUTS_PER_TARGET]
# FUZZ_TARGETS="a b" runs only those targets; FUZZ_WORKERS sets the workers;
# FUZZ_SECONDS=S ends a target after S seconds even short of its inputs (its
# line then shows how many it reached), for a run that must end in time.
set -euo pipefail
cd "$(dirname "$0")/.."

inputs=${1:-10000000}
workers=${FUZZ_WORKERS:-2}
seconds=${FUZZ_SECONDS:-0}  # 0: no limit
if ! [[ $inputs =~ ^[1-9][0-9]*$ && $seconds =~ ^[0-9]+$ ]]; then
  echo "usage: [FUZZ_SECONDS=S] scripts/fuzz-long.sh [INPUTS_PER_TARGET]" >&2
  exit 2
fi

scripts/build.sh fuzz
# A smaller quarantine of freed memory than ASan's 256 MB: the memory is
# reused while it is still mapped, which nearly doubles the inputs a second;
# a use after free is still caught while the block is among the last 16 MB.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp

status=0
ran=0
while read -r name binary seeds max_len; do
  if [[ -n ${FUZZ_TARGETS:-} && " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
  ran=$((ran + 1))
  dir=build/fuzz/long/$name
  rm -rf "$dir/findings"
  mkdir -p "$dir/corpus" "$dir/findings"
  log=$dir/fuzz.log
  # Fork mode: the workers share one corpus and one coverage count; findings
  # are saved and the run goes on, so one run shows all of them.
  "$binary" -fork="$workers" -runs="$inputs" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" "$dir/corpus" "$seeds" >"$log" 2>&1 || true
  # The last progress line: "#N: cov: C ft: .. exec/s .. oom/timeout/crash: a/b/c time: Ts ..."
  # (its exec/s is the last job's alone; the rate given is that of the whole run)
  last=$(grep -E '^#[0-9]+: cov: ' "$log" | tail -n 1 || true)
  if [[ -z $last ]]; then
    echo "$name: no progress line in $log" >&2
    status=1
    continue
  fi
  n=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
  cov=$(sed -E 's/.* cov: ([0-9]+) .*/\1/' <<<"$last")
  elapsed=$(sed -E 's/.* time: ([0-9]+)s .*/\1/' <<<"$last")
  rate=$(( n / (elapsed > 0 ? elapsed : 1) ))
  findings=$(find "$dir/findings" -type f | wc -l)
  echo "$name: $n inputs, $rate inputs/s, $cov coverage, $findings findings"
  if (( findings > 0 )); then status=1; fi
done <build/fuzz/fuzz/fuzz_targets.txt
if (( ran == 0 )); then
  echo "no fuzz target named: $FUZZ_TARGETS" >&2
  exit 2
fi
exit $status
