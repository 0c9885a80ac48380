#pragma once

#include "settings/SettingsKeys.h"

#include <QString>

#include <array>

class SettingsStore;

// Every key of the store: how it is read, what the first start writes and what stands in for a
// value outside the forms the program writes (only a hand edit makes one). Code that goes over
// the keys goes over this table.
//
// "SystemTray" and "RunAtSysTray" both mirror chkSysTray, written and read at different
// moments. "RunAtSysTray" follows every change of the box at once, and the start reads it
// before the panel is loaded to decide whether a start at login goes straight to the tray.
// "SystemTray" is written only with the rest of the panel by SaveSettings, and LoadSettings
// puts it back into the box. They differ only when the program ended without SaveSettings
// after a change of the box: the start follows "RunAtSysTray", the box then shows "SystemTray".
namespace SettingsTable {

enum class Form {
    Number,        // plain decimal digits from `min` to `max`
    Date,          // the user's short date, read by DateText
    ExactlyTrue,   // exactly "True" is true; anything else, the empty text too, is false
    LooseBool,     // "True"/"False" in any letter case, or a number where non-zero is true
    ScrambledDate, // a date with key name and value scrambled, read by the update reminder
};

enum class FirstStart {
    Unwritten, // appears only when first written; until then `missing` is read
    Value,     // `firstValue`
    Today,     // today's date
    SetOption, // whether the option button of its picture set is selected
    Reminder,  // the update reminder's own first start writes today's date
};

enum class Fallback {
    FirstValue, // the start writes the first-start value in its place
    Draw,       // a fresh draw replaces it and is stored
    Due,        // the daily draw counts as due and stores a sound date
    False,      // reads as false; the next write of the control puts a sound value
    FirstStart, // the update reminder starts afresh and stores today's date, asking nothing
};

struct Setting {
    QString key;
    Form form;
    int min; // for numbers
    int max;
    QString missing; // what reading a key that is not there yields
    FirstStart firstStart;
    QString firstValue;
    Fallback fallback;
};

// In the order the first start writes them.
inline const std::array<Setting, 14> Table = {{
    // clang-format off
    {SettingsKeys::Date,               Form::Date,          0,  0, {}, FirstStart::Today,     {}, Fallback::Due},
    {SettingsKeys::Hour,               Form::Number,        0, 23, {}, FirstStart::Value,    "7", Fallback::FirstValue},
    {SettingsKeys::Minute,             Form::Number,        0, 59, {}, FirstStart::Value,    "0", Fallback::FirstValue},
    {SettingsKeys::Second,             Form::Number,        0, 59, {}, FirstStart::Value,    "0", Fallback::FirstValue},
    {SettingsKeys::Card,               Form::Number,        1, 25, {}, FirstStart::Value,    "1", Fallback::Draw},
    {SettingsKeys::SelectedRuneGold,   Form::ExactlyTrue,   0,  0, {}, FirstStart::SetOption, {}, Fallback::False},
    {SettingsKeys::SelectedRuneIce,    Form::ExactlyTrue,   0,  0, {}, FirstStart::SetOption, {}, Fallback::False},
    {SettingsKeys::SelectedRuneJade,   Form::ExactlyTrue,   0,  0, {}, FirstStart::SetOption, {}, Fallback::False},
    {SettingsKeys::SelectedRuneSpirit, Form::ExactlyTrue,   0,  0, {}, FirstStart::SetOption, {}, Fallback::False},
    {SettingsKeys::SelectedRuneStone,  Form::ExactlyTrue,   0,  0, {}, FirstStart::SetOption, {}, Fallback::False},
    {SettingsKeys::AutorunStartUp,     Form::LooseBool,     0,  0, SettingsKeys::False, FirstStart::Unwritten, {}, Fallback::False},
    {SettingsKeys::SystemTray,         Form::ExactlyTrue,   0,  0, SettingsKeys::False, FirstStart::Unwritten, {}, Fallback::False},
    {SettingsKeys::RunAtSysTray,       Form::ExactlyTrue,   0,  0, SettingsKeys::False, FirstStart::Unwritten, {}, Fallback::False},
    // Stored under the scrambled form of this name.
    {SettingsKeys::Duration,           Form::ScrambledDate, 0,  0, {}, FirstStart::Reminder,  {}, Fallback::FirstStart},
    // clang-format on
}};

// The row of `key`; every key the program uses has one.
const Setting& row(const QString& key);
// A boolean key read by its form, its `missing` value when it is not there.
bool readFlag(const SettingsStore& store, const QString& key);

} // namespace SettingsTable
