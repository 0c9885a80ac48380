#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

// One carved line of a rune: a polyline through points in the glyph box, where (0, 0) is the
// box's top left and (1, 1) its bottom right.
using GlyphStroke = std::vector<QPointF>;

struct RuneGlyph {
    const char* name;   // as in the rune catalogue
    char32_t codePoint; // the Runic character whose standard shape the strokes follow; 0: none
    std::vector<GlyphStroke> strokes;
};

namespace RuneGlyphs {
inline constexpr int Count = 25;
// The glyph box is this much narrower than it is high: the stave proportions of carved runes.
inline constexpr double BoxAspect = 0.56;

// The glyphs in rune catalogue order: index 0 is rune 1 (Algiz), index 24 rune 25 (Wunjo).
const std::array<RuneGlyph, Count>& all();
const RuneGlyph& at(int position); // position 1 to 25

// The glyph's strokes as open polylines, with the glyph box of height `height` centred on
// `centre` and the strokes' own extent centred across it, so narrow runes stand in the middle.
QPainterPath path(const RuneGlyph& glyph, QPointF centre, double height);
} // namespace RuneGlyphs
