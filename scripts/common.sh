# Shared by the run and test scripts: Debian packages and the build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
WINDOWS_BUILD_DIR="${WINDOWS_BUILD_DIR:-$ROOT/build-windows}"
# The version the build takes from CMakeLists.txt, and the main window's caption.
PROGRAM_VERSION="$(sed -n 's/^project(ZellOmenday VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
PROGRAM_CAPTION="Zell Omenday v$PROGRAM_VERSION"
# Compiled objects are shared with clones in other folders.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true

# What a fresh Debian 12 machine needs to build and run the program, and what scripts/run.sh's
# headless screenshots use.
RUN_PACKAGES=(
  build-essential cmake ninja-build ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev pkg-config libxcb1-dev
  fonts-dejavu-core
  xvfb xauth xdotool imagemagick
)

# What the tests need on top of that; scripts/test.sh installs both lists.
TEST_PACKAGES=(
  # a desktop's fonts: the more fonts a machine has, the longer the start reads them
  fonts-noto-core
  # the real-X tests: tray hosts, window managers, a session bus, and the libraries of the
  # tests' own X session manager
  x11-utils
  trayer openbox xfwm4 metacity dbus-daemon
  libsm-dev libice-dev
  # whole desktops with their own panels and session managers: Xfce, MATE, and LXDE's panel on
  # openbox
  xfce4-session xfce4-panel xfce4-settings xfdesktop4 xfconf lxpanel
  mate-session-manager mate-panel marco mate-settings-daemon
  # GNOME Shell, headless, with and without the extension that gives it a tray
  gnome-shell gnome-shell-extension-appindicator
  # KDE Plasma on X11 and on Wayland, and the tests' own hand on its Wayland compositor
  plasma-workspace plasma-desktop plasma-workspace-wayland kwin-x11 kwin-wayland qtwayland5
  kactivitymanagerd kded5
  libwayland-dev plasma-wayland-protocols
  # zone files for the test that changes the local zone under the clock
  tzdata
  # the Wayland tests: a headless compositor with Xwayland, and Qt's native platform plugin
  weston xwayland qt6-wayland
  # a real launcher reading the login entry, and dropping to another user where file modes count
  libglib2.0-bin util-linux
  # the installed tree's desktop metadata and manual page, and the Debian package
  desktop-file-utils appstream man-db
  lintian
  # the fuzzers and the memory checks
  clang libclang-rt-14-dev
  valgrind
  # the benchmarks' system-call counts
  strace
)

# What the Windows build and its tests under Wine need; scripts/windows.sh and scripts/test.sh
# install it.
WINDOWS_PACKAGES=(
  # Qt for Windows from Debian's own source (scripts/windows.sh), the cross compiler, the
  # installer
  dpkg-dev xz-utils g++-mingw-w64-x86-64-posix nsis
  # Wine with its own fonts, in a private X server with a window manager and an XEmbed tray
  wine wine64 fonts-wine
  xvfb xauth openbox trayer xdotool x11-utils imagemagick
)

# as_root COMMAND...: runs it as root, through sudo unless this is root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages PACKAGE...: installs those that are missing.
install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# add_source_lines: Qt for Windows is built from Debian's source, and apt-get source needs
# deb-src lines; adds them for the suites already in use.
add_source_lines() {
  apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:' && return 0
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    | as_root tee /etc/apt/sources.list.d/zell-omenday-src.sources >/dev/null
  as_root apt-get update -qq
}

# build [CMAKE-OPTION...]: configures BUILD_DIR with the preset "normal" and builds it.
build() {
  cmake -S "$ROOT" --preset normal -B "$BUILD_DIR" "$@" >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}
