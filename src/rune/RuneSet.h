#pragma once

#include "settings/PictureSets.h"

#include <QPixmap>
#include <QString>

#include <array>

namespace RuneSets {
inline constexpr std::array<RuneSet, 5> All = {RuneSet::Gold, RuneSet::Ice, RuneSet::Jade,
                                               RuneSet::Spirit, RuneSet::Stone};
QString name(RuneSet set); // "Gold", "Ice", ...

// Resource path of picture `position` (1 to 25) of `set`; Qt picks the @2x variant itself.
QString picturePath(RuneSet set, int position);
// Decodes the picture; decoding happens only here, so tests and benchmarks can count it.
QPixmap picture(RuneSet set, int position);
int decodeCount();
} // namespace RuneSets
