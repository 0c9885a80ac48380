/*
 * Holds the fixed stroke table of the 25 runes, sorted by name, and turns a glyph into a
 * QPainterPath. at converts a 1-based catalogue position into a table index. path scales the unit
 * box to the requested height and a width of BoxAspect times that height. It also moves the
 * strokes sideways so that their horizontal extent is centred on the given point, and makes each
 * stroke its own open subpath.
 */
#include "RuneGlyphs.h"

#include <algorithm>

namespace {
// Shapes follow the Elder Futhark characters of the Unicode Runic block, drawn straight-lined as
// they are cut in stone. x runs 0 (left) to 1 (right), y 0 (top) to 1 (bottom).
const std::array<RuneGlyph, RuneGlyphs::Count> glyphs = {{
    {"Algiz", U'\u16C9', {{{0.5, 0.0}, {0.5, 1.0}}, {{0.05, 0.05}, {0.5, 0.5}, {0.95, 0.05}}}},
    {"Ansuz",
     U'\u16A8',
     {{{0.25, 0.0}, {0.25, 1.0}}, {{0.25, 0.0}, {0.8, 0.26}}, {{0.25, 0.26}, {0.8, 0.52}}}},
    {"Berkano",
     U'\u16D2',
     {{{0.22, 0.0}, {0.22, 1.0}},
      {{0.22, 0.0}, {0.8, 0.25}, {0.22, 0.5}, {0.8, 0.75}, {0.22, 1.0}}}},
    {"Blank", 0, {}},
    {"Dagaz",
     U'\u16DE',
     {{{0.0, 0.0}, {0.0, 1.0}},
      {{1.0, 0.0}, {1.0, 1.0}},
      {{0.0, 0.0}, {1.0, 1.0}},
      {{1.0, 0.0}, {0.0, 1.0}}}},
    {"Ehwas", U'\u16D6', {{{0.05, 1.0}, {0.05, 0.0}, {0.5, 0.3}, {0.95, 0.0}, {0.95, 1.0}}}},
    {"Eihwas",
     U'\u16C7',
     {{{0.55, 0.0}, {0.55, 1.0}}, {{0.55, 0.0}, {0.92, 0.2}}, {{0.55, 1.0}, {0.18, 0.8}}}},
    {"Fehu",
     U'\u16A0',
     {{{0.22, 0.0}, {0.22, 1.0}}, {{0.22, 0.3}, {0.82, 0.0}}, {{0.22, 0.6}, {0.82, 0.3}}}},
    {"Gebo", U'\u16B7', {{{0.05, 0.0}, {0.95, 1.0}}, {{0.95, 0.0}, {0.05, 1.0}}}},
    {"Hagalaz",
     U'\u16BA',
     {{{0.08, 0.0}, {0.08, 1.0}}, {{0.92, 0.0}, {0.92, 1.0}}, {{0.08, 0.3}, {0.92, 0.65}}}},
    {"Ingwaz", U'\u16DC', {{{0.5, 0.3}, {0.8, 0.5}, {0.5, 0.7}, {0.2, 0.5}, {0.5, 0.3}}}},
    {"Isa", U'\u16C1', {{{0.5, 0.0}, {0.5, 1.0}}}},
    {"Jera",
     U'\u16C3',
     {{{0.5, 0.0}, {0.12, 0.3}, {0.45, 0.6}}, {{0.55, 0.4}, {0.88, 0.7}, {0.5, 1.0}}}},
    {"Kenaz", U'\u16B2', {{{0.72, 0.25}, {0.3, 0.5}, {0.72, 0.75}}}},
    {"Laguz", U'\u16DA', {{{0.28, 0.0}, {0.28, 1.0}}, {{0.28, 0.0}, {0.8, 0.3}}}},
    {"Mannaz",
     U'\u16D7',
     {{{0.05, 0.0}, {0.05, 1.0}},
      {{0.95, 0.0}, {0.95, 1.0}},
      {{0.05, 0.0}, {0.95, 0.5}},
      {{0.95, 0.0}, {0.05, 0.5}}}},
    {"Nauthiz", U'\u16BE', {{{0.5, 0.0}, {0.5, 1.0}}, {{0.18, 0.32}, {0.82, 0.62}}}},
    {"Othala",
     U'\u16DF',
     {{{0.1, 0.38}, {0.5, 0.0}, {0.9, 0.38}},
      {{0.1, 0.38}, {0.85, 1.0}},
      {{0.9, 0.38}, {0.15, 1.0}}}},
    {"Perthro",
     U'\u16C8',
     {{{0.15, 0.0}, {0.15, 1.0}},
      {{0.15, 0.0}, {0.5, 0.22}, {0.85, 0.0}},
      {{0.15, 1.0}, {0.5, 0.78}, {0.85, 1.0}}}},
    // One line from the foot of the stave, so the icon's R has clean corners.
    {"Raidho", U'\u16B1', {{{0.2, 1.0}, {0.2, 0.0}, {0.78, 0.25}, {0.25, 0.5}, {0.8, 1.0}}}},
    {"Sowilo", U'\u16CA', {{{0.85, 0.0}, {0.15, 0.25}, {0.85, 0.5}, {0.15, 0.75}, {0.85, 1.0}}}},
    {"Thurisaz",
     U'\u16A6',
     {{{0.22, 0.0}, {0.22, 1.0}}, {{0.22, 0.25}, {0.78, 0.5}, {0.22, 0.75}}}},
    {"Tiwas", U'\u16CF', {{{0.5, 0.0}, {0.5, 1.0}}, {{0.08, 0.35}, {0.5, 0.0}, {0.92, 0.35}}}},
    {"Uruz", U'\u16A2', {{{0.12, 1.0}, {0.12, 0.0}, {0.88, 0.35}, {0.88, 1.0}}}},
    {"Wunjo", U'\u16B9', {{{0.22, 0.0}, {0.22, 1.0}}, {{0.22, 0.0}, {0.75, 0.22}, {0.22, 0.44}}}},
}};
} // namespace

