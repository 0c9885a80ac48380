// runeart: draws the rune pictures and the program icon for the build.
//   runeart --out DIR          writes DIR/runes/<set>/<nn>.jpg and <nn>@2x.jpg, DIR/icons/...
//   runeart --sheet FILE.png   writes a contact sheet of all pictures for review
#include "ContactSheet.h"
#include "JpegFit.h"
#include "Materials.h"
#include "Noise.h"
#include "ProgramIcon.h"
#include "RuneGlyphs.h"
#include "StonePainter.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

struct Picture {
    QString path; // relative to the output folder
    QByteArray jpeg;
};

// Creates the file's folder first; fails if the file cannot be opened, is written short or cannot
// be flushed.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

std::uint64_t pictureSeed(int set, int position)
{
    // set * 1000 + position is distinct for every set and position because positions stop at 25;
    // Noise::mix then turns that number into the seed.
    return Noise::mix(std::uint64_t(set) * 1000 + std::uint64_t(position));
}

// Renders and encodes one picture; complains and returns nothing when it cannot fit the size.
std::optional<JpegFit::Encoded> makePicture(int set, int position, int scale)
{
    // set comes from the callers' loops over Materials::all(), and position runs from 1 to
    // RuneGlyphs::Count.
    const Material& material = Materials::all()[std::size_t(set)];
    const RuneGlyph& glyph = RuneGlyphs::at(position);
    const QImage image = StonePainter::paint(material, glyph, scale, pictureSeed(set, position));
    // The glyph's name is passed with the picture to JpegFit::encode.
    auto encoded = JpegFit::encode(image, QString::fromLatin1(glyph.name));
    if (!encoded)
        std::fprintf(stderr, "runeart: %s %02d at %dx fits no quality within %lld..%lld bytes\n",
                     material.folder, position, scale, qlonglong(JpegFit::MinBytes),
                     qlonglong(JpegFit::MaxBytes));
    return encoded;
}

int writeAll(const QString& folder)
{
    const QDir out(folder);
    // Indexed by scale, 1 or 2, so index 0 is never touched.
    int lowest[3] = {101, 101, 101};
    int highest[3] = {0, 0, 0};
    for (int set = 0; set < int(Materials::all().size()); ++set) {
        const QString setFolder =
            QStringLiteral("runes/%1/")
                .arg(QLatin1String(Materials::all()[std::size_t(set)].folder));
        for (int position = 1; position <= RuneGlyphs::Count; ++position) {
            for (int scale : {1, 2}) {
                const auto encoded = makePicture(set, position, scale);
                // The first picture that cannot be encoded or written stops the run with exit code
                // 1; files already written stay.
                if (!encoded)
                    return 1;
                const QString name = QStringLiteral("%1%2.jpg")
                                         .arg(position, 2, 10, QLatin1Char('0'))
                                         .arg(scale == 2 ? QStringLiteral("@2x") : QString());
                if (!writeFile(out.filePath(setFolder + name), encoded->bytes)) {
                    std::fprintf(stderr, "runeart: cannot write %s\n",
                                 qPrintable(out.filePath(setFolder + name)));
                    return 1;
                }
                lowest[scale] = std::min(lowest[scale], encoded->quality);
                highest[scale] = std::max(highest[scale], encoded->quality);
            }
        }
    }

    const QByteArray ico = ProgramIcon::ico(ProgramIcon::paint(ProgramIcon::IcoSize));
    // Each later write runs before `&& written` is checked, so one failed icon does not stop the
    // rest from being tried.
    bool written = writeFile(out.filePath(QStringLiteral("icons/omenday.ico")), ico);
    // The same 256-colour picture for the windows: Qt reads PNG itself, an icon file only
    // through a plugin it must load first.
    written = QImage::fromData(ico, "ico")
                  .save(out.filePath(QStringLiteral("icons/omenday-window.png")), "png") &&
              written;
    // One PNG per size, each painted at that size rather than scaled from another.
    for (int size : ProgramIcon::PngSizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded into memory first, then written with writeFile so that its folder is
        // created.
        written = ProgramIcon::paint(size).save(&buffer, "png") && written;
        written = writeFile(out.filePath(QStringLiteral("icons/omenday-%1.png").arg(size)), png) &&
                  written;
    }
    if (!written) {
        std::fprintf(stderr, "runeart: cannot write the icons into %s\n", qPrintable(folder));
        return 1;
    }
    // The count is the number of sets times 25 runes times 2 scales.
    std::printf("runeart: %d pictures, JPEG quality %d..%d at 1x and %d..%d at 2x; icons\n",
                int(Materials::all().size()) * RuneGlyphs::Count * 2, lowest[1], highest[1],
                lowest[2], highest[2]);
    return 0;
}

int writeSheet(const QString& file, int scale)
{
    // One row per material, holding its pictures in catalogue order.
    std::vector<ContactSheet::Row> rows;
    for (int set = 0; set < int(Materials::all().size()); ++set) {
        ContactSheet::Row row{QLatin1String(Materials::all()[std::size_t(set)].folder), {}};
        for (int position = 1; position <= RuneGlyphs::Count; ++position) {
            const auto encoded = makePicture(set, position, scale);
            if (!encoded)
                return 1;
            // The sheet shows the pictures as shipped: decoded from their JPEG files.
            row.pictures.push_back(QImage::fromData(encoded->bytes, "jpeg"));
        }
        rows.push_back(std::move(row));
    }
    std::vector<QString> names;
    for (const RuneGlyph& glyph : RuneGlyphs::all())
        names.push_back(QString::fromLatin1(glyph.name));
    // The first icon is the ICO decoded again, so it shows the 256-colour version; the rest are
    // the PNG sizes in PngSizes order.
    std::vector<QImage> icons{
        QImage::fromData(ProgramIcon::ico(ProgramIcon::paint(ProgramIcon::IcoSize)), "ico")};
    for (int size : ProgramIcon::PngSizes)
        icons.push_back(ProgramIcon::paint(size));
    // The contact sheet is saved as PNG whatever the file name's extension.
    if (!ContactSheet::compose(rows, names, icons).save(file, "png")) {
        std::fprintf(stderr, "runeart: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the rune pictures and program icon."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Write all pictures and icons into <folder>."),
                                 QStringLiteral("folder"));
    const QCommandLineOption sheet(
        QStringLiteral("sheet"), QStringLiteral("Write a contact sheet of all pictures to <file>."),
        QStringLiteral("file"));
    const QCommandLineOption doubleSize(QStringLiteral("2x"),
                                        QStringLiteral("The sheet shows the @2x pictures."));
    parser.addOptions({out, sheet, doubleSize});

    // The argument list is built by hand so the options can be parsed before any application
    // object exists, since they decide which kind of application to create.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A failed parse or a missing --out goes on to the GUI path, where process reports errors;
    // --out wins when --sheet is also given.
    if (parser.parse(arguments) && parser.isSet(out)) {
        // Drawing into images needs no window system; staying clear of it keeps the build quiet
        // and independent of platform plugins.
        QCoreApplication app(argc, argv);
        return writeAll(parser.value(out));
    }
    // Only the sheet's labels need fonts, and fonts need the GUI application; never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // process handles --help and invalid options and exits on them.
    parser.process(app);
    if (parser.isSet(sheet))
        return writeSheet(parser.value(sheet), parser.isSet(doubleSize) ? 2 : 1);
    // With neither option set, prints help and exits with code 2.
    parser.showHelp(2);
}
