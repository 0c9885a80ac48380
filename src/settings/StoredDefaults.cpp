/*
 * Seeds the store on a first start from each table row's first-start rule, and rewrites numeric
 * rows whose stored text is unreadable, out of range or spelt unlike its number.
 */
#include "settings/StoredDefaults.h"

#include "settings/PictureSets.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/StoredValues.h"

namespace StoredDefaults {

using namespace SettingsTable;

bool isFirstStart(const SettingsStore& store)
{
    return store.ReadSetting(SettingsKeys::Hour, QString()).isEmpty();
}

namespace {
// A key absent from the picture-set table is never selected.
bool isSelected(const QString& setKey, int selectedSet)
{
    for (std::size_t i = 0; i < PictureSets::Table.size(); ++i) {
        if (PictureSets::Table[i].key == setKey)
            return int(i) == selectedSet;
    }
    return false;
}
} // namespace

void writeFirstStart(SettingsStore& store, const QString& today, int selectedSet)
{
    for (const Setting& setting : Table) {
        switch (setting.firstStart) {
        case FirstStart::Today:
            store.WriteSetting(setting.key, today);
            break;
        case FirstStart::Value:
            store.WriteSetting(setting.key, setting.firstValue);
            break;
        // Only the key at position selectedSet gets true: selectedSet 2 marks the third set's key
        // true and every other set key false.
        case FirstStart::SetOption:
            store.WriteSetting(setting.key,
                               SettingsKeys::fromBool(isSelected(setting.key, selectedSet)));
            break;
        case FirstStart::Unwritten:
        case FirstStart::Reminder:
            break;
        }
    }
}

void mendStoredTime(SettingsStore& store)
{
    for (const Setting& setting : Table) {
        if (setting.form != Form::Number || setting.fallback != Fallback::FirstValue)
            continue;
        const QString stored = store.ReadSetting(setting.key);
        const auto value = StoredValues::toNumberIn(stored, setting.min, setting.max);
        // " 07" reads as 7 but differs from "7", so "7" is written back; unreadable or
        // out-of-range text gets the first-start value, and text already in its canonical spelling
        // is not written.
        if (!value || QString::number(*value) != stored)
            store.WriteSetting(setting.key, value ? QString::number(*value) : setting.firstValue);
    }
}

} // namespace StoredDefaults
