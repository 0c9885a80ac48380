#include "app/Fonts.h"

#include <fontconfig/fontconfig.h>

std::future<void> readFontConfigurationBeside()
{
    // The library publishes one configuration however many threads ask at once.
    return std::async(std::launch::async, [] { FcInit(); });
}
