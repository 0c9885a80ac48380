/*
 * Copies the panel's controls into the store and back. Saving calls WriteSetting once per key, so
 * each key is its own replace of the file. Loading sets the controls, and each change runs that
 * control's handling.
 */
#include "settings/SettingsTransfer.h"

#include "settings/PictureSets.h"
#include "settings/SettingsPanel.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

void SaveSettings(SettingsStore& store, const SettingsPanel& panel)
{
    using namespace SettingsKeys;
    store.WriteSetting(AutorunStartUp, fromBool(panel.isRunAtStartupSelected()));
    store.WriteSetting(SystemTray, fromBool(panel.isSysTrayChecked()));
    const int selected = panel.selectedSetOption();
    // Only the key at the selected option's position gets "True"; a selection outside the table
    // writes "False" to every set key.
    for (std::size_t option = 0; option < PictureSets::Table.size(); ++option)
        store.WriteSetting(PictureSets::Table[option].key, fromBool(int(option) == selected));
}

void LoadSettings(SettingsStore& store, SettingsPanel& panel)
{
    using namespace SettingsKeys;
    panel.setSysTrayChecked(SettingsTable::readFlag(store, SystemTray));
    panel.selectRunAtStartup(SettingsTable::readFlag(store, AutorunStartUp));
    // With no set chosen in the store, the selected option stays as it is.
    if (const auto set = PictureSets::chosen(store))
        panel.selectSetOption(int(*set));
    panel.selectTimeItems(store.ReadSetting(Hour), store.ReadSetting(Minute),
                          store.ReadSetting(Second));
}
