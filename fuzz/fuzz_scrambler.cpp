// ScrambleText and UnscrambleText against a plain model of the shift: every character the code
// page carries moves by the shift in place; one pushed out of 0..255 is dropped, nothing else.
#include "FuzzInput.h"
#include "web/Scrambler.h"

namespace {
// Linux builds use Latin-1 as the code page: a character is its own byte when it is below 256.
QString modelShift(const QString& text, int shift)
{
    QString result;
    for (const QChar c : text) {
        const int code = c.unicode() + shift;
        if (c.unicode() <= 0xFF && code >= 0 && code <= 0xFF)
            result.append(QChar(char16_t(code)));
    }
    return result;
}

QString keptWithin(const QString& text, int low, int high)
{
    QString result;
    for (const QChar c : text) {
        if (c.unicode() >= low && c.unicode() <= high)
            result.append(c);
    }
    return result;
}

void check(const QString& text)
{
    const QString scrambled = ScrambleText(text);
    const QString unscrambled = UnscrambleText(text);
    FUZZ_CHECK(scrambled == modelShift(text, ScrambleShift), "ScrambleText of %s",
               qPrintable(text.toUtf8().toHex()));
    FUZZ_CHECK(unscrambled == modelShift(text, -ScrambleShift), "UnscrambleText of %s",
               qPrintable(text.toUtf8().toHex()));
    // Whatever survives the shift comes back unchanged and in order.
    FUZZ_CHECK(UnscrambleText(scrambled) == keptWithin(text, 0, 0xFF - ScrambleShift),
               "round trip of %s", qPrintable(text.toUtf8().toHex()));
    FUZZ_CHECK(ScrambleText(unscrambled) == keptWithin(text, ScrambleShift, 0xFF),
               "reverse round trip of %s", qPrintable(text.toUtf8().toHex()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)));
    check(fuzzText(data, size));
    return 0;
}
