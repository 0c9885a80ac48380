/*
 * Finds a key's row in the table and reads a boolean key through it, so the row's `missing` text
 * and its form decide what a stored flag means.
 */
#include "settings/SettingsTable.h"

#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"

#include <QtGlobal>

namespace SettingsTable {

const Setting& row(const QString& key)
{
    for (const Setting& setting : Table) {
        if (setting.key == key)
            return setting;
    }
    // A key with no row ends the program here, so row() never returns without a row.
    qFatal("no settings row for key %s", qPrintable(key));
}

bool readFlag(const SettingsStore& store, const QString& key)
{
    const Setting& setting = row(key);
    const QString text = store.ReadSetting(key, setting.missing);
    return setting.form == Form::LooseBool ? StoredValues::toLooseBool(text)
                                           : StoredValues::isExactlyTrue(text);
}

} // namespace SettingsTable
