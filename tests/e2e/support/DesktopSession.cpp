#include "e2e/support/DesktopSession.h"

#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDBusInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <functional>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
constexpr int HelperStartMs = 15000;
const QString MainCaption = QStringLiteral("Zell Omenday v1.25");
constexpr char GroupProperty[] = "processGroup"; // a desktop's, kept once its command has ended

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}
// A desktop entry that runs exec, with more lines of its own.
bool writeEntry(const QString& path, const QString& name, const QString& exec,
                const QString& more = QString())
{
    QFile entry(path);
    const QByteArray text =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n%3")
            .arg(name, exec, more)
            .toUtf8();
    return QDir().mkpath(QFileInfo(path).path()) &&
           entry.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           entry.write(text) == text.size();
}
} // namespace

DesktopSession::DesktopSession(Kind kind)
    : m_kind(kind)
{
    if (kind == Kind::Desktop) {
        m_display = std::make_unique<XDisplay>(QString()); // none until the compositor's
    } else if (kind == Kind::Wayland) {
        m_weston = std::make_unique<Weston>(m_folders.runtimeFolder());
        m_display = std::make_unique<XDisplay>(m_weston->xDisplayName());
    } else {
        m_display = std::make_unique<XDisplay>();
    }

    // Nothing of the desktop the tests were started from may reach the program.
    m_environment = m_folders.environment();
    m_environment.insert(QStringLiteral("DISPLAY"), m_display->name());
    if (m_weston || kind == Kind::Desktop) {
        // As a Wayland desktop sets it: the program makes its own choice of platform.
        if (m_weston)
            m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_weston->socketName());
        m_environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    } else {
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    m_environment.insert(QStringLiteral("HOME"), m_folders.home());
    // No session bus unless a test starts its own: a tray host on the bus of the desktop the
    // tests run from would change which tray the program uses.
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));

    if (kind == Kind::Desktop)
        m_compositorInput = qEnvironmentVariable("OMENDAY_FAKE_INPUT");

    if (!isReady() && kind != Kind::Desktop)
        qWarning("No desktop: %s %s, program '%s'", m_weston ? "Xwayland" : "Xvfb",
                 m_display->isReady() ? "up" : "not up", qPrintable(programPath()));
}

DesktopSession::~DesktopSession()
{
    m_programs.clear();
    m_remoteDesktop.reset(); // while its compositor still answers
    for (auto& desktop : m_desktops)
        endDesktop(*desktop);
    for (auto it = m_helpers.rbegin(); it != m_helpers.rend(); ++it)
        endProcess(**it);
}

bool DesktopSession::isReady() const
{
    return m_folders.isValid() && (!m_weston || m_weston->isReady()) &&
           (m_kind == Kind::Desktop || m_display->isReady()) && QFile::exists(programPath());
}

void DesktopSession::choosePlatform(const QString& platform)
{
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
}

QProcess* DesktopSession::startHelper(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    startChild(*process, program, arguments);
    if (!process->waitForStarted(HelperStartMs)) {
        qWarning("Could not start %s", qPrintable(program));
        return nullptr;
    }
    m_helpers.push_back(std::move(process));
    return m_helpers.back().get();
}

bool DesktopSession::startTrayHost()
{
    m_trayHost =
        startHelper(QStringLiteral("trayer"),
                    {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                     QStringLiteral("right"), QStringLiteral("--widthtype"),
                     QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("120"),
                     QStringLiteral("--height"), QStringLiteral("24")});
    return m_trayHost &&
           waitUntil([this] { return x().selectionOwner("_NET_SYSTEM_TRAY_S0") != 0; },
                     HelperStartMs);
}

