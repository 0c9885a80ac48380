#include "app/Fonts.h"

#include "platform/FontFamilies.h"

#include "ui/Look.h"

#include <QFont>

void substituteMissingFonts()
{
    for (const char* wanted : {"Verdana", "MS Sans Serif"}) {
        if (!isFontInstalled(wanted))
            QFont::insertSubstitution(QLatin1String(wanted), QLatin1String(Look::StandInFamily));
    }
}
