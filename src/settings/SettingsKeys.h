#pragma once

#include <QString>

// The names of the store's keys and its boolean texts; SettingsTable.h says how each key is
// read, first written and mended.
namespace SettingsKeys {
inline const QString Section = QStringLiteral("Settings");

inline const QString Hour = QStringLiteral("Hour");
inline const QString Minute = QStringLiteral("Minute");
inline const QString Second = QStringLiteral("Second");
inline const QString Date = QStringLiteral("Date");
inline const QString Card = QStringLiteral("Card");
inline const QString SelectedRuneGold = QStringLiteral("SelectedRuneGold");
inline const QString SelectedRuneIce = QStringLiteral("SelectedRuneIce");
inline const QString SelectedRuneJade = QStringLiteral("SelectedRuneJade");
inline const QString SelectedRuneSpirit = QStringLiteral("SelectedRuneSpirit");
inline const QString SelectedRuneStone = QStringLiteral("SelectedRuneStone");
inline const QString AutorunStartUp = QStringLiteral("AutorunStartUp");
inline const QString SystemTray = QStringLiteral("SystemTray");
inline const QString RunAtSysTray = QStringLiteral("RunAtSysTray");
// The update reminder's key is stored scrambled; this is its plain name.
inline const QString Duration = QStringLiteral("Duration");

inline const QString True = QStringLiteral("True");
inline const QString False = QStringLiteral("False");
inline QString fromBool(bool value)
{
    return value ? True : False;
}
} // namespace SettingsKeys
