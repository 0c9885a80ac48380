#pragma once

#include "settings/SettingsKeys.h"

#include <QString>

#include <array>
#include <optional>

class SettingsStore;

// The five picture sets, in the order the set keys are tested and the option buttons stand.
enum class RuneSet { Gold, Ice, Jade, Spirit, Stone };

// One row a picture set. It lives with the settings, which store the choice; the rune library
// takes the pictures' folder from here.
struct PictureSet {
    RuneSet set;
    QString name;   // "Gold"; its option button is "opt" + name
    QString key;    // the set key that is "True" when the set is chosen
    QString folder; // resource folder of its pictures, under ":/runes/"
};

namespace PictureSets {
inline const std::array<PictureSet, 5> Table = {{
    {RuneSet::Gold, QStringLiteral("Gold"), SettingsKeys::SelectedRuneGold, QStringLiteral("gold")},
    {RuneSet::Ice, QStringLiteral("Ice"), SettingsKeys::SelectedRuneIce, QStringLiteral("ice")},
    {RuneSet::Jade, QStringLiteral("Jade"), SettingsKeys::SelectedRuneJade, QStringLiteral("jade")},
    {RuneSet::Spirit, QStringLiteral("Spirit"), SettingsKeys::SelectedRuneSpirit,
     QStringLiteral("spirit")},
    {RuneSet::Stone, QStringLiteral("Stone"), SettingsKeys::SelectedRuneStone,
     QStringLiteral("stone")},
}};

inline const PictureSet& of(RuneSet set)
{
    return Table[std::size_t(set)];
}

// The first set whose key is exactly "True", in table order; the keys after it are not read.
// Nothing when none is.
std::optional<RuneSet> chosen(const SettingsStore& store);
} // namespace PictureSets
