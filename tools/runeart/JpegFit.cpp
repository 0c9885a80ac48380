#include "JpegFit.h"

#include <QBuffer>
#include <QImageWriter>

namespace {
QByteArray jpeg(const QImage& image, const QString& runeName, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // Optimised Huffman tables buy quality per byte and keep the file baseline (SOF0);
    // progressive scans would not.
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(false);
    writer.setText(QStringLiteral("Rune"), runeName);
    if (!writer.write(image))
        return {};
    return bytes;
}
} // namespace

std::optional<JpegFit::Encoded> JpegFit::encode(const QImage& image, const QString& runeName)
{
    // File size grows with quality; find the highest quality that still fits.
    int low = 1;
    int high = 95; // above this the file only grows, hardly the picture
    std::optional<Encoded> best;
    while (low <= high) {
        const int quality = (low + high) / 2;
        QByteArray bytes = jpeg(image, runeName, quality);
        if (!bytes.isEmpty() && bytes.size() <= MaxBytes) {
            best = Encoded{std::move(bytes), quality};
            low = quality + 1;
        } else {
            high = quality - 1;
        }
    }
    if (!best || best->bytes.size() < MinBytes)
        return std::nullopt;
    return best;
}
