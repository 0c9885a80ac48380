#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it. With no display, it starts the
# program under Xvfb on a fresh settings folder, saves screenshots of the settings panel (first
# start) and the rune card (second start) plus a contact sheet of the rune art, then ends it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PROGRAM="$BUILD_DIR/src/app/ZellFreeOmenday"
OUT="$ROOT/screenshots"

shoot() { # shoot FILE: starts the program, waits for its window, saves it, ends the program
  "$PROGRAM" &
  local pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$PROGRAM_CAPTION$" | head -n 1)
  sleep 1 # let the window paint
  import -window "$window" -frame "$1"
  kill -TERM "$pid"
  wait "$pid" || true
  echo "Saved $1"
}

if [ "${1:-}" = "--inside-display" ]; then # the second half, on the display made below
  shoot "$OUT/settings-panel.png"
  shoot "$OUT/rune-card.png"
  exit 0
fi

install_packages "${RUN_PACKAGES[@]}"
# The tests and benchmarks need tools of their own; scripts/test.sh builds them.
build -DOMENDAY_BUILD_TESTS=OFF -DOMENDAY_BUILD_BENCH=OFF | { grep -v '^\[' || true; }
if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != "--screenshots" ]; then
  exec "$PROGRAM"
fi

mkdir -p "$OUT"
export XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"' EXIT
if [ -n "${DISPLAY:-}" ]; then
  bash "$0" --inside-display
else
  xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash "$0" --inside-display
fi
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tools/runeart/runeart" --sheet "$OUT/contact-sheet.png"
echo "Saved $OUT/contact-sheet.png"
