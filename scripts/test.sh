#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
build
cd "$BUILD_DIR"
# Widget tests run on the offscreen platform; the few that need a real X server start Xvfb
# themselves.
unset DISPLAY WAYLAND_DISPLAY
ctest --output-on-failure -j"$(nproc)" --timeout 600
