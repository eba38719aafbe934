#!/usr/bin/env bash
# Makes Vorel's Debian package, or its Windows zip, and prints its path as the last line.
#   scripts/package.sh               builds build/release, packages it into build/release/package/
#   scripts/package.sh BUILD [OUT]   packages the already built tree BUILD into OUT
#                                    (default BUILD/package)
#   scripts/package.sh windows       packages the cross-built tree build/windows (built by
#                                    scripts/windows-tests.sh) as vorel-VERSION-win64.zip
set -euo pipefail
cd "$(dirname "$0")/.."

kind=deb
if [[ ${1:-} == windows ]]; then
  kind=zip
  set -- build/windows
elif [[ $# -eq 0 ]]; then
  scripts/deps.sh
  scripts/build.sh release
fi
build=$(realpath "${1:-build/release}")
out=$(realpath -m "${2:-$build/package}")
if [[ ! -f "$build/CPackConfig.cmake" ]]; then
  echo "package.sh: $build is not a configured build tree" >&2
  exit 2
fi

mkdir -p "$out"
rm -f "$out"/*."$kind"
cpack --config "$build/CPackConfig.cmake" -B "$out" >&2
packages=("$out"/*."$kind")
if [[ ${#packages[@]} -ne 1 || ! -f "${packages[0]}" ]]; then
  echo "package.sh: cpack left no single package in $out" >&2
  exit 1
fi
echo "${packages[0]}"
