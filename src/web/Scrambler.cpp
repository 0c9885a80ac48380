#include "web/Scrambler.h"

#include <array>
#include <optional>

namespace {

// A single-byte code page: bytes 0x00-0x7F and 0xA0-0xFF are the same code points in every page
// used here, only 0x80-0x9F differ.
struct CodePage {
    std::array<char16_t, 32> high;

    std::optional<int> byteOf(QChar c) const
    {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            return u;
        for (int i = 0; i < int(high.size()); ++i) {
            if (high[i] == u)
                return 0x80 + i;
        }
        return std::nullopt;
    }

    QChar charOf(int byte) const
    {
        if (byte >= 0x80 && byte < 0xA0)
            return QChar(high[byte - 0x80]);
        return QChar(char16_t(byte));
    }
};

constexpr CodePage latin1{{0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087,
                           0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F,
                           0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,
                           0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F}};

// Windows-1252; its five unassigned bytes keep their C1 code points, as the system's own
// conversion does, so every byte maps to exactly one character and back.
[[maybe_unused]] constexpr CodePage windows1252{
    {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
     0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178}};

const CodePage& systemCodePage()
{
#ifdef Q_OS_WIN
    return windows1252;
#else
    return latin1;
#endif
}

QString shifted(const QString& text, int shift)
{
    const CodePage& page = systemCodePage();
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<int> byte = page.byteOf(c);
        if (!byte)
            continue;
        const int code = *byte + shift;
        if (code >= 0 && code <= 255)
            result.append(page.charOf(code));
    }
    return result;
}

} // namespace

QString ScrambleText(const QString& text)
{
    return shifted(text, ScrambleShift);
}

QString UnscrambleText(const QString& text)
{
    return shifted(text, -ScrambleShift);
}
