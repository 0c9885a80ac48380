#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace JpegFit {
// The size every picture file must have.
inline constexpr qsizetype MinBytes = 3584;
inline constexpr qsizetype MaxBytes = 6656;

struct Encoded {
    QByteArray bytes;
    int quality;
};

// The image as a baseline JPEG carrying the text key "Rune" = runeName, at the highest quality
// whose file stays within MaxBytes. Nothing when no quality lands within MinBytes..MaxBytes.
std::optional<Encoded> encode(const QImage& image, const QString& runeName);
} // namespace JpegFit