bool DesktopSession::startWindowManager(const QString& name)
{
    // None of them may join a session manager of the desktop the tests run from.
    const QMap<QString, QStringList> arguments{
        {QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}},
        {QStringLiteral("xfwm4"),
         {QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")}},
        {QStringLiteral("metacity"),
         {QStringLiteral("--sm-disable"), QStringLiteral("--no-composite")}},
    };
    if (!arguments.contains(name))
        return false;
    // xfwm4 reads its settings from a service on the session bus and gives up without one.
    if (name == QStringLiteral("xfwm4") && m_busAddress.isEmpty() && !startSessionBus())
        return false;
    if (!startHelper(name, arguments.value(name)))
        return false;
    return waitUntil([this] { return x().hasProperty(x().root(), "_NET_SUPPORTING_WM_CHECK"); },
                     HelperStartMs);
}

bool DesktopSession::startBus(const QString& socket)
{
    // The socket file shows before the bus listens on it, and a connection made in between is
    // refused; the bus says its address only once it listens.
    auto bus = std::make_unique<QProcess>();
    bus->setProcessEnvironment(m_environment); // the services it starts live in this session
    bus->setStandardErrorFile(QProcess::nullDevice());
    startChild(*bus, QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address"),
                QStringLiteral("--address=unix:path=") + socket});
    if (!bus->waitForStarted(HelperStartMs) ||
        !waitUntil([&bus] { return bus->canReadLine(); }, HelperStartMs)) {
        qWarning("The private bus at %s did not start", qPrintable(socket));
        return false;
    }
    m_helpers.push_back(std::move(bus));
    return true;
}

bool DesktopSession::startSessionBus()
{
    if (!m_busAddress.isEmpty())
        return true;
    const QString socket = m_folders.runtimeFolder() + QStringLiteral("/bus");
    if (!startBus(socket))
        return false;
    m_busAddress = QStringLiteral("unix:path=") + socket;
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    return true;
}

QProcess* DesktopSession::startSessionManager()
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startChild(*process, qEnvironmentVariable("OMENDAY_SESSION_MANAGER"), {});
    if (!process->waitForStarted(HelperStartMs) ||
        !waitUntil([&process] { return process->canReadLine(); }, HelperStartMs))
        return nullptr;
    const QString said = QString::fromUtf8(process->readLine()).trimmed();
    const QString prefix = QStringLiteral("listening ");
    if (!said.startsWith(prefix))
        return nullptr;
    m_environment.insert(QStringLiteral("SESSION_MANAGER"), said.mid(prefix.size()));
    m_helpers.push_back(std::move(process));
    return m_helpers.back().get();
}

QProcess& DesktopSession::startProgram(const QStringList& arguments)
{
    m_programs.push_back(::startProgram(m_environment, arguments, {}, ProgramOutput::Forwarded));
    m_programs.back()->waitForStarted(HelperStartMs);
    return *m_programs.back();
}

XWindow DesktopSession::openAnotherWindow()
{
    return m_display->createWindow(QStringLiteral("another program"), QRect(300, 200, 700, 600));
}

bool DesktopSession::startGnomeShell(const QStringList& extensions)
{
    const QString runtime = m_folders.runtimeFolder();
    // The shell asks the system bus for the login manager and gives up when no bus answers; a
    // bus of its own answers that there is none.
    const QString systemBus = runtime + QStringLiteral("/system-bus");
    if (!startSessionBus() || !startBus(systemBus))
        return false;
    m_environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                         QStringLiteral("unix:path=") + systemBus);
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    if (!extensions.isEmpty() &&
        !setDesktopSetting(QStringLiteral("org.gnome.shell"), QStringLiteral("enabled-extensions"),
                           QStringLiteral("['%1']").arg(extensions.join(QStringLiteral("', '")))))
        return false;
    const QString socket = QStringLiteral("omenday-wayland");
    const QString log = runtime + QStringLiteral("/shell.log");
    if (!startDesktop(QStringLiteral("gnome-shell"),
                      {QStringLiteral("--headless"), QStringLiteral("--wayland"),
                       QStringLiteral("--virtual-monitor"), QStringLiteral("1280x1024"),
                       QStringLiteral("--wayland-display=") + socket},
                      log))
        return false;
    // The shell picks the first free X display for its Xwayland and says which.
    QString display;
    const QRegularExpression said(QStringLiteral("Using public X11 display (:\\d+)"));
    if (!waitUntil(
            [&] {
                QFile file(log);
                const auto match = file.open(QIODevice::ReadOnly)
                                       ? said.match(QString::fromUtf8(file.readAll()))
                                       : QRegularExpressionMatch();
                display = match.captured(1);
                return !display.isEmpty();
            },
            4 * HelperStartMs))
        return false;
    const QStringList authority = QDir(runtime).entryList(
        {QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Files | QDir::Hidden);
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    if (authority.isEmpty() ||
        !useDesktopsXwayland(display, runtime + QLatin1Char('/') + authority.first()))
        return false;
    m_remoteDesktop = std::make_unique<RemoteDesktopInput>(m_busAddress, x().screenSize());
    if (!m_remoteDesktop->isReady())
        return false;
    // The shell opens its overview at a login; a person leaves it with Escape.
    QDBusInterface shell(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                         QStringLiteral("org.gnome.Shell"), m_remoteDesktop->bus());
    const auto isOverviewOpen = [&shell] { return shell.property("OverviewActive").toBool(); };
    constexpr quint32 Escape = 1; // evdev's code
    return waitUntil(isOverviewOpen, 4 * HelperStartMs) && m_remoteDesktop->keys({Escape}) &&
           waitUntil([&] { return !isOverviewOpen(); }, HelperStartMs);
}

