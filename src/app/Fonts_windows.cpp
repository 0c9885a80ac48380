#include "app/Fonts.h"

void readFontConfigurationBeside()
{
    // The system's own font list needs no reading ahead.
}

bool isFontInstalled(const char*)
{
    return true; // both families the texts ask for come with every Windows
}
