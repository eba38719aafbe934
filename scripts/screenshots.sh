#!/usr/bin/env bash
# Remakes every picture of the dialog in docs/, as a user sees it, under a
# virtual X server with the openbox window manager:
#   docs/screenshot.png         the dialog as it starts (its own picture)
#   docs/download.png           a download in progress, the blocks counted in the hint
#   docs/compile_error.png      a compile error's box, its details naming the ladder step
#   docs/compile_error_hint.png the hint that stays once that box is closed
#   docs/long_path.png          a long program path, elided in the middle, with its tooltip
#   docs/port_in_use.png        the message when another program holds the port
# The programs lie in "$HOME/我的 程序/" and the tools in /usr/lib/vorel/sdcc/,
# the folder the package installs (copied there from `cmake --install`), so no
# build or temporary folder shows. As root, both are made in a mount
# namespace of the script's own (a tmpfs on /home, an overlay on /usr/lib)
# and nothing on the machine changes; otherwise the pictures show the work
# folder instead. The dialog is driven with xdotool, the free tool chain
# builds, and the simulated board takes the download.
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
build=$(cd "${1:-build/release}" && pwd)

# ---- on the virtual display: the scenes ------------------------------------
if [ "${VOREL_SCREENSHOT_STAGE:-}" = display ]; then
  gui=$root/usr/bin/vorel-gui
  cli=$root/usr/bin/vorel
  board_sim=$build/tools/board_sim/board_sim
  programs="$HOME/我的 程序"
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null || true' EXIT
  sleep 1

  # Waits (up to $2 seconds) for the $3-th visible window titled $1; prints its id.
  window() {
    for _ in $(seq $((${2:-60} * 5))); do
      ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
      if [ "$(printf '%s\n' "$ids" | grep -c .)" -ge "${3:-1}" ]; then
        printf '%s\n' "$ids" | tail -1
        return 0
      fi
      sleep 0.2
    done
    echo "screenshots: no window '$1'" >&2
    return 1
  }
  # Starts the dialog with a program chosen ($1), as "浏览" would.
  start_gui() {
    "$gui" "$@" &
    gui_pid=$!
    window Vorel >/dev/null
    sleep 0.5
  }
  # "转换下载": the focus is on it at start.
  convert() { xdotool key --window "$(window Vorel)" Return; }
  stop_gui() {
    kill "$gui_pid" 2>/dev/null || true
    wait "$gui_pid" 2>/dev/null || true
  }
  shot() { sleep "${2:-1}"; import -window root "$repo/docs/$1"; echo "saved docs/$1"; }

  "$gui" --screenshot "$repo/docs/screenshot.png"
  echo "saved docs/screenshot.png"

  # A download in progress: a large program, and a board that takes its time
  # (it answers rates above 4800 baud wrongly, and holds every frame for its wire time).
  "$board_sim" --link "$work/board" --pace --setup-timeout-ms 120000 \
    --mismatch-row 0 --mismatch-row 1 --mismatch-row 2 --mismatch-row 3 --mismatch-row 4 --mismatch-row 5 >/dev/null &
  board=$!
  VOREL_PORT=$(readlink -f "$work/board") start_gui "$programs/大程序.pmw"
  convert
  for _ in $(seq 600); do [ -s "$programs/大程序.HEX" ] && break; sleep 0.2; done
  shot download.png 5
  wait $board || true
  stop_gui

  # A compile error: an output the board has no pin for. Its
  # box with the details open, then the hint once the box is closed.
  start_gui "$programs/灯.pmw"
  convert
  window Vorel 120 2 >/dev/null
  sleep 1
  xdotool key Tab space  # the details button
  shot compile_error.png
  xdotool key Escape
  shot compile_error_hint.png
  stop_gui

  # A long path: the file name stays in view, the tooltip holds the whole path.
  start_gui "$long"
  xdotool mousemove --window "$(window Vorel)" 180 22
  shot long_path.png 3
  stop_gui

  # The port in use: the command-line tool waits for the board on it.
  "$board_sim" --link "$work/board2" --never-wake --setup-timeout-ms 120000 >/dev/null &
  board=$!
  sleep 0.5
  port=$(readlink -f "$work/board2")
  VOREL_PORT=$port start_gui "$programs/开关.pmw"
  # It gives up after 10 s without the board: the dialog's run must meet it before.
  "$cli" download "$programs/开关.HEX" --port "$port" >/dev/null 2>&1 &
  holder=$!
  sleep 0.5
  convert
  window Vorel 120 2 >/dev/null
  shot port_in_use.png 2
  stop_gui
  kill $holder $board 2>/dev/null || true
  wait $holder $board 2>/dev/null || true
  exit 0
fi

# ---- the user's files: a home, the installed tool chain, the programs ------
if [ "${VOREL_SCREENSHOT_STAGE:-}" = user ]; then
  if [ "${VOREL_SCREENSHOT_NAMESPACE:-}" = 1 ]; then
    mount -t tmpfs vorel-home /home
    mkdir -p "$work/lib-upper" "$work/lib-work"
    mount -t overlay vorel-lib -o "lowerdir=/usr/lib,upperdir=$work/lib-upper,workdir=$work/lib-work" /usr/lib
    cp -r "$root/usr/lib/vorel" /usr/lib/
    export HOME=/home/user
    tools=/usr/lib/vorel/sdcc/
  else
    export HOME=$work/home
    tools=$root/usr/lib/vorel/sdcc/
  fi
  programs="$HOME/我的 程序"
  mkdir -p "$programs" "$HOME/.config/vorel"
  printf '%s' "$tools" > "$HOME/.config/vorel/Keil51Path.cfg"
  cp "$root/usr/share/vorel/runtime/PLC_S1.H" "$programs/"
  python3 bench/make_ladder.py 550 > "$work/big.il"
  "$root/usr/bin/vorel" asm "$work/big.il" -o "$programs/大程序.pmw"
  printf 'LD X0\nOUT Y0\nLD X1\nOUT Y10\nEND\n' > "$work/lamp.il"
  "$root/usr/bin/vorel" asm "$work/lamp.il" -o "$programs/灯.pmw"
  cp "$root/usr/share/vorel/examples/self_hold.pmw" "$programs/开关.pmw"
  "$root/usr/bin/vorel" build "$programs/开关.pmw" --compiler-dir "$tools" >/dev/null
  long="$programs/2026 年 生产线/三号 包装机 控制程序（第二版，已调试）/包装机 主程序.pmw"
  mkdir -p "$(dirname "$long")"
  cp "$programs/开关.pmw" "$long"

  export XDG_CONFIG_HOME=$HOME/.config XDG_RUNTIME_DIR=$work/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  long=$long VOREL_SCREENSHOT_STAGE=display QT_QPA_PLATFORM=xcb timeout 600 \
    xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" "$0" "$build"
  exit 0
fi

# ---- the start: build, install into a folder, then the user's files -------
cmake --build "$build" --target vorel-gui vorel vorel_manpage board_sim standin_c51 standin_bl51 standin_oh51 -j2
mkdir -p docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

export work root
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  VOREL_SCREENSHOT_STAGE=user VOREL_SCREENSHOT_NAMESPACE=1 unshare -m "$0" "$build"
else
  echo "screenshots: not root, so the pictures show the work folder $work" >&2
  VOREL_SCREENSHOT_STAGE=user "$0" "$build"
fi
