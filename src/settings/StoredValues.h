#pragma once

#include <QString>

#include <optional>

// One reader per value form. Each says what it makes of text outside the form the program
// writes, so a hand-edited store degrades to sound values instead of misbehaving.
namespace StoredValues {
// Exactly "True" is true; anything else, the empty text included, is false.
bool isExactlyTrue(const QString& text);
// "True"/"False" in any letter case, or a whole number (non-zero is true); anything else false.
bool toLooseBool(const QString& text);
// A whole number in plain decimal from min to max; nothing otherwise.
std::optional<int> toNumberIn(const QString& text, int min, int max);
// A rune index 1 to 25; nothing otherwise.
std::optional<int> toCardIndex(const QString& text);
} // namespace StoredValues
