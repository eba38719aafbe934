#!/usr/bin/env bash
# Takes the pictures of the dialog in docs/, under a virtual X server:
#   docs/screenshot.png     the dialog as it starts (its own picture)
#   docs/download.png       a download in progress, the blocks counted in the hint
#   docs/compile_error.png  a compile error's box, its details naming the ladder step
# The last two show the whole screen with the openbox window manager: the
# dialog is driven with xdotool as a user would, the free tool chain builds,
# and the simulated board takes the download.
#   scripts/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
build=$(cd "${1:-build/release}" && pwd)
gui=$build/app/vorel-gui
board_sim=$build/tools/board_sim/board_sim

if [ "${VOREL_SCREENSHOT_INSIDE:-}" = 1 ]; then
  # ---- on the virtual display, with the work folder in $work ----
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null || true' EXIT
  sleep 1

  # Waits (up to $2 seconds) for the window whose title is $1; prints its id.
  window() {
    for _ in $(seq $((${2:-60} * 5))); do
      id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.2
    done
    echo "screenshot: no window '$1'" >&2
    return 1
  }
  # Chooses the program in the file dialog that "转换下载" opens.
  convert() {
    xdotool key --window "$(window Vorel)" Return
    sleep 1.5
    xdotool type --delay 20 "$1"
    xdotool key Return
  }

  # A download in progress: a large program, and a board that takes its time.
  "$board_sim" --link "$work/board" --pace --setup-timeout-ms 120000 >/dev/null &
  board=$!
  XDG_CONFIG_HOME=$work/config VOREL_PORT=$work/board "$gui" &
  gui_pid=$!
  window Vorel >/dev/null
  convert "$work/big.pmw"
  for _ in $(seq 600); do [ -s "$work/big.HEX" ] && break; sleep 0.2; done
  sleep 6  # into the blocks
  import -window root "$repo/docs/download.png"
  wait $board || true
  kill $gui_pid 2>/dev/null || true
  wait $gui_pid 2>/dev/null || true

  # A compile error: a device the runtime's board map does not keep.
  XDG_CONFIG_HOME=$work/config "$gui" &
  gui_pid=$!
  window Vorel >/dev/null
  convert "$work/lamp.pmw"
  box=$(window Vorel 120)
  for _ in $(seq 600); do
    [ "$(xdotool search --onlyvisible --name '^Vorel$' | wc -l)" -ge 2 ] && break
    sleep 0.2
  done
  sleep 1
  # Tab to the details button and open the details.
  xdotool key Tab space
  sleep 1
  import -window root "$repo/docs/compile_error.png"
  kill $gui_pid 2>/dev/null || true
  wait $gui_pid 2>/dev/null || true
  exit 0
fi

for tool in "$gui" "$board_sim"; do
  [ -x "$tool" ] || cmake --build "$build" --target "$(basename "$tool")" -j2
done
mkdir -p docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A settings folder of its own, so the picture shows a known compiler directory
# and never the user's.
mkdir -p "$work/start/vorel"
printf '%s' "/opt/keil/C51/BIN/" > "$work/start/vorel/Keil51Path.cfg"
XDG_CONFIG_HOME="$work/start" QT_QPA_PLATFORM=xcb timeout 60 \
  xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" "$gui" --screenshot docs/screenshot.png
echo "saved docs/screenshot.png"

# The road: the free tool chain, the runtime header, two programs.
mkdir -p "$work/config/vorel"
printf '%s' "$repo/toolchains/sdcc/" > "$work/config/vorel/Keil51Path.cfg"
cp runtime/PLC_S1.H "$work/"
python3 bench/make_ladder.py 2000 > "$work/big.il"
"$build/cli/vorel" asm "$work/big.il" -o "$work/big.pmw" > /dev/null
printf 'LD X0\nOUT Y0\nLD X1\nOUT M100\nEND\n' > "$work/lamp.il"
"$build/cli/vorel" asm "$work/lamp.il" -o "$work/lamp.pmw" > /dev/null

work=$work VOREL_SCREENSHOT_INSIDE=1 QT_QPA_PLATFORM=xcb timeout 600 \
  xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" "$0" "$build"
echo "saved docs/download.png docs/compile_error.png"
