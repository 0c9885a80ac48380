#pragma once

#include "Materials.h"
#include "RuneGlyphs.h"

#include <QImage>

#include <cstdint>

namespace StonePainter {
inline constexpr int Width = 113;
inline constexpr int Height = 151;
// The resolution written into the files, 96 dpi: set, not left to the screen of whatever machine
// runs the tool, so the files come out the same everywhere.
inline constexpr int DotsPerMeter = 3780;

// One stone of `material` with `glyph` carved into it, on white, `scale` times Width x Height
// pixels. The seed shapes the stone and its texture; the same seed gives the same picture at
// every scale.
QImage paint(const Material& material, const RuneGlyph& glyph, int scale, std::uint64_t seed);
} // namespace StonePainter
