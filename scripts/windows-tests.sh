#!/usr/bin/env bash
# Cross-builds the standard-library core, its tests, the stand-in tools and
# the command-line tool vorel.exe for 64-bit Windows with MinGW-w64, and runs
# every test program under wine: once in code page 936 (simplified Chinese,
# as the tool's users run it) and once in code page 1252 (Western). Then
# vorel.exe as a user runs it from the Windows package (vorel-VERSION-win64.zip,
# unpacked in the prefix's C:\Vorel\; tests/windows/wine_road.py): on a program in a
# Chinese folder, downloading to the simulated board through wine's COM1 and
# monitoring a program in s51 through COM2; the board and the simulator are
# the Linux ones of build/release. Ends with the line "N passed, N failed".
#
# Everything stays in build/windows: the build, the two locales that give
# wine its code page (made with localedef, found through LOCPATH, so the
# system's locales are left alone) and the wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

build="$PWD/build/windows"
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=ON -DVOREL_QT=OFF -DVOREL_BENCH=OFF -DVOREL_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build "$build" -j "$jobs"

# The far ends of wine's COM ports, and vorel on Linux to compare with.
native="$PWD/build/release"
if [[ ! -f "$native/build.ninja" ]]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
fi
cmake --build "$native" -j "$jobs" --target vorel board_sim standin_c51 standin_bl51 standin_oh51

# Wine takes its ANSI code page from the Unix locale of the process.
export LOCPATH="$build/locale"
for name in zh_CN en_US; do
  if [[ ! -d "$LOCPATH/$name.UTF-8" ]]; then
    mkdir -p "$LOCPATH"
    localedef -i "$name" -f UTF-8 "$LOCPATH/$name.UTF-8"
  fi
done

export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# One wine server of this prefix for the whole run (one left by an earlier,
# broken-off run goes first); every test program starts in it.
mkdir -p "$WINEPREFIX"
wineserver --kill 2>/dev/null || true
wineserver --persistent=60
trap 'wineserver --kill 2>/dev/null || true' EXIT
LC_ALL=C.UTF-8 timeout 300 wineboot --init >/dev/null 2>&1
# COM1 and COM2 lead to links in the build tree that the tests point at
# pseudo-terminals. Wine remakes its COM ports from this key whenever its
# services start, so the key is set and the services started once more.
ports="$build/ports"
mkdir -p "$ports"
for port in 1 2; do
  wine reg add 'HKLM\Software\Wine\Ports' /v "COM$port" /d "$ports/com$port" /f >/dev/null 2>&1
done
# The server opens the pseudo-terminals behind the ports, which become its
# controlling terminal: each one's hang-up makes it dump its objects, to a
# log of its own rather than among the results.
wineserver --kill
wineserver --persistent=60 >"$build/wineserver.log" 2>&1
LC_ALL=C.UTF-8 timeout 300 wineboot >/dev/null 2>&1

# The Windows package, unpacked into the prefix: the road below runs the
# vorel.exe in it, beside the stand-ins and the runtime it came with.
package=$(scripts/package.sh windows | tail -1)
unpacked="$WINEPREFIX/drive_c/Vorel"
rm -rf "$unpacked"
python3 -m zipfile -e "$package" "$unpacked"
vorel_exe="$unpacked/$(basename "$package" .zip)/vorel.exe"

mapfile -t programs < <(find "$build/tests" -name '*_tests.exe' | sort)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "no test programs were built" >&2
  exit 1
fi

results="$build/results"
rm -rf "$results"
mkdir -p "$results"
total_passed=0
total_failed=0

# Adds one program's JUnit report to the totals and prints its line.
count() {
  local name=$1 code_page=$2 xml=$3 log=$4 passed failed skipped
  # Passed, failed and skipped test cases; a program that ended without
  # its report counts as one failure.
  read -r passed failed skipped < <(python3 - "$xml" <<'EOF'
import sys, xml.etree.ElementTree as ET
try:
    cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
except (OSError, ET.ParseError):
    print(0, 1, 0)
    sys.exit()
passed = failed = skipped = 0
for case in cases:
    if case.find("failure") is not None or case.find("error") is not None:
        failed += 1
    elif case.get("result") == "skipped" or case.find("skipped") is not None:
        skipped += 1
    elif case.get("status", "run") == "run":
        passed += 1
print(passed, failed, skipped)
EOF
)
  printf 'code page %-4s %-26s %4d passed, %d failed, %d skipped\n' "$code_page" "$name" "$passed" "$failed" "$skipped"
  if [[ $failed -gt 0 ]]; then
    grep -E '^\[  FAILED  \]|Failure|Expected|Which is|Value of|Actual|Error|FAIL' "$log" | head -40 || tail -20 "$log"
  fi
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
}

for locale in zh_CN.UTF-8:936 en_US.UTF-8:1252; do
  code_page=${locale#*:}
  for program in "${programs[@]}"; do
    name=$(basename "$program" .exe)
    xml="$results/$name-$code_page.xml"
    log="$results/$name-$code_page.log"
    # Wine shows the Unix root as drive Z:.
    LC_ALL=${locale%:*} timeout 600 wine "$program" --gtest_output="xml:Z:${xml//\//\\}" >"$log" 2>&1 || true
    count "$name" "$code_page" "$xml" "$log"
  done
  xml="$results/wine_road-$code_page.xml"
  log="$results/wine_road-$code_page.log"
  LC_ALL=${locale%:*} timeout 900 python3 tests/windows/wine_road.py --vorel-exe "$vorel_exe" \
    --vorel "$native/cli/vorel" --board-sim "$native/tools/board_sim/board_sim" \
    --compiler-dir "$native/standins" --ports "$ports" --xml "$xml" >"$log" 2>&1 || true
  count wine_road "$code_page" "$xml" "$log"
done

echo "$total_passed passed, $total_failed failed"
[[ $total_failed -eq 0 ]]
