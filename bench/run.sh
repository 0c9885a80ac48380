#!/usr/bin/env bash
# Start-up time, resident memory and idle system calls of the program side by side with the bare
# baseline program, under a private Xvfb with a tray host; then the in-process tick figures.
# Prints medians and program / baseline ratios; raw figures and strace summaries stay in the
# results folder it names.
#
#   bench/run.sh [--runs N] [--starts N] [--settle SECONDS] [--trace SECONDS] [--no-build]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
RUNS=10     # measured runs of each, after one warm-up run of each
STARTS=20   # timed starts of each kind per run
SETTLE=3    # seconds between a window state change and reading its memory
TRACE=10    # seconds of system-call counting per idle state
BUILD=1

while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS="$2"; shift 2 ;;
    --starts) STARTS="$2"; shift 2 ;;
    --settle) SETTLE="$2"; shift 2 ;;
    --trace) TRACE="$2"; shift 2 ;;
    --no-build) BUILD=0; shift ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

PROGRAM="$BUILD_DIR/src/app/ZellFreeOmenday"
BASELINE="$BUILD_DIR/bench/baseline/bench_baseline"
BASELINE_TITLE="Omenday Baseline"
MAPWATCH="$BUILD_DIR/bench/bench_mapwatch"
TICK="$BUILD_DIR/bench/bench_tick"

die() { echo "bench: $*" >&2; exit 1; }

for tool in Xvfb trayer strace; do
  command -v "$tool" >/dev/null || die "$tool is missing (scripts/common.sh lists its package)"
done

if [ "$BUILD" = 1 ]; then
  [ -f "$BUILD_DIR/CMakeCache.txt" ] ||
    cmake -S "$ROOT" --preset normal -B "$BUILD_DIR" >/dev/null
  cmake --build "$BUILD_DIR" -j"${JOBS:-2}" \
    --target ZellFreeOmenday bench_baseline bench_mapwatch bench_tick >/dev/null
fi
for binary in "$PROGRAM" "$BASELINE" "$MAPWATCH" "$TICK"; do
  [ -x "$binary" ] || die "$binary is not built"
done
# Both programs' own files are read from the disk by their warm-up starts, as at a login after a
# boot. A file the linker has just written stays in the page cache in the large blocks it was
# written in, and a start maps the whole of every block it touches: here up to a third of a MiB
# of pictures the program never reads.
sync "$PROGRAM" "$BASELINE"
for binary in "$PROGRAM" "$BASELINE"; do
  dd if="$binary" iflag=nocache count=0 status=none
done

