// The stored-value readers against what each promises for any text a hand-edited file can hold.
#include "FuzzInput.h"
#include "settings/StoredValues.h"

namespace {
bool isPlainNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes pick a range, as the readers are called with several.
    const int min = data[0] % 61;
    const int max = min + data[1] % 61;
    const QString text = fuzzText(data + 2, size - 2);
    const QString hex = QString::fromLatin1(text.toUtf8().toHex());

    FUZZ_CHECK(StoredValues::isExactlyTrue(text) == (text == QLatin1String("True")), "%s",
               qPrintable(hex));

    const bool loose = StoredValues::toLooseBool(text);
    const QString lower = text.trimmed().toLower();
    if (lower == QLatin1String("true"))
        FUZZ_CHECK(loose, "%s", qPrintable(hex));
    if (lower == QLatin1String("false") || lower.isEmpty())
        FUZZ_CHECK(!loose, "%s", qPrintable(hex));

    const std::optional<int> number = StoredValues::toNumberIn(text, min, max);
    if (number) {
        FUZZ_CHECK(*number >= min && *number <= max, "%d not in %d..%d", *number, min, max);
        // Only digits, so the value is exactly what the text says, leading zeros aside.
        FUZZ_CHECK(isPlainNumber(text.trimmed()), "%s", qPrintable(hex));
        FUZZ_CHECK(text.trimmed().toLongLong() == *number, "%s", qPrintable(hex));
    } else if (isPlainNumber(text.trimmed()) && text.trimmed().size() <= 9) {
        const int value = text.trimmed().toInt();
        FUZZ_CHECK(value < min || value > max, "%s refused within %d..%d", qPrintable(hex), min,
                   max);
    }

    const std::optional<int> card = StoredValues::toCardIndex(text);
    FUZZ_CHECK(!card || (*card >= 1 && *card <= 25), "card %d", card.value_or(0));
    FUZZ_CHECK(card == StoredValues::toNumberIn(text, 1, 25), "%s", qPrintable(hex));
    return 0;
}
