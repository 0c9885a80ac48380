#pragma once

#include "e2e/support/RemoteDesktopInput.h"
#include "e2e/support/Weston.h"
#include "e2e/support/XDisplay.h"
#include "support/RealProgram.h"

#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTime>

#include <deque>
#include <memory>

// One desktop for one test: a private X server, the tray host, window manager and session bus
// that a test asks for, copies of the program, and the program's own folders in a temporary
// place. Everything started here ends with the session, the program's copies first.
class DesktopSession {
public:
    enum class Kind {
        X11,     // Xvfb, an X11 session
        Wayland, // weston with Xwayland, a Wayland session; x() is Xwayland
        Desktop, // a desktop's own compositor, started by the test; x() is its Xwayland
    };

    explicit DesktopSession(Kind kind = Kind::X11);
    ~DesktopSession();

    // False when the servers or the folders could not be set up; the reason is printed.
    bool isReady() const;
    XDisplay& x() { return *m_display; }
    Weston& weston() { return *m_weston; } // Wayland sessions only

    // QT_QPA_PLATFORM as a user sets it, for the copies started from now on.
    void choosePlatform(const QString& platform);

    bool startTrayHost(); // trayer, an XEmbed tray; true once it owns the tray selection
    // openbox, xfwm4 or metacity; true once it manages the screen.
    bool startWindowManager(const QString& name = QStringLiteral("openbox"));
    bool startSessionBus(); // a private dbus-daemon the program's copies talk to
    // The tests' own X session manager (OMENDAY_SESSION_MANAGER), which the program's copies
    // join; orders go to its standard input, its reports come on its standard output.
    QProcess* startSessionManager();
    QString sessionBusAddress() const { return m_busAddress; }
    qint64 trayHostPid() const { return m_trayHost ? m_trayHost->processId() : -1; }

    QProcess& startProgram(const QStringList& arguments = {});
    // Another program's window, where the program's window shows, for it to be raised above.
    XWindow openAnotherWindow();

    // GNOME Shell on its own headless backend with a virtual monitor, these extensions on, and
    // x() its Xwayland; true once the shell manages the X screen and takes input from here.
    bool startGnomeShell(const QStringList& extensions = {});

    // KDE Plasma's Wayland session as its login starts it (startplasma-wayland, with the
    // configuration written before), on a virtual screen, and x() its Xwayland; the session's
    // start command once the window manager manages the X screen.
    QProcess* startPlasmaWayland();

    // A desktop's own setting (gsettings), for the desktop started from now on.
    bool setDesktopSetting(const QString& schema, const QString& key, const QString& value);
    // A desktop's own configuration file in the session's configuration folder.
    bool writeConfigFile(const QString& name, const QString& text);

    // A whole desktop's start command (startxfce4, a panel): in a process group of its own,
    // which ends with the session or with endDesktop, all of it, whatever it started.
    QProcess* startDesktop(const QString& program, const QStringList& arguments = {},
                           const QString& errorLog = QString());
    void endDesktop(QProcess& desktop);
    // The variables the desktop and the program's copies get from now on.
    void setVariable(const QString& name, const QString& value);
    QProcessEnvironment environment() const { return m_environment; }
    // The panel that shows the icons, taken as the tray host (its pid finds the XEmbed icon).
    void setTrayHost(QProcess* host) { m_trayHost = host; }
    // The copies of the built program now running, however they were started.
    QList<qint64> runningCopies() const;

    // The main window (title "Zell Omenday v1.25"), the first made: the exit screen shares its
    // title but comes later. 0 until it exists.
    XWindow mainWindow(qint64 pid) const;
    // A mapped window of pid with this title, other than those given; 0 when none.
    XWindow viewableWindowTitled(qint64 pid, const QString& title,
                                 const QList<XWindow>& besides = {}) const;
    // The tray icon window, once an XEmbed tray host has taken it in; 0 before.
    XWindow trayIcon(qint64 pid) const;
    // The icon is mapped inside the tray host's window.
    bool isDocked(qint64 pid) const;
    XWindow popupMenu(qint64 pid) const;
    // Mapped windows of pid other than its tray icon.
    QList<XWindow> mappedWindows(qint64 pid) const;

    // Input as a hand on the mouse and the keyboard: through the X server's test extension, or
    // on a Wayland desktop through its compositor.
    bool click(XWindow window, QPoint at, int button, int count = 1);
    bool pressKey(XWindow window, const QString& key);
    bool moveWindow(XWindow window, QPoint to);
    // Xvfb takes the test extension's keyboard for a new one at the first key sent, and a
    // desktop's shortcut service then grabs its keys anew: a key sent meanwhile is lost. A real
    // keyboard is there from the login on; this makes the test's the same.
    bool takeKeyboard();
    // Alt+F4 as a person presses it: to the window manager, for the window it has made active.
    bool closeWithKeyboard(XWindow window);

    // Sets the display time as a hand edit of the settings file would, in one atomic replace.
    void setDisplayTime(QTime time) const;

    QString settingsPath() const;
    QString autostartPath() const;
    void writeSettings(const QMap<QString, QString>& values) const;
    QString setting(const QString& key) const; // as on disk now
    // Changes these keys in place while the program runs, as a hand edit saved at once would.
    void changeSettings(const QMap<QString, QString>& values) const;
    void writeAutostartEntry() const;
    QString programPath() const { return ::programPath(); }

private:
    bool runTool(const QStringList& arguments); // xdotool
    bool runTool(const QString& program, const QStringList& arguments);
    bool startBus(const QString& socket); // a private dbus-daemon; true once it listens
    bool isInsideTrayHost(XWindow window) const;
    bool useDesktopsXwayland(const QString& display, const QString& authority);
    // A desktop entry in the session's home that runs program, with one line of its own.
    bool writeDesktopEntry(const QString& name, const QString& program, const QString& line) const;
    // The command line of the process of this name in the process group, empty when none.
    QStringList commandLineInGroup(qint64 group, const QString& name) const;
    QProcess* startHelper(const QString& program, const QStringList& arguments);

    Kind m_kind;
    ProgramFolders m_folders;
    std::unique_ptr<Weston> m_weston;
    std::unique_ptr<XDisplay> m_display;
    QString m_busAddress;
    QProcessEnvironment m_environment;
    std::deque<std::unique_ptr<QProcess>> m_helpers;
    std::deque<ProgramProcess> m_programs;
    std::deque<std::unique_ptr<QProcess>> m_desktops;
    QProcess* m_trayHost = nullptr;
    // On a Wayland desktop, what sends clicks and keys through its compositor: on GNOME its
    // remote desktop service, on KDE Plasma the program OMENDAY_FAKE_INPUT names. Neither where
    // input goes through the X server.
    std::unique_ptr<RemoteDesktopInput> m_remoteDesktop;
    QString m_compositorInput;
};
