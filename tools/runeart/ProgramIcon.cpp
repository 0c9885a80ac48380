/*
 * Draws the program icon with QPainter and packs a square picture into a one-image ICO file. paint
 * fills a teal rounded square and strokes the rune at catalogue position 20 over it, adding a dark
 * offset copy beneath from 24 pixels up. ico counts the colours of the pixels it treats as opaque
 * and reduces them by median cut to at most 255 averages after a black entry 0. It then writes the
 * headers, the palette, one palette index per pixel and a 1-bit mask. nearest maps each pixel to a
 * palette entry, and appendLe writes every multi-byte header field.
 */
#include "ProgramIcon.h"

#include "RuneGlyphs.h"
#include "StonePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>
#include <vector>

namespace {
// The Raidho entry of the glyph table, counted from 1 as RuneGlyphs::at expects.
constexpr int RaidhoPosition = 20;
// Palette slots written into the ICO whether or not the picture uses that many colours; unused
// slots are padded with black.
constexpr int PaletteSize = 256;

// Median cut: split the box of colours with the widest spread at its median until there are
// enough boxes; each box becomes one palette entry, the average of its colours.
struct ColourCount {
    // One distinct colour, with alpha forced to 255; count is how many opaque pixels have it and
    // weights the box average.
    QRgb colour;
    int count;
};

// Channel 0 is red, 1 is green and anything else is blue, so medianCut can loop over the three
// channels by number.
int channel(QRgb colour, int which)
{
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

// Starts from a single box holding every colour and repeatedly halves the box with the largest
// spread, counted in distinct colours rather than pixels. Boxes with one colour are never split.
// Because the colours are distinct, any box of two or more has some spread, so the loop stops
// early only when each box is one colour. Returns one entry per box, at most boxesWanted.
std::vector<QRgb> medianCut(std::vector<ColourCount> colours, int boxesWanted)
{
    using Box = std::vector<ColourCount>;
    std::vector<Box> boxes{std::move(colours)};
    const auto spread = [](const Box& box, int which) {
        int low = 255, high = 0;
        for (const ColourCount& c : box) {
            low = std::min(low, channel(c.colour, which));
            high = std::max(high, channel(c.colour, which));
        }
        return high - low;
    };
    while (int(boxes.size()) < boxesWanted) {
        // widest stays -1 when no box can be split; a spread must beat 0, so a channel on which
        // all colours agree never wins.
        int widest = -1, widestChannel = 0, widestSpread = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            for (int which = 0; which < 3; ++which) {
                if (boxes[std::size_t(i)].size() > 1 &&
                    spread(boxes[std::size_t(i)], which) > widestSpread) {
                    widest = i;
                    widestChannel = which;
                    widestSpread = spread(boxes[std::size_t(i)], which);
                }
            }
        }
        if (widest < 0)
            break; // every box holds one colour: the palette is exact
        Box& box = boxes[std::size_t(widest)];
        // A stable sort over colours that arrive in map order means the same picture always splits
        // the same way.
        std::stable_sort(box.begin(), box.end(), [&](const ColourCount& a, const ColourCount& b) {
            return channel(a.colour, widestChannel) < channel(b.colour, widestChannel);
        });
        // The lower half by this channel stays in place and the upper half becomes a new box: of 5
        // colours, 2 stay and 3 move.
        std::size_t split = box.size() / 2;
        Box upper(box.begin() + std::ptrdiff_t(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (const ColourCount& c : box) {
            r += qRed(c.colour) * c.count;
            g += qGreen(c.colour) * c.count;
            b += qBlue(c.colour) * c.count;
            n += c.count;
        }
        // The average is weighted by pixel count and rounded. Red 0 on 3 pixels and red 255 on 1
        // pixel gives (0 * 3 + 255) / 4 = 63.75, rounded to 64.
        palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
    }
    return palette;
}

// Returns the index of the entry at the least squared RGB distance, entry 0 included; on a tie the
// lower index wins because the comparison is strict.
int nearest(const std::vector<QRgb>& palette, QRgb colour)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(palette[std::size_t(i)]) - qRed(colour);
        const int dg = qGreen(palette[std::size_t(i)]) - qGreen(colour);
        const int db = qBlue(palette[std::size_t(i)]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Writes the lowest byte first, as the ICO and BMP headers store numbers: 2216 in 4 bytes becomes
// A8 08 00 00.
void appendLe(QByteArray& bytes, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}
} // namespace

QImage ProgramIcon::paint(int size)
{
    // The image is drawn premultiplied for QPainter and converted to plain ARGB32 on return, the
    // format that ico and the PNG writer receive.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(StonePainter::DotsPerMeter);
    image.setDotsPerMeterY(StonePainter::DotsPerMeter);
    // Starts transparent so the corners outside the rounded square stay clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const double s = size;
    QLinearGradient teal(0, 0, 0, s);
    teal.setColorAt(0, QColor(38, 170, 166));
    teal.setColorAt(1, QColor(10, 108, 108));
    // The square is inset half a pixel so that a one-pixel outline centred on its edge stays
    // inside the image.
    const QRectF square(0.5, 0.5, s - 1, s - 1);
    // The outline thickens with the size: one pixel up to 32, 8 pixels at 256.
    painter.setPen(QPen(QColor(6, 78, 80), std::max(1.0, s / 32)));
    painter.setBrush(teal);
    painter.drawRoundedRect(square, s * 0.12, s * 0.12);

    // The rune is 0.68 of the icon's height and centred; RuneGlyphs::path narrows its box by
    // BoxAspect.
    const QPainterPath rune =
        RuneGlyphs::path(RuneGlyphs::at(RaidhoPosition), QPointF(s / 2, s / 2), s * 0.68);
    const double stroke = s * 0.11;
    painter.setBrush(Qt::NoBrush);
    // Below 24 pixels the shadow would fill the R's bow.
    if (size >= 24) {
        painter.setPen(QPen(QColor(40, 28, 4, 200), stroke + s * 0.05, Qt::SolidLine, Qt::FlatCap,
                            Qt::MiterJoin));
        // The shadow is the same path drawn wider and shifted down and right, so it shows beyond
        // the gold on that side.
        painter.drawPath(rune.translated(s * 0.025, s * 0.03));
    }
    QLinearGradient gold(s * 0.3, s * 0.15, s * 0.7, s * 0.85);
    gold.setColorAt(0, QColor(255, 236, 150));
    gold.setColorAt(0.5, QColor(236, 186, 60));
    gold.setColorAt(1, QColor(190, 128, 22));
    // Flat caps and mitre joins keep the stroke ends square and the R's corners sharp.
    QPen pen(QBrush(gold), stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawPath(rune);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray ProgramIcon::ico(const QImage& icon)
{
    // Only the width is read, so the picture is taken to be square, and its width goes into the
    // single size byte of the directory entry.
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    const int size = argb.width();

    // ICO has a 1-bit mask: a pixel at least half covered counts as opaque.
    const auto opaque = [&](int x, int y) { return qAlpha(argb.pixel(x, y)) >= 128; };
    // With alpha forced to 255 in the key, pixels with the same RGB but different partial alpha
    // count as one colour.
    std::map<QRgb, int> counts;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (opaque(x, y))
                ++counts[argb.pixel(x, y) | 0xFF000000u];
    std::vector<ColourCount> colours;
    for (const auto& [colour, count] : counts)
        colours.push_back({colour, count});
    // Entry 0 stays black for the transparent pixels; the picture gets the other 255.
    std::vector<QRgb> palette{qRgb(0, 0, 0)};
    // medianCut returns fewer than 255 entries when the picture has fewer distinct opaque colours.
    for (QRgb colour : medianCut(std::move(colours), PaletteSize - 1))
        palette.push_back(colour);

    const int xorRowBytes = size;                   // 8 bits a pixel, already a multiple of 4
    const int andRowBytes = ((size + 31) / 32) * 4; // 1 bit a pixel, rows padded to 4 bytes
    // For 32 pixels this is 40 + 1024 + 32 * (32 + 4) = 2216 bytes; with the 22 bytes ahead of it,
    // the file is 2238 bytes.
    const int imageBytes = 40 + PaletteSize * 4 + size * (xorRowBytes + andRowBytes);

    QByteArray bytes;
    // ICONDIR and its one ICONDIRENTRY.
    appendLe(bytes, 0, 2);
    appendLe(bytes, 1, 2); // type: icon
    appendLe(bytes, 1, 2); // one image
    bytes.append(char(size));
    bytes.append(char(size));
    bytes.append(char(0)); // 0 colours here means 256
    bytes.append(char(0));
    appendLe(bytes, 1, 2); // planes
    appendLe(bytes, 8, 2); // bits per pixel
    appendLe(bytes, quint32(imageBytes), 4);
    // The bitmap's offset: the 6-byte directory plus the 16-byte entry.
    appendLe(bytes, 6 + 16, 4);
    // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
    appendLe(bytes, 40, 4);
    appendLe(bytes, quint32(size), 4);
    appendLe(bytes, quint32(size * 2), 4);
    appendLe(bytes, 1, 2);
    appendLe(bytes, 8, 2);
    appendLe(bytes, 0, 4); // no compression
    // Size of the pixel indices and mask together, without the header and palette.
    appendLe(bytes, quint32(size * (xorRowBytes + andRowBytes)), 4);
    appendLe(bytes, 0, 4);
    appendLe(bytes, 0, 4);
    // Colours used: all 256 palette slots are written below.
    appendLe(bytes, PaletteSize, 4);
    appendLe(bytes, 0, 4);
    for (int i = 0; i < PaletteSize; ++i) {
        // Slots past the palette are filled with black so the table always has 256 entries.
        const QRgb colour = i < int(palette.size()) ? palette[std::size_t(i)] : qRgb(0, 0, 0);
        // Each entry is stored blue, green, red, then a zero byte.
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
        bytes.append(char(0));
    }
    // Rows run bottom to top.
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            bytes.append(char(opaque(x, y) ? nearest(palette, argb.pixel(x, y) | 0xFF000000u) : 0));
    // A set mask bit means transparent, most significant bit first: x = 10 sets 0x20 in byte 1.
    // Transparent pixels were also given index 0, black, so screen AND 1 XOR 0 leaves the
    // background as it was.
    for (int y = size - 1; y >= 0; --y) {
        // Each mask row starts cleared, padding included; at 32 pixels a row is 4 bytes.
        QByteArray row(andRowBytes, '\0');
        for (int x = 0; x < size; ++x)
            if (!opaque(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        bytes.append(row);
    }
    return bytes;
}
