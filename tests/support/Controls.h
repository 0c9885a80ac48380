#pragma once

#include <QAction>
#include <QObject>

// The control called `name` among the children of `parent`, found the way the window names it.
// A missing control stops the test run with its name instead of a crash on a null pointer.
template <typename Control> Control* control(const QObject* parent, const char* name)
{
    auto* found = parent->findChild<Control*>(QLatin1String(name));
    if (!found)
        qFatal("no %s called %s", Control::staticMetaObject.className(), name);
    return found;
}

// Opens the main window's settings panel as its menu entry does.
inline void openSettingsPanel(const QObject* window)
{
    control<QAction>(window, "mnuSettings")->trigger();
}
