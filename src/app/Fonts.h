#pragma once

// Texts ask for Verdana and MS Sans Serif; where one is not installed, it is substituted by the
// font of the closest metrics, which texts then ask for by name.
void substituteMissingFonts();

// Whether the system has a font of that family, by the family's own name and not an alias.
bool isFontInstalled(const char* family);

// The system's font configuration takes milliseconds to read, and the first text measured needs
// it. A thread reads it while the toolkit starts, at the lowest priority and off the start's
// core, in time the start leaves idle: at equal priority the two took turns on a small machine.
// Nothing waits for it: text measured before it is done reads the configuration itself, and the
// library keeps one of the two.
void readFontConfigurationBeside();
