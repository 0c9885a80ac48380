#include "app/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void substituteMissingFonts()
{
    const QStringList installed = QFontDatabase::families();
    for (const char* wanted : {"Verdana", "MS Sans Serif"}) {
        const QString family = QLatin1String(wanted);
        if (!installed.contains(family, Qt::CaseInsensitive))
            QFont::insertSubstitution(family, QStringLiteral("DejaVu Sans"));
    }
}
