#pragma once

#include <QPixmap>
#include <QString>

#include <array>
#include <optional>

class SettingsStore;

// The five picture sets, in the order the set keys are tested and the option buttons stand.
enum class RuneSet { Gold, Ice, Jade, Spirit, Stone };

namespace RuneSets {
inline constexpr std::array<RuneSet, 5> All = {RuneSet::Gold, RuneSet::Ice, RuneSet::Jade,
                                               RuneSet::Spirit, RuneSet::Stone};
QString name(RuneSet set); // "Gold", "Ice", ...

// The first set key that is exactly "True", in the order Gold to Stone; the keys after it are
// not read. Nothing when none is.
std::optional<RuneSet> chosen(const SettingsStore& store);

// Resource path of picture `position` (1 to 25) of `set`; Qt picks the @2x variant itself.
QString picturePath(RuneSet set, int position);
// Decodes the picture; decoding happens only here, so tests and benchmarks can count it.
QPixmap picture(RuneSet set, int position);
int decodeCount();
} // namespace RuneSets
