#pragma once

// Texts ask for Verdana and MS Sans Serif; where one is not installed, it is substituted by the
// font of the closest metrics, which texts then ask for by name.
void substituteMissingFonts();

// Whether the system has a font of that family, by the family's own name and not an alias.
bool isFontInstalled(const char* family);

