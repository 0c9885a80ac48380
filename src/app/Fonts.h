#pragma once

#include <future>

// Texts ask for Verdana and MS Sans Serif; where they are not installed, the closest metrics.
void substituteMissingFonts();

// The system's font configuration takes milliseconds to read, and the first text measured waits
// for it. Read on a thread of its own while the toolkit starts, it is there by then; reading it
// later finds it read.
[[nodiscard]] std::future<void> readFontConfigurationBeside();
