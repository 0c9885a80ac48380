#pragma once

#include <QString>

// A reversible character shift that keeps the update reminder's setting from being read or
// edited at a glance. It works on the byte codes of the system's ANSI code page: a character
// whose shifted code leaves 0..255, or that the code page cannot carry at all, is left out.
// Stored data written with one shift cannot be read with another, so the shift never changes.
constexpr int ScrambleShift = 3;

QString ScrambleText(const QString& text);
QString UnscrambleText(const QString& text);
