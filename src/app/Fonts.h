#pragma once

// Texts ask for Verdana and MS Sans Serif; where one is not installed, it is substituted by the
// font of the closest metrics, which texts then ask for by name.
void substituteMissingFonts();

