#pragma once

#include <QByteArray>
#include <QImage>

namespace ProgramIcon {
inline constexpr int IcoSize = 32;
inline constexpr int PngSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A golden rune shaped like the letter R (Raidho) on a teal square, `size` pixels square, with
// transparent corners.
QImage paint(int size);

// `icon` (IcoSize square) as a single-image ICO file at 8 bits per pixel: a 256-colour palette
// and a 1-bit transparency mask, 2238 bytes.
QByteArray ico(const QImage& icon);
} // namespace ProgramIcon