bool DesktopSession::useDesktopsXwayland(const QString& display, const QString& authority)
{
    // The test's own X connection needs the server's key too.
    qputenv("XAUTHORITY", authority.toLocal8Bit());
    m_display = std::make_unique<XDisplay>(display);
    m_environment.insert(QStringLiteral("DISPLAY"), display);
    m_environment.insert(QStringLiteral("XAUTHORITY"), authority);
    return m_display->isReady() &&
           waitUntil([this] { return x().hasProperty(x().root(), "_NET_SUPPORTING_WM_CHECK"); },
                     4 * HelperStartMs);
}

bool DesktopSession::writeDesktopEntry(const QString& name, const QString& program,
                                       const QString& line) const
{
    return !program.isEmpty() &&
           writeEntry(m_folders.home() + QStringLiteral("/.local/share/applications/") + name +
                          QStringLiteral(".desktop"),
                      name, program, line + QLatin1Char('\n'));
}

QProcess* DesktopSession::startPlasmaWayland()
{
    // The compositor carries a file capability that a container may refuse to run, and the
    // session starts it by name for a real screen. A copy without the capability, under its own
    // name (it loads its own platform plugin only under that name), started by a script of that
    // name that gives it a virtual screen.
    const QString scripts = m_folders.root() + QStringLiteral("/kwin");
    const QString copy = scripts + QStringLiteral("/copy/kwin_wayland");
    const QString installed = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    if (!QFile::exists(copy)) {
        QFile script(scripts + QStringLiteral("/kwin_wayland"));
        if (installed.isEmpty() || !QDir().mkpath(scripts + QStringLiteral("/copy")) ||
            !QFile::copy(installed, copy) || !script.open(QIODevice::WriteOnly) ||
            script.write(QStringLiteral("#!/bin/sh\nexec '%1' --virtual --width 1280 --height "
                                        "1024 \"$@\"\n")
                             .arg(copy)
                             .toUtf8()) < 0 ||
            !script.setPermissions(script.permissions() | QFile::ExeOwner)) {
            qWarning("No copy of kwin_wayland (Debian package kwin-wayland)");
            return nullptr;
        }
        m_environment.insert(QStringLiteral("PATH"),
                             scripts + QLatin1Char(':') +
                                 m_environment.value(QStringLiteral("PATH")));
    }
    if (!startSessionBus())
        return nullptr;
    // The compositor takes input from outside, and gives pictures of the screen, only to
    // programs whose desktop entries ask for it: the tests' own hand and eye.
    if (!writeDesktopEntry(QStringLiteral("omenday-tests-hand"), m_compositorInput,
                           QStringLiteral("X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input")) ||
        !writeDesktopEntry(
            QStringLiteral("omenday-tests-eye"), QCoreApplication::applicationFilePath(),
            QStringLiteral("X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2")))
        return nullptr;
    m_environment.remove(QStringLiteral("DISPLAY")); // a last login's
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    QProcess* session = startDesktop(QStringLiteral("startplasma-wayland"));
    if (!session)
        return nullptr;
    // The session picks a free X display for its Xwayland, with a key of its own: both are on
    // the Xwayland's command line.
    QStringList xwayland;
    if (!waitUntil(
            [&] {
                return !(xwayland =
                             commandLineInGroup(session->processId(), QStringLiteral("Xwayland")))
                            .isEmpty();
            },
            4 * HelperStartMs)) {
        qWarning("Plasma's session started no Xwayland");
        return nullptr;
    }
    const qsizetype key = xwayland.indexOf(QStringLiteral("-auth"));
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    if (xwayland.size() < 2 || key < 0 || key + 1 >= xwayland.size() ||
        !useDesktopsXwayland(xwayland.at(1), xwayland.at(key + 1))) {
        qWarning("No window manager on Plasma's Xwayland: %s", qPrintable(xwayland.join(' ')));
        return nullptr;
    }
    return session;
}

