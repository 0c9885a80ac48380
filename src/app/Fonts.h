#pragma once

// Texts ask for Verdana and MS Sans Serif; where they are not installed, the closest metrics.
void substituteMissingFonts();
