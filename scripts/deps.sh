#!/usr/bin/env bash
# Installs the Debian packages Vorel needs to build, test and run.
# As root it installs what is missing; otherwise it prints the one line to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  libcli11-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  sdcc sdcc-ucsim srecord binutils python3 mbpoll g++-mingw-w64-x86-64-posix
  xvfb xauth fonts-noto-cjk
  help2man dpkg-dev file desktop-file-utils
  qt6-translations-l10n openbox xdotool imagemagick
  wine wine64 locales
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Vorel needs these packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
