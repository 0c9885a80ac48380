#pragma once

class SettingsPanel;
class SettingsStore;

// Panel states into the store: "AutorunStartUp", "SystemTray" and the five set keys.
void SaveSettings(SettingsStore& store, const SettingsPanel& panel);
// Stored values back into the panel; each change runs the control's handling.
void LoadSettings(SettingsStore& store, SettingsPanel& panel);
