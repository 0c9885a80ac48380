#include "platform/FontFamilies.h"

bool isFontInstalled(const char*)
{
    return true; // both families the texts ask for come with every Windows
}
