#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test; then builds the program and its
# tests again with AddressSanitizer and UndefinedBehaviorSanitizer and runs them once more; then
# builds the Windows program and its installer and runs them under Wine.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
add_source_lines
# The X servers' socket folder as a booted machine has it (systemd-tmpfiles): open to every user.
# Where there is none, GNOME Shell makes one open to its owner alone, and refuses it at its next
# start.
as_root install -d -m 1777 /tmp/.X11-unix
# Qt for Windows is the longest job on a fresh machine. It builds at the lowest priority beside
# the Linux builds and tests, in the time they leave idle; once cached it is not built again. Its
# own session, so that an interrupted run can end the whole build.
mkdir -p "$WINDOWS_BUILD_DIR"
QT_BUILD_LOG="$WINDOWS_BUILD_DIR/qt-build.log"
setsid nice -n 19 "$ROOT/scripts/windows.sh" qt >"$QT_BUILD_LOG" 2>&1 &
qt_build=$!
busy=
stop_helpers() {
  [ -z "$busy" ] || kill "$busy" 2>/dev/null || true
  [ -z "$qt_build" ] || kill -- -"$qt_build" 2>/dev/null || true
}
trap stop_helpers EXIT

build -DOMENDAY_BUILD_TESTS=ON -DOMENDAY_BUILD_BENCH=ON -DOMENDAY_WARNINGS_AS_ERRORS=ON
# Widget tests run on the offscreen platform; the few that need a real X server start Xvfb
# themselves.
unset DISPLAY WAYLAND_DISPLAY
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure -j"$(nproc)" --timeout 600) || status=1

# The sanitizer build. The fuzz targets carry sanitizers of their own; valgrind cannot run a
# sanitized program.
ASAN_BUILD_DIR="${ASAN_BUILD_DIR:-$ROOT/build-asan}"
# The runtime's __tls_get_addr hook guesses the size of a thread's block of a loaded library's
# thread-locals from a header that glibc stopped writing long ago: a block that malloc happens to
# place 16 bytes into a page (libjpeg's, behind Qt's JPEG plugin, on a busy machine) yields a
# wild range whose leak scan at exit crashes. Those blocks are ordinary heap blocks, found
# through the thread's own table, so the leak check needs no hook.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/reliability/lsan-thirdparty.supp:print_suppressions=0"
cmake -S "$ROOT" --preset sanitize -B "$ASAN_BUILD_DIR" -DOMENDAY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$ASAN_BUILD_DIR" -j"$(nproc)"
# A busy machine, as a user's is at login: one core kept busy beside the tests, so that a race in
# the start shows here and not at a user's desk.
busy_core() { while :; do :; done; }
busy_core &
busy=$!
(cd "$ASAN_BUILD_DIR" && ctest --output-on-failure -j"$(nproc)" --timeout 900 -LE 'fuzz|valgrind') \
  || status=1
kill "$busy"
busy=

# The Windows program, installed by its installer and run under Wine.
qt_status=0
wait "$qt_build" || qt_status=$?
qt_build=
if [ "$qt_status" -eq 0 ]; then
  grep "^Qt " "$QT_BUILD_LOG"
  "$ROOT/scripts/windows.sh" all
  "$ROOT/tests/windows/run_wine_tests.sh" "$WINDOWS_BUILD_DIR/ZellOmenday-$PROGRAM_VERSION-setup.exe" \
    "$PROGRAM_VERSION" "$WINDOWS_BUILD_DIR/wine-tests" || status=1
else
  tail -n 60 "$QT_BUILD_LOG"
  status=1
fi
exit $status
