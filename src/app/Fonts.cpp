#include "app/Fonts.h"

#include <QFont>

void substituteMissingFonts()
{
    // Qt turns to a family's substitutes only when the family itself is not installed, so the
    // stand-in needs no look at the installed families, which would list them all at each start.
    for (const char* wanted : {"Verdana", "MS Sans Serif"})
        QFont::insertSubstitution(QLatin1String(wanted), QStringLiteral("DejaVu Sans"));
}
