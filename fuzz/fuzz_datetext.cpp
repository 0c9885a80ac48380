// DateText::fromText on any text, in locales with different orders, separators and digits:
// it never fails, and a date it accepts is one the program can write and read back.
#include "FuzzInput.h"
#include "settings/DateText.h"

#include <array>

namespace {
const std::array<DateText, 8>& dateTexts()
{
    static const std::array<DateText, 8> all = {
        DateText(QLocale(QLocale::English, QLocale::UnitedStates)),
        DateText(QLocale(QLocale::English, QLocale::UnitedKingdom)),
        DateText(QLocale(QLocale::German, QLocale::Germany)),
        DateText(QLocale(QLocale::Japanese, QLocale::Japan)),
        DateText(QLocale(QLocale::Persian, QLocale::Iran)),
        DateText(QLocale(QLocale::Arabic, QLocale::Egypt)),
        DateText(QLocale(QLocale::Hungarian, QLocale::Hungary)),
        DateText(QLocale::c()),
    };
    return all;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const DateText& dates = dateTexts()[data[0] % dateTexts().size()];
    const QString text = fuzzText(data + 1, size - 1);

    const QDate date = dates.fromText(text);
    if (!date.isValid())
        return 0;
    const QString written = dates.toText(date);
    const QDate back = dates.fromText(written);
    FUZZ_CHECK(back == date, "'%s' read as %s, written as '%s', read back as %s", qPrintable(text),
               qPrintable(date.toString(Qt::ISODate)), qPrintable(written),
               qPrintable(back.toString(Qt::ISODate)));
    return 0;
}