RESULTS="${RESULTS:-$BUILD_DIR/bench-results/$(date +%Y%m%d-%H%M%S)}"
mkdir -p "$RESULTS"
WORK="$(mktemp -d)"
XVFB_PID=""
TRAYER_PID=""
cleanup() {
  [ -z "$TRAYER_PID" ] || kill "$TRAYER_PID" 2>/dev/null || true
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display of our own; -displayfd picks a free number, so parallel runs do not collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
[ -s "$WORK/display" ] || die "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -n 1 "$WORK/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# Without a tray host the program minimises instead of going to the tray.
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
TRAYER_PID=$!
"$MAPWATCH" tray 10 || die "trayer did not take the notification area"

LOAD_BEFORE="$(cut -d ' ' -f 1-3 /proc/loadavg)"

WATCH_PID=""
# launch EXE TITLE CONFIG RUNTIME: starts EXE, sets PID and MAP_MS once its window is mapped.
launch() {
  rm -f "$WORK/mapped"
  mkfifo "$WORK/mapped"
  XDG_CONFIG_HOME="$3" XDG_RUNTIME_DIR="$4" \
    "$MAPWATCH" start "$2" 30 -- "$1" >"$WORK/mapped" 2>>"$RESULTS/programs.log" &
  WATCH_PID=$!
  local line=""
  read -r line <"$WORK/mapped" || true
  [ -n "$line" ] || die "$1 did not map \"$2\" (see $RESULTS/programs.log)"
  PID="${line% *}"
  MAP_MS="${line#* }"
}

# Ends the program the way a session end does and waits for it.
stop() {
  kill -TERM "$PID" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PID" 2>/dev/null; then
    echo "bench: $PID did not end on SIGTERM, killed" >&2
    kill -KILL "$PID"
  fi
  wait "$WATCH_PID" 2>/dev/null || true
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$PID/status"; }

# System calls per second of every thread over TRACE seconds; keeps strace's summary.
syscalls_per_second() {
  timeout -s INT "$TRACE" strace -f -c -p "$PID" -o "$1" 2>/dev/null || true
  awk -v seconds="$TRACE" '$NF == "total" { printf "%.1f", $4 / seconds }' "$1"
}

# first_start program|baseline: a fresh settings home (CONFIG, RUNTIME) and the defaults the first
# start of that kind (EXE, TITLE) writes into it; the program opens on the card only from its
# second start.
first_start() {
  EXE="$BASELINE" TITLE="$BASELINE_TITLE"
  if [ "$1" = program ]; then
    EXE="$PROGRAM" TITLE="$PROGRAM_CAPTION"
  fi
  CONFIG="$(mktemp -d "$WORK/config.XXXXXX")"
  RUNTIME="$(mktemp -d "$WORK/runtime.XXXXXX")"
  chmod 700 "$RUNTIME"
  start_again
  stop
}

# start_again: another start in the same settings home.
start_again() { launch "$EXE" "$TITLE" "$CONFIG" "$RUNTIME"; }

# timed_set program|baseline ROUND SET: after the first start, the timed start, which draws the
# day's rune, then a timed start on the same day, with no draw due; each follows the one before
# at once.
timed_set() {
  first_start "$1"
  start_again
  local map_ms="$MAP_MS"
  stop
  start_again
  stop
  printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$map_ms" "$MAP_MS" >>"$RESULTS/starts.tsv"
  rm -rf "$CONFIG" "$RUNTIME"
}

# at_rest program|baseline ROUND [trace]: after the first start, a drawing start left running for
# the figures of a window at rest, shown and, for the program, in the tray.
at_rest() {
  local kind="$1" round="$2" trace="${3:-}"
  first_start "$kind"
  start_again
  local rss_shown rss_tray="-" calls_shown="-" calls_tray="-"
  sleep "$SETTLE"
  rss_shown="$(rss_kb)"
  [ -z "$trace" ] || calls_shown="$(syscalls_per_second "$RESULTS/strace-$kind-$round-shown.txt")"
  if [ "$kind" = program ]; then
    "$MAPWATCH" close "$TITLE"
    "$MAPWATCH" wait "$TITLE" unmapped 10 || die "the program did not go to the tray"
    sleep "$SETTLE"
    rss_tray="$(rss_kb)"
    [ -z "$trace" ] || calls_tray="$(syscalls_per_second "$RESULTS/strace-$kind-$round-tray.txt")"
  fi
  stop
  rm -rf "$CONFIG" "$RUNTIME"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$kind" "$round" "$rss_shown" "$rss_tray" "$calls_shown" \
    "$calls_tray" >>"$RESULTS/runs.tsv"
}

# run_round ROUND [trace]: one run of each; their timed sets alternate, so that both programs
# meet the machine as it is from one moment to the next.
run_round() {
  local set
  for set in $(seq "$STARTS"); do
    timed_set program "$1" "$set"
    timed_set baseline "$1" "$set"
  done
  at_rest program "$@"
  at_rest baseline "$@"
}

printf 'kind\tround\tset\tmap_draw_ms\tmap_no_draw_ms\n' >"$RESULTS/starts.tsv"
printf 'kind\tround\trss_shown_kb\trss_tray_kb\tcalls_shown_per_s\tcalls_tray_per_s\n' >"$RESULTS/runs.tsv"
echo "Warming up, then $RUNS runs each (display $DISPLAY, results in $RESULTS)"
run_round warmup
for round in $(seq "$RUNS"); do
  run_round "$round" trace
  printf '.'
done
echo
LOAD_AFTER="$(cut -d ' ' -f 1-3 /proc/loadavg)"

# median FILE KIND COLUMN: over the measured rounds.
median() {
  awk -F '\t' -v kind="$2" -v column="$3" \
    'NR > 1 && $1 == kind && $2 != "warmup" && $column != "-" { print $column }' \
    "$RESULTS/$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
                              else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0) printf "%.2f", a / b; else print "-" }'; }
row() { printf '%-40s %10s %10s %7s  %s\n' "$@"; }
mib() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

map_p="$(median starts.tsv program 4)" map_b="$(median starts.tsv baseline 4)"
again_p="$(median starts.tsv program 5)" again_b="$(median starts.tsv baseline 5)"
shown_p="$(median runs.tsv program 3)" shown_b="$(median runs.tsv baseline 3)"
tray_p="$(median runs.tsv program 4)"
calls_shown_p="$(median runs.tsv program 5)" calls_shown_b="$(median runs.tsv baseline 5)"
calls_tray_p="$(median runs.tsv program 6)"
calls_budget="$(awk -v b="$calls_shown_b" 'BEGIN { if (b + 0 == b) printf "<= %.1f (baseline + 1, the time-zone check)", b + 1; else print "-" }')"

{
  echo
  echo "Medians of $RUNS runs each, $((RUNS * STARTS)) timed starts of each kind;" \
    "load average before $LOAD_BEFORE, after $LOAD_AFTER"
  row "figure" "program" "baseline" "ratio" "budget"
  row "start to window mapped, drawing (ms)" "$map_p" "$map_b" "$(ratio "$map_p" "$map_b")" \
    "ratio <= 1.15"
  row "start to window mapped, no draw (ms)" "$again_p" "$again_b" "$(ratio "$again_p" "$again_b")" \
    "ratio <= 1.15"
  row "resident memory, shown (MiB)" "$(mib "$shown_p")" "$(mib "$shown_b")" \
    "$(ratio "$shown_p" "$shown_b")" "ratio <= 1.10"
  row "resident memory, in the tray (MiB)" "$(mib "$tray_p")" "$(mib "$shown_b")" \
    "$(ratio "$tray_p" "$shown_b")" "ratio <= 1.10 (baseline shown)"
  row "system calls per second, shown" "$calls_shown_p" "$calls_shown_b" "" "$calls_budget"
  row "system calls per second, in the tray" "$calls_tray_p" "-" "" "$calls_budget (baseline shown)"
  echo
  echo "In process (offscreen):"
  "$TICK" -minimumtotal 1000 >"$RESULTS/tick.txt" 2>&1 || echo "  bench_tick failed, see $RESULTS/tick.txt"
  sed -n 's/.*figure: /  /p' "$RESULTS/tick.txt"
  awk '/^RESULT/ { sub(/^RESULT : BenchTick::/, ""); sub(/:$/, ""); name = $0; next }
       name != "" { printf "  %-52s %s %s\n", name, $1, $2; name = "" }' "$RESULTS/tick.txt"
} | tee "$RESULTS/summary.txt"
