// The art says what it should: every rune has its own glyph, and every picture set its own
// material, so a wrong glyph table or a set copied from another fails here.
#include "rune/RuneCatalogue.h"
#include "rune/RuneSet.h"
#include "runeart/RuneGlyphs.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {
constexpr int BlankPosition = 4;
constexpr QSize RasterSize(30, 40);
// Two glyphs drawn in a 30 x 40 raster must differ in at least this many pixels. The closest
// real pairs, Isa and Nauthiz or Laguz and Wunjo (a stave with or without one short line), differ
// in about 40; a copied entry in none.
constexpr int MinPixelsApart = 20;

// A glyph as a bitmap: which pixels its strokes cover.
QImage raster(const RuneGlyph& glyph)
{
    QImage image(RasterSize, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(RuneGlyphs::path(glyph, QPointF(15, 20), 32));
    return image;
}

int pixelsApart(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixelColor(x, y).value() > 127) != (b.pixelColor(x, y).value() > 127);
    return count;
}

// The mean colour of the middle of every picture of a set, where the stone always is.
QColor stoneColour(RuneSet set)
{
    double red = 0, green = 0, blue = 0, count = 0;
    for (int position = RuneCatalogue::First; position <= RuneCatalogue::Last; ++position) {
        const QImage picture(RuneSets::picturePath(set, position));
        for (int y = picture.height() * 3 / 10; y < picture.height() * 7 / 10; ++y) {
            for (int x = picture.width() * 3 / 10; x < picture.width() * 7 / 10; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                red += qRed(pixel);
                green += qGreen(pixel);
                blue += qBlue(pixel);
                ++count;
            }
        }
    }
    return QColor(qRound(red / count), qRound(green / count), qRound(blue / count));
}
} // namespace

class TestArtLooks : public QObject {
    Q_OBJECT

private slots:
    void glyphTableHoldsTheCatalogueRunesInOrder();
    void everyGlyphDiffersFromEveryOther();
    void stoneHasTheColourOfItsSet_data();
    void stoneHasTheColourOfItsSet();
    void setsDifferInColour();
};

void TestArtLooks::glyphTableHoldsTheCatalogueRunesInOrder()
{
    QCOMPARE(RuneGlyphs::Count, RuneCatalogue::Last);
    for (int position = RuneCatalogue::First; position <= RuneCatalogue::Last; ++position) {
        const RuneGlyph& glyph = RuneGlyphs::at(position);
        QCOMPARE(QLatin1String(glyph.name), QLatin1String(RuneCatalogue::at(position).name));
        QCOMPARE(glyph.strokes.empty(), position == BlankPosition);
        for (const GlyphStroke& stroke : glyph.strokes) {
            QVERIFY2(stroke.size() >= 2, glyph.name);
            for (QPointF point : stroke)
                QVERIFY2(point.x() >= 0 && point.x() <= 1 && point.y() >= 0 && point.y() <= 1,
                         glyph.name);
        }
    }
}

void TestArtLooks::everyGlyphDiffersFromEveryOther()
{
    const QImage blank = raster(RuneGlyphs::at(BlankPosition));
    for (int a = RuneCatalogue::First; a <= RuneCatalogue::Last; ++a) {
        const QImage first = raster(RuneGlyphs::at(a));
        for (int b = a + 1; b <= RuneCatalogue::Last; ++b) {
            const int apart = pixelsApart(first, raster(RuneGlyphs::at(b)));
            QVERIFY2(apart >= MinPixelsApart,
                     qPrintable(QStringLiteral("%1 and %2 differ in %3 pixels")
                                    .arg(QLatin1String(RuneGlyphs::at(a).name),
                                         QLatin1String(RuneGlyphs::at(b).name))
                                    .arg(apart)));
        }
    }
}

void TestArtLooks::stoneHasTheColourOfItsSet_data()
{
    QTest::addColumn<RuneSet>("set");
    QTest::addColumn<int>("hueFrom"); // degrees, may wrap past 360; -1: no hue asked
    QTest::addColumn<int>("hueTo");
    QTest::addColumn<double>("minSaturation");
    QTest::addColumn<double>("maxSaturation");
    QTest::addColumn<double>("minLightness");
    QTest::addColumn<double>("maxLightness");
    // Measured on the pictures as drawn (mean of the middle of all 25), with room around each.
    // clang-format off
    QTest::newRow("gold, golden") << RuneSet::Gold   << 35  << 55  << 0.35 << 1.0  << 0.4  << 0.75;
    QTest::newRow("ice, icy")     << RuneSet::Ice    << 185 << 225 << 0.0  << 1.0  << 0.7  << 1.0;
    QTest::newRow("jade, green")  << RuneSet::Jade   << 115 << 165 << 0.2  << 1.0  << 0.3  << 0.6;
    QTest::newRow("spirit, pink") << RuneSet::Spirit << 320 << 370 << 0.25 << 1.0  << 0.5  << 0.8;
    QTest::newRow("stone, grey")  << RuneSet::Stone  << -1  << -1  << 0.0  << 0.08 << 0.35 << 0.65;
    // clang-format on
}

void TestArtLooks::stoneHasTheColourOfItsSet()
{
    QFETCH(RuneSet, set);
    QFETCH(int, hueFrom);
    QFETCH(int, hueTo);
    QFETCH(double, minSaturation);
    QFETCH(double, maxSaturation);
    QFETCH(double, minLightness);
    QFETCH(double, maxLightness);

    const QColor colour = stoneColour(set);
    const QByteArray measured = QStringLiteral("%1: hue %2, saturation %3, lightness %4")
                                    .arg(colour.name())
                                    .arg(colour.hslHue())
                                    .arg(colour.hslSaturationF(), 0, 'f', 2)
                                    .arg(colour.lightnessF(), 0, 'f', 2)
                                    .toLatin1();
    if (hueFrom >= 0) {
        const int hue = colour.hslHue() < hueFrom ? colour.hslHue() + 360 : colour.hslHue();
        QVERIFY2(hue >= hueFrom && hue <= hueTo, measured);
    }
    QVERIFY2(colour.hslSaturationF() >= minSaturation && colour.hslSaturationF() <= maxSaturation,
             measured);
    QVERIFY2(colour.lightnessF() >= minLightness && colour.lightnessF() <= maxLightness, measured);
}

void TestArtLooks::setsDifferInColour()
{
    // Ice and Stone are both unsaturated; they must still stand well apart.
    constexpr double MinDistance = 40;
    for (std::size_t a = 0; a < RuneSets::All.size(); ++a) {
        for (std::size_t b = a + 1; b < RuneSets::All.size(); ++b) {
            const QColor first = stoneColour(RuneSets::All[a]);
            const QColor second = stoneColour(RuneSets::All[b]);
            const double distance =
                std::hypot(first.red() - second.red(), first.green() - second.green(),
                           first.blue() - second.blue());
            QVERIFY2(distance >= MinDistance,
                     qPrintable(RuneSets::name(RuneSets::All[a]) + QStringLiteral(" and ") +
                                RuneSets::name(RuneSets::All[b])));
        }
    }
}

QTEST_GUILESS_MAIN(TestArtLooks)
#include "tst_artlooks.moc"
