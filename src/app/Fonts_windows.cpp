#include "app/Fonts.h"

std::future<void> readFontConfigurationBeside()
{
    // The system's own font list needs no reading ahead.
    std::promise<void> read;
    read.set_value();
    return read.get_future();
}

bool isFontInstalled(const char*)
{
    return true; // both families the texts ask for come with every Windows
}