const std::array<RuneGlyph, RuneGlyphs::Count>& RuneGlyphs::all()
{
    return glyphs;
}

const RuneGlyph& RuneGlyphs::at(int position)
{
    // std::array::at throws std::out_of_range for positions outside 1 to 25 rather than reading
    // past the table.
    return glyphs.at(std::size_t(position - 1));
}

QPainterPath RuneGlyphs::path(const RuneGlyph& glyph, QPointF centre, double height)
{
    // Starting at the far ends of the unit range lets the first point set both; every x in the
    // table lies between 0 and 1.
    double left = 1.0;
    double right = 0.0;
    for (const GlyphStroke& stroke : glyph.strokes) {
        for (QPointF point : stroke) {
            left = std::min(left, point.x());
            right = std::max(right, point.x());
        }
    }
    const double width = height * BoxAspect;
    // Moves the middle of the strokes onto the middle of the box. Laguz spans x 0.28 to 0.8 with
    // its middle at 0.54, so it shifts by -0.04. Blank has no strokes and no shift.
    const double shiftX = glyph.strokes.empty() ? 0.0 : 0.5 - (left + right) / 2;
    // At height 100 the box is 56 wide, and its top left lies 28 left of and 50 above the centre.
    const QPointF topLeft = centre - QPointF(width / 2, height / 2);

    QPainterPath result;
    for (const GlyphStroke& stroke : glyph.strokes) {
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            const QPointF point =
                topLeft + QPointF((stroke[i].x() + shiftX) * width, stroke[i].y() * height);
            // Each stroke starts a new subpath, so separate strokes are never joined by a line.
            if (i == 0)
                result.moveTo(point);
            else
                result.lineTo(point);
        }
    }
    return result;
}
