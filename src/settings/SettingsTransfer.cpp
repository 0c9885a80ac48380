#include "settings/SettingsTransfer.h"

#include "settings/SettingsKeys.h"
#include "settings/SettingsPanel.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"

void SaveSettings(SettingsStore& store, const SettingsPanel& panel)
{
    using namespace SettingsKeys;
    store.WriteSetting(AutorunStartUp, fromBool(panel.isRunAtStartupSelected()));
    store.WriteSetting(SystemTray, fromBool(panel.isSysTrayChecked()));
    const int selected = panel.selectedSetOption();
    for (int option = 0; option < int(SetKeys.size()); ++option)
        store.WriteSetting(SetKeys[option], fromBool(option == selected));
}

void LoadSettings(SettingsStore& store, SettingsPanel& panel)
{
    using namespace SettingsKeys;
    panel.setSysTrayChecked(StoredValues::isExactlyTrue(store.ReadSetting(SystemTray, False)));
    panel.selectRunAtStartup(StoredValues::toLooseBool(store.ReadSetting(AutorunStartUp, False)));
    for (int option = 0; option < int(SetKeys.size()); ++option) {
        if (StoredValues::isExactlyTrue(store.ReadSetting(SetKeys[option]))) {
            panel.selectSetOption(option);
            break;
        }
    }
    panel.selectTimeItems(store.ReadSetting(Hour), store.ReadSetting(Minute),
                          store.ReadSetting(Second));
}
