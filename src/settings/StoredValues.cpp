/*
 * Readers for stored text: an exact match for strict booleans, trimmed and case-blind parsing for
 * loose ones, and digit-only numbers checked against a range.
 */
#include "settings/StoredValues.h"

namespace StoredValues {

bool isExactlyTrue(const QString& text)
{
    return text == QLatin1String("True");
}

bool toLooseBool(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    return ok && number != 0.0;
}

std::optional<int> toNumberIn(const QString& text, int min, int max)
{
    const QString trimmed = text.trimmed();
    // Nine digits at most keep toInt below int's limit; signs fail the digit check, so "-3" gives
    // nothing.
    if (trimmed.isEmpty() || trimmed.size() > 9)
        return std::nullopt;
    for (QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int value = trimmed.toInt();
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<int> toCardIndex(const QString& text)
{
    return toNumberIn(text, 1, 25);
}

} // namespace StoredValues
