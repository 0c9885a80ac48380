#pragma once

#include <QString>

// The settings panel's controls as SaveSettings and LoadSettings see them. Setters behave like
// the controls: a change runs the control's change handling, setting the state it already has
// runs nothing.
class SettingsPanel {
public:
    virtual ~SettingsPanel() = default;

    virtual bool isRunAtStartupSelected() const = 0; // optRun
    virtual bool isSysTrayChecked() const = 0;       // chkSysTray
    virtual int selectedSetOption() const = 0;       // position in PictureSets::Table

    virtual void selectRunAtStartup(bool run) = 0; // optRun, else optDontRun
    virtual void setSysTrayChecked(bool checked) = 0;
    virtual void selectSetOption(int option) = 0;
    // Selects, in each time list, the item whose text equals the given text, if there is one.
    virtual void selectTimeItems(const QString& hour, const QString& minute,
                                 const QString& second) = 0;
};
