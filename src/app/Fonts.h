#pragma once

#include <future>

// Texts ask for Verdana and MS Sans Serif; where one is not installed, it is substituted by the
// font of the closest metrics, which texts then ask for by name.
void substituteMissingFonts();

// Whether the system has a font of that family, by the family's own name and not an alias.
bool isFontInstalled(const char* family);

// The system's font configuration takes milliseconds to read, and the first text measured waits
// for it. Read on a thread of its own while the toolkit starts, it is there by then; reading it
// later finds it read.
[[nodiscard]] std::future<void> readFontConfigurationBeside();
