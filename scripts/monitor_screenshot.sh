#!/usr/bin/env bash
# Remakes docs/monitor.png: the monitor window on the simulator, two seconds
# into docs/monitor.il (a rung lit, a timer counting), under Xvfb. The
# program is assembled and built with the stand-in tools of BUILD_DIR.
#   scripts/monitor_screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
build=$(cd "${1:-build/release}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/cli/vorel" asm "$repo/docs/monitor.il" -o "$work/monitor.pmw" >/dev/null
cp "$repo/runtime/PLC_S1.H" "$work/"
# The settings stay out of the user's: no stored port or compiler directory.
XDG_CONFIG_HOME="$work" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/app/vorel-gui" --monitor "$work/monitor.pmw" --simulate \
  --compiler-dir "$build/standins/" --screenshot "$repo/docs/monitor.png"
echo "docs/monitor.png"
