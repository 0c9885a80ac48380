#!/usr/bin/env bash
# Builds the Windows program and its installer on this Debian machine: a static Qt for
# MinGW-w64 from Debian's own source of the host's Qt version (built once and cached outside
# the clone), the art generator for the build machine, one static ZellFreeOmenday.exe, and the
# NSIS installer.
# Usage: scripts/windows.sh [qt|all] [CMAKE-OPTION...]
#   "qt" stops once Qt is in its cache; "all" (the default) goes on to the program and the
#   installer, in WINDOWS_BUILD_DIR (default build-windows/), configured by the preset "windows".
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The host's Qt and build tools too: its moc and rcc serve the cross build.
install_packages "${RUN_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
step="${1:-all}"
[ $# -eq 0 ] || shift

# The host's Qt version, so the build tools of the host (moc, rcc, uic) match the target's Qt.
QT_DEBIAN_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
QT_VERSION="${QT_DEBIAN_VERSION%%+*}"

# The configure line, with @PREFIX@ and @TOOLCHAIN@ filled in at build time. OpenGL stays in its
# dynamic form because the windows platform plugin of this version does not compile without it;
# tablet events are off because Debian's source lacks the wintab header. Direct2D stays on: this
# version builds its DirectWrite font database only with it, yet its windows plugin links to that
# database either way. Modules the program does not use are left out.
QT_CONFIGURE=(
  -static -static-runtime -release -prefix @PREFIX@
  -xplatform win32-g++ -qt-host-path /usr
  -nomake examples -nomake tests
  -opengl dynamic
  -no-feature-sql -no-feature-network -no-feature-testlib -no-feature-concurrent
  -no-feature-printsupport -no-feature-xml -no-dbus -no-icu
  -qt-libjpeg -qt-libpng -qt-zlib -qt-pcre -qt-freetype -qt-harfbuzz
  --
  -DCMAKE_TOOLCHAIN_FILE=@TOOLCHAIN@
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_tabletevent=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
)
TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake"

# The cache is keyed by the Qt version, the configure line and the toolchain file, so a change to
# any of them builds a new Qt beside the old one instead of reusing a wrong one.
qt_key="$( (printf '%s\n' "$QT_DEBIAN_VERSION" "${QT_CONFIGURE[@]}"; cat "$TOOLCHAIN_FILE") \
  | sha256sum | cut -c1-12)"
QT_CACHE_ROOT="${XDG_CACHE_HOME:-$HOME/.cache}/zell-omenday"
QT_PREFIX="$QT_CACHE_ROOT/qt-$QT_VERSION-mingw64-$qt_key"

# build_qt: builds and installs Qt into a folder of its own beside the cache and moves it into
# place only when the whole build has succeeded, so an interrupted build leaves no half cache.
build_qt() {
  if [ -f "$QT_PREFIX/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "Qt $QT_VERSION for Windows: cached in $QT_PREFIX"
    return 0
  fi
  add_source_lines
  mkdir -p "$QT_CACHE_ROOT"
  local work
  work="$(mktemp -d "$QT_CACHE_ROOT/.building-XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  local started=$SECONDS
  echo "Qt $QT_VERSION for Windows: building into $QT_PREFIX (about 35 to 60 minutes)"
  (cd "$work" && apt-get source -qq "qt6-base=$QT_DEBIAN_VERSION" >"$work/source.log" 2>&1) \
    || { cat "$work/source.log" >&2; return 1; }
  local source_dir
  source_dir="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')"
  # Qt records its toolchain file's path: a copy beside the cache never depends on a clone.
  local toolchain="$QT_CACHE_ROOT/mingw-w64-$qt_key.cmake"
  cp "$TOOLCHAIN_FILE" "$toolchain"
  local args=()
  for arg in "${QT_CONFIGURE[@]}"; do
    arg="${arg//@PREFIX@/$QT_PREFIX}"
    args+=("${arg//@TOOLCHAIN@/$toolchain}")
  done
  mkdir "$work/build"
  (cd "$work/build" && "$source_dir/configure" "${args[@]}" >"$work/configure.log" 2>&1) \
    || { tail -40 "$work/configure.log" >&2; return 1; }
  cmake --build "$work/build" --parallel "$(nproc)"
  DESTDIR="$work/stage" cmake --install "$work/build" >/dev/null
  mv "$work/stage$QT_PREFIX" "$QT_PREFIX"
  rm -rf "$work"
  trap - EXIT
  echo "Qt $QT_VERSION for Windows: built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
}

build_qt
[ "$step" = qt ] && exit 0

started=$SECONDS
cmake -S "$ROOT" --preset windows -B "$WINDOWS_BUILD_DIR" -DCMAKE_PREFIX_PATH="$QT_PREFIX" "$@" \
  >/dev/null
cmake --build "$WINDOWS_BUILD_DIR" -j"$(nproc)"
echo "Windows program and installer built in $((SECONDS - started)) s:"
ls -l "$WINDOWS_BUILD_DIR/src/app/ZellFreeOmenday.exe" "$WINDOWS_BUILD_DIR"/ZellOmenday-*-setup.exe
