#pragma once

#include <QString>

class SettingsStore;

// What the first start writes, and the repair of a display time edited by hand. Both go over
// the settings table.
namespace StoredDefaults {
// An empty "Hour" is the first start; from then on "Hour" is never empty again.
bool isFirstStart(const SettingsStore& store);

// The first start's values in the table's order: `today` (as date text) under "Date", the
// first-start values, and each set key from whether the option of its set (`selectedSet`, its
// position in the picture-set table) is selected.
void writeFirstStart(SettingsStore& store, const QString& today, int selectedSet);

// A display time edited by hand into something that is no item of its list would never match
// and never show in the panel: the first-start value takes its place, and a number in another
// spelling ("07") is written as its list item.
void mendStoredTime(SettingsStore& store);
} // namespace StoredDefaults
