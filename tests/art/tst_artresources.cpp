// The embedded pictures and icons: present under the paths the program asks for, of the sizes,
// formats and byte counts the windows expect, each picture holding the rune of its position.
#include "rune/RuneCatalogue.h"
#include "rune/RuneSet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtTest>

namespace {
// Bounds are inclusive and apply to both the plain and the @2x picture of every set and position.
constexpr qsizetype MinPictureBytes = 3584;
constexpr qsizetype MaxPictureBytes = 6656;
constexpr QSize PictureSize(113, 151);
constexpr int IconPngSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Returns an empty array when the path cannot be opened, so a missing resource shows up as an
// empty-byte failure rather than an error.
QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The frame markers (SOF0 baseline, SOF2 progressive, ...) before the first scan, found by walking
// the marker segments rather than by searching bytes.
QList<int> frameMarkers(const QByteArray& jpeg)
{
    // A result can equal {0xC0} only when a single baseline frame header appears before the first
    // scan; any malformed segment start appends -1 so the comparison fails.
    QList<int> found;
    if (!jpeg.startsWith("\xFF\xD8"))
        return {-1};
    qsizetype at = 2;
    // Needing four bytes ensures the two length bytes after the marker can be read.
    while (at + 4 <= jpeg.size()) {
        if (quint8(jpeg[at]) != 0xFF)
            return found << -1;
        const int marker = quint8(jpeg[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA) // start of scan: the headers are over
            break;
        // Markers 0xC4, 0xC8 and 0xCC sit inside the frame range but are not frame headers, so
        // they are skipped.
        const bool isFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame)
            found << marker;
        // The big-endian length counts its own two bytes but not the marker, hence the step of 2 +
        // length: a segment at offset 2 with length 16 moves the walk to 20.
        const int length = (quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]);
        at += 2 + length;
    }
    return found;
}

// Reads width bytes starting at at, highest byte first, so the bytes BE 08 give 0x08BE; at + width
// must stay within bytes.
quint32 littleEndian(const QByteArray& bytes, int at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}
} // namespace

class TestArtResources : public QObject {
    Q_OBJECT

private slots:
    void pictureIsBaselineJpegOfItsSizeHoldingTheRuneOfItsPosition_data();
    void pictureIsBaselineJpegOfItsSizeHoldingTheRuneOfItsPosition();
    void programIconIsOne32PixelImageAt256ColoursIn2238Bytes();
    void iconPngsComeInEveryThemeSizeEmbeddedAndAsFiles_data();
    void iconPngsComeInEveryThemeSizeEmbeddedAndAsFiles();
};

void TestArtResources::pictureIsBaselineJpegOfItsSizeHoldingTheRuneOfItsPosition_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("rune");
    for (RuneSet set : RuneSets::All) {
        for (int position = RuneCatalogue::First; position <= RuneCatalogue::Last; ++position) {
            const QString rune = QLatin1String(RuneCatalogue::at(position).name);
            const QString path = RuneSets::picturePath(set, position);
            // chopped(4) drops the last four characters of the path, so a path ending in .jpg
            // becomes one ending in @2x.jpg.
            const QString path2x = path.chopped(4) + QStringLiteral("@2x.jpg");
            QTest::addRow("%s %s", qPrintable(path), qPrintable(rune))
                << path << PictureSize << rune;
            QTest::addRow("%s %s", qPrintable(path2x), qPrintable(rune))
                << path2x << PictureSize * 2 << rune;
        }
    }
}

void TestArtResources::pictureIsBaselineJpegOfItsSizeHoldingTheRuneOfItsPosition()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QString, rune);

    QByteArray bytes = resource(path);
    QVERIFY2(!bytes.isEmpty(), "picture missing from the resources");
    QVERIFY2(bytes.size() >= MinPictureBytes && bytes.size() <= MaxPictureBytes,
             qPrintable(QStringLiteral("%1 bytes").arg(bytes.size())));
    QCOMPARE(frameMarkers(bytes), QList<int>{0xC0});

    // bytes is non-const because QBuffer needs a modifiable array; the reader reads size and text
    // from the header before decoding.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    QCOMPARE(reader.size(), size);
    QCOMPARE(reader.text(QStringLiteral("Rune")), rune);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

void TestArtResources::programIconIsOne32PixelImageAt256ColoursIn2238Bytes()
{
    const QByteArray ico = resource(QStringLiteral(":/icons/omenday.ico"));
    QCOMPARE(ico.size(), 2238);
    QCOMPARE(littleEndian(ico, 0, 2), 0u);  // reserved
    QCOMPARE(littleEndian(ico, 2, 2), 1u);  // an icon, not a cursor
    QCOMPARE(littleEndian(ico, 4, 2), 1u);  // one image
    QCOMPARE(littleEndian(ico, 6, 1), 32u); // width
    QCOMPARE(littleEndian(ico, 7, 1), 32u); // height
    QCOMPARE(littleEndian(ico, 12, 2), 8u); // bits per pixel in the directory
    // The first directory entry starts at byte 6, so its data offset lies at 18; 14 bytes into the
    // bitmap header is its bit count.
    const quint32 imageOffset = littleEndian(ico, 18, 4);
    QCOMPARE(littleEndian(ico, int(imageOffset) + 14, 2), 8u); // and in the bitmap header

    const QImage icon = QImage::fromData(ico, "ico");
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));

    // The windows carry the same picture, pixel for pixel, from a PNG.
    const QImage window(QStringLiteral(":/icons/omenday-window.png"));
    // Both images are converted to one format so that only pixel differences, not storage formats,
    // can fail the comparison.
    QCOMPARE(window.convertToFormat(QImage::Format_ARGB32),
             icon.convertToFormat(QImage::Format_ARGB32));
}

void TestArtResources::iconPngsComeInEveryThemeSizeEmbeddedAndAsFiles_data()
{
    QTest::addColumn<int>("size");
    for (int size : IconPngSizes)
        QTest::addRow("%d px", size) << size;
}

void TestArtResources::iconPngsComeInEveryThemeSizeEmbeddedAndAsFiles()
{
    QFETCH(int, size);
    const QString name = QStringLiteral("omenday-%1.png").arg(size);

    const QImage embedded(QStringLiteral(":/icons/") + name);
    QCOMPARE(embedded.size(), QSize(size, size));
    QVERIFY(embedded.hasAlphaChannel());

    // An unreadable file yields an empty array, which fails against the embedded bytes checked as
    // a valid image above.
    const QByteArray file = [&] {
        QFile png(QDir(QStringLiteral(OMENDAY_ICON_PNG_DIR)).filePath(name));
        return png.open(QIODevice::ReadOnly) ? png.readAll() : QByteArray();
    }();
    // The file on disk must match the embedded PNG byte for byte, not merely in size.
    QCOMPARE(file, resource(QStringLiteral(":/icons/") + name));
}

QTEST_GUILESS_MAIN(TestArtResources)
#include "tst_artresources.moc"