bool DesktopSession::setDesktopSetting(const QString& schema, const QString& key,
                                       const QString& value)
{
    QProcess settings;
    settings.setProcessEnvironment(m_environment);
    startChild(settings, QStringLiteral("gsettings"), {QStringLiteral("set"), schema, key, value});
    return settings.waitForFinished(HelperStartMs) &&
           settings.exitStatus() == QProcess::NormalExit && settings.exitCode() == 0;
}

bool DesktopSession::writeConfigFile(const QString& name, const QString& text)
{
    QFile file(m_folders.configHome() + QLatin1Char('/') + name);
    return QDir().mkpath(m_folders.configHome()) && file.open(QIODevice::WriteOnly) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

QProcess* DesktopSession::startDesktop(const QString& program, const QStringList& arguments,
                                       const QString& errorLog)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    // A desktop's warnings about services a container lacks (power, login, sound) are noise.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(errorLog.isEmpty() ? QProcess::nullDevice() : errorLog);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process->start();
    if (!process->waitForStarted(HelperStartMs)) {
        qWarning("Could not start %s", qPrintable(program));
        return nullptr;
    }
    process->setProperty(GroupProperty, process->processId());
    m_desktops.push_back(std::move(process));
    return m_desktops.back().get();
}

void DesktopSession::endDesktop(QProcess& desktop)
{
    // The desktop's own processes may outlive its start command (a logout ends the command
    // first); its group, named by the command's pid, holds them all.
    const auto group = pid_t(desktop.property(GroupProperty).toLongLong());
    if (group <= 0)
        return;
    ::kill(-group, SIGTERM);
    if (!waitForEnd(desktop, 5000))
        ::kill(-group, SIGKILL);
    waitForEnd(desktop, 2000);
    ::kill(-group, SIGKILL);
}

QStringList DesktopSession::commandLineInGroup(qint64 group, const QString& name) const
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state parent group ...
        const QByteArray line = stat.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        if (nameEnd < 0 || fields.size() < 3 || fields.at(2).toLongLong() != group ||
            line.mid(line.indexOf('(') + 1, nameEnd - line.indexOf('(') - 1) != name.toUtf8())
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        // One that has ended and is not yet reaped has none: the next may come in its place.
        const QByteArray text = commandLine.readAll();
        if (text.isEmpty())
            continue;
        QStringList arguments;
        for (const QByteArray& argument : text.split('\0'))
            arguments << QString::fromLocal8Bit(argument);
        return arguments;
    }
    return {};
}

void DesktopSession::setVariable(const QString& name, const QString& value)
{
    m_environment.insert(name, value);
}

QList<qint64> DesktopSession::runningCopies() const
{
    QList<qint64> copies;
    const QString program = QFileInfo(programPath()).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid ||
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
            continue;
        // Only this session's: other tests run copies of the same program side by side.
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environment.open(QIODevice::ReadOnly) &&
            environment.readAll().split('\0').contains("HOME=" + m_folders.home().toLocal8Bit()))
            copies.append(pid);
    }
    return copies;
}

XWindow DesktopSession::mainWindow(qint64 pid) const
{
    XWindow first = 0;
    for (XWindow window : m_display->windowsOf(pid)) {
        if (m_display->title(window) == MainCaption && (first == 0 || window < first))
            first = window; // a client's window ids grow in the order it makes them
    }
    return first;
}

XWindow DesktopSession::viewableWindowTitled(qint64 pid, const QString& title,
                                             const QList<XWindow>& besides) const
{
    for (XWindow window : m_display->windowsOf(pid)) {
        if (!besides.contains(window) && m_display->title(window) == title &&
            m_display->isViewable(window))
            return window;
    }
    return 0;
}

bool DesktopSession::isInsideTrayHost(XWindow window) const
{
    for (XWindow ancestor : m_display->ancestorsOf(window)) {
        if (m_display->pidOf(ancestor) == trayHostPid())
            return true;
    }
    return false;
}

XWindow DesktopSession::trayIcon(qint64 pid) const
{
    // Qt marks every window it makes as embeddable; the icon is the one the tray took in.
    for (XWindow window : m_display->windowsOf(pid)) {
        if (isInsideTrayHost(window))
            return window;
    }
    return 0;
}

