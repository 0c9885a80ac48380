#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates as text in the user's short date format, always with a four-digit year: several
// locales' own short formats write two digits, which read back a century off.
class DateText {
public:
    explicit DateText(const QLocale& locale = QLocale::system());

    QString format() const { return m_format; }
    QString toText(QDate date) const;
    // Tries the short format, then ISO 8601, then other common forms; an invalid date when
    // nothing reads.
    QDate fromText(const QString& text) const;

private:
    QDate parse(const QString& text) const;

    QLocale m_locale;
    QString m_format;
};
