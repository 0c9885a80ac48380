#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>

#include "ui/frmNagScreen2.h"
#include <QStringList>

#include <functional>
#include <memory>

class Browser;
class Clock;
class DateText;
class MessageBoxes;
class PageLauncher;
class RandomSource;
class SettingsStore;
class StartupEntry;
class UpdateReminder;
class frmMain;
class QGuiApplication;

// Everything outside the process that the program talks to.
struct Services {
    Clock& clock;
    RandomSource& random;
    MessageBoxes& messages;
    Browser& browser;
    // Ends the process: the production form leaves the event loop with this code, or, asked to
    // end at once, ends the process there and then.
    std::function<void(int code, bool atOnce)> endProcess;
};

struct ProgramSetup {
    QStringList arguments; // without the program's own path
    QString exeBaseName;
    QString exeFolder;
    QString lockFolder; // where the single-instance lock lives: the settings folder
    QLocale locale = QLocale::system();
    // Opened once the guard has spoken: read-only when it cannot tell whether another copy runs.
    std::function<std::unique_ptr<SettingsStore>(bool readOnly)> openStore;
};

class InstanceGuard;

// The start sequence, the wiring of the windows, and the ways the process ends.
class Program : public QObject {
    Q_OBJECT
public:
    Program(Services services, ProgramSetup setup);
    ~Program() override;

    // Runs the start sequence. False when another copy is running: the user has been told and
    // the process is ending.
    bool start();

    // Unloads every window of the program, then ends the process. Safe to enter again while it
    // runs (a window it unloads may call it from its own unload).
    void UnloadAllAndEnd();

    // A termination signal or the end of the session: the main window closes as for a system
    // shutdown (settings saved, tray icon removed), no exit screen, and the process ends. During
    // the start (a box of the start open) nothing is saved, as not everything is loaded yet.
    void endForShutdown();

    // Takes part in the desktop session: a session save stores the settings, the session's end
    // ends the program through endForShutdown.
    void joinSession(QGuiApplication& app);

    frmMain* mainWindow() const { return m_main.get(); }
    frmNagScreen2* exitScreen() const { return m_exitScreen; }
    SettingsStore* store() const { return m_store.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadMainWindow();
    void CheckUpdateReminder();
    void CoBrand_Randomize();
    void showExitScreen();
    void abandonStart();

    Services m_services;
    ProgramSetup m_setup;
    std::unique_ptr<InstanceGuard> m_guard;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<DateText> m_dates;
    std::unique_ptr<StartupEntry> m_startup;
    std::unique_ptr<PageLauncher> m_pages;
    std::unique_ptr<UpdateReminder> m_reminder;
    std::unique_ptr<frmMain> m_main;
    QPointer<frmNagScreen2> m_exitScreen; // deletes itself when closed
    bool m_started = false;
    bool m_ending = false;
    bool m_ended = false;
};
