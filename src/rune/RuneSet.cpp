#include "rune/RuneSet.h"

#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"

#include <QGuiApplication>

namespace {
int decodes = 0;
}

namespace RuneSets {

QString name(RuneSet set)
{
    static const char* const names[] = {"Gold", "Ice", "Jade", "Spirit", "Stone"};
    return QLatin1String(names[int(set)]);
}

std::optional<RuneSet> chosen(const SettingsStore& store)
{
    for (RuneSet set : All) {
        if (StoredValues::isExactlyTrue(store.ReadSetting(SettingsKeys::SetKeys[int(set)])))
            return set;
    }
    return std::nullopt;
}

QString picturePath(RuneSet set, int position)
{
    return QStringLiteral(":/runes/%1/%2.jpg")
        .arg(name(set).toLower())
        .arg(position, 2, 10, QLatin1Char('0'));
}

QPixmap picture(RuneSet set, int position)
{
    ++decodes;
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