bool DesktopSession::isDocked(qint64 pid) const
{
    const XWindow icon = trayIcon(pid);
    return icon != 0 && m_display->isViewable(icon);
}

XWindow DesktopSession::popupMenu(qint64 pid) const
{
    for (XWindow window : m_display->windowsOf(pid)) {
        if (m_display->isViewable(window) && m_display->isOverrideRedirect(window) &&
            !isInsideTrayHost(window) &&
            !m_display->atomsIn(window, "_NET_WM_WINDOW_TYPE")
                 .contains("_NET_WM_WINDOW_TYPE_TOOLTIP"))
            return window;
    }
    return 0;
}

QList<XWindow> DesktopSession::mappedWindows(qint64 pid) const
{
    QList<XWindow> mapped;
    for (XWindow window : m_display->windowsOf(pid)) {
        if (m_display->isViewable(window) && !isInsideTrayHost(window))
            mapped.append(window);
    }
    return mapped;
}

bool DesktopSession::runTool(const QStringList& arguments)
{
    return runTool(QStringLiteral("xdotool"), arguments);
}

bool DesktopSession::runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startChild(tool, program, arguments);
    return tool.waitForFinished(HelperStartMs) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool DesktopSession::click(XWindow window, QPoint at, int button, int count)
{
    const QPoint onScreen = m_display->geometry(window).topLeft() + at;
    if (m_remoteDesktop)
        return m_remoteDesktop->click(onScreen, button, count);
    if (!m_compositorInput.isEmpty())
        return runTool(m_compositorInput, {QStringLiteral("click"), QString::number(onScreen.x()),
                                           QString::number(onScreen.y()), QString::number(button),
                                           QString::number(count)});
    // Clicks far enough apart in time to be told from one another, close enough for a
    // double-click.
    return runTool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                    QString::number(window), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
                    QStringLiteral("--delay"), QStringLiteral("100"), QString::number(button)});
}

bool DesktopSession::pressKey(XWindow window, const QString& key)
{
    return runTool(
        {QStringLiteral("windowfocus"), QString::number(window), QStringLiteral("key"), key});
}

bool DesktopSession::moveWindow(XWindow window, QPoint to)
{
    return runTool({QStringLiteral("windowmove"), QString::number(window), QString::number(to.x()),
                    QString::number(to.y())});
}

bool DesktopSession::takeKeyboard()
{
    return runTool({QStringLiteral("key"), QStringLiteral("shift")});
}

bool DesktopSession::closeWithKeyboard(XWindow window)
{
    if (!runTool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)}))
        return false;
    // evdev's codes of the left Alt and F4
    if (m_remoteDesktop)
        return m_remoteDesktop->keys({56, 62});
    if (!m_compositorInput.isEmpty())
        return runTool(m_compositorInput,
                       {QStringLiteral("keys"), QStringLiteral("56"), QStringLiteral("62")});
    return runTool({QStringLiteral("key"), QStringLiteral("alt+F4")});
}

void DesktopSession::setDisplayTime(QTime time) const
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Settings/Hour"), QString::number(time.hour()));
    settings.setValue(QStringLiteral("Settings/Minute"), QString::number(time.minute()));
    settings.setValue(QStringLiteral("Settings/Second"), QString::number(time.second()));
}

QString DesktopSession::settingsPath() const
{
    return m_folders.settingsPath();
}

QString DesktopSession::autostartPath() const
{
    return m_folders.autostartPath();
}

void DesktopSession::writeSettings(const QMap<QString, QString>& values) const
{
    QDir().mkpath(QFileInfo(settingsPath()).path());
    QFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write("[Settings]\n");
    for (auto it = values.begin(); it != values.end(); ++it)
        file.write((it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8());
}

QString DesktopSession::setting(const QString& key) const
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.sync(); // this process may hold an older look at the file
    return settings.value(QStringLiteral("Settings/") + key).toString();
}

void DesktopSession::changeSettings(const QMap<QString, QString>& values) const
{
    // QSettings takes the same lock as the program and replaces the file in one rename, so the
    // program never reads it half written.
    QSettings file(settingsPath(), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        file.setValue(QStringLiteral("Settings/") + it.key(), it.value());
    file.sync();
}

void DesktopSession::writeAutostartEntry() const
{
    writeEntry(autostartPath(), QStringLiteral("Zell Omenday"),
               QStringLiteral("\"%1\" /STARTUP").arg(programPath()));
}
