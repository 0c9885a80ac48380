#include "settings/DateText.h"

namespace {
// "yy" not already part of "yyyy" becomes "yyyy"; a lone "y" too. A plain scan: a regular
// expression would load and compile a matcher at every start for this one format.
QString withFourDigitYear(const QString& format)
{
    QString result;
    for (qsizetype i = 0; i < format.size();) {
        qsizetype run = 0;
        while (i + run < format.size() && format[i + run] == u'y')
            ++run;
        if (run == 0)
            result += format[i++];
        else {
            result += run <= 2 ? QStringLiteral("yyyy") : format.mid(i, run);
            i += run;
        }
    }
    return result;
}
} // namespace

DateText::DateText(const QLocale& locale)
    : m_locale(locale)
    , m_format(withFourDigitYear(locale.dateFormat(QLocale::ShortFormat)))
{}

QString DateText::toText(QDate date) const
{
    return m_locale.toString(date, m_format);
}

QDate DateText::fromText(const QString& text) const
{
    const QDate date = parse(text);
    // A year the four-digit format cannot write (zero, negative, five digits) would not read
    // back as the same day.
    if (date.year() < 1 || date.year() > 9999)
        return {};
    return date;
}

QDate DateText::parse(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDate date = m_locale.toDate(trimmed, m_format);
    if (date.isValid())
        return date;
    date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid())
        return date;
    static const char* const commonForms[] = {"M/d/yyyy", "d/M/yyyy", "d.M.yyyy",
                                              "yyyy/M/d", "d-M-yyyy", "yyyy.M.d"};
    for (const char* form : commonForms) {
        date = QDate::fromString(trimmed, QLatin1String(form));
        if (date.isValid())
            return date;
    }
    // The locale's own short format, as older versions wrote it: two-digit years are taken as
    // the nearest century to now.
    date = m_locale.toDate(trimmed, QLocale::ShortFormat);
    if (date.isValid() && date.year() < 1950)
        date = date.addYears(100);
    return date;
}
