/*
 * Builds the resource paths of rune pictures and loads them. Each load bumps a counter for the
 * whole process, which decodeCount reports.
 */
#include "rune/RuneSet.h"

#include <QGuiApplication>

namespace {
int decodes = 0;
}

namespace RuneSets {

QString name(RuneSet set)
{
    return PictureSets::of(set).name;
}

QString picturePath(RuneSet set, int position)
{
    // For example, folder "gold" and position 7 give ":/runes/gold/07.jpg".
    return QStringLiteral(":/runes/%1/%2.jpg")
        .arg(PictureSets::of(set).folder)
        .arg(position, 2, 10, QLatin1Char('0'));
}

QPixmap picture(RuneSet set, int position)
{
    ++decodes;
    // Without a GUI application object, the standard picture is used. On a high-density screen,
    // "@2x.jpg" is loaded and drawn at half its pixel size.
    const bool highDensity = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
    QString path = picturePath(set, position);
    if (highDensity)
        path = path.chopped(4) + QStringLiteral("@2x.jpg");
    QPixmap pixmap(path);
    if (highDensity)
        pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

int decodeCount()
{
    return decodes;
}

} // namespace RuneSets
