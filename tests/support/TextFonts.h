#pragma once

#include "app/Fonts.h"
#include "platform/FontFamilies.h"

#include <QString>

// The family a text set in `wanted` asks for once the start has substituted missing fonts: that
// family, or where it is missing here, its stand-in.
inline QString familyAskedFor(const char* wanted)
{
    return isFontInstalled(wanted) ? QString::fromLatin1(wanted) : QStringLiteral("DejaVu Sans");
}
