#!/usr/bin/env bash
# Takes a picture of the main dialog under a virtual X server and saves it as
# docs/screenshot.png (or the path given). Builds vorel-gui first if needed.
#   scripts/screenshot.sh [OUTPUT.png] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs/screenshot.png}
build=${2:-build/release}
if [ ! -x "$build/app/vorel-gui" ]; then
  cmake --build "$build" --target vorel-gui
fi
mkdir -p "$(dirname "$out")"

# A settings folder of its own, so the picture shows a known compiler directory
# and never the user's.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/vorel"
printf '%s' "/opt/keil/C51/BIN/" > "$config/vorel/Keil51Path.cfg"

XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb timeout 60 \
  xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" "$build/app/vorel-gui" --screenshot "$out"
echo "saved $out"
