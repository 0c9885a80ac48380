/*
 * Runs weston headless on its own socket in a given runtime folder, and reads what it shows from
 * the scene graph that weston-debug prints. The constructor starts the compositor, then polls its
 * log until Xwayland reports its display and the Wayland socket exists. Only then is the X display
 * name set, and that name is what readiness means. shownTitles and nativeTitlesOf each fetch a
 * fresh scene graph and pick window views out of it line by line. The destructor stops the
 * compositor and waits for it to end.
 */
#include "e2e/support/Weston.h"

#include "support/ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

namespace {
// This bounds both the wait for the compositor to come up and each scene-graph read.
constexpr int StartMs = 15000;

// "\tView 0 (role xdg_toplevel, PID 42, surface ID 7, top-level window 'Title' of app.id, ...)"
const QRegularExpression ViewLine(
    QStringLiteral("^\\tView \\d+ \\(role ([^,]+), PID (\\d+), .*top-level window '(.*)'"));
} // namespace

Weston::Weston(const QString& runtimeFolder)
    : m_runtimeFolder(runtimeFolder)
    , m_socket(QStringLiteral("wayland-test"))
{
    const QString log = runtimeFolder + QStringLiteral("/weston.log");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    // The compositor and what it starts inherit no display of the outer session.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_compositor.setProcessEnvironment(environment);
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.setStandardErrorFile(QProcess::nullDevice());
    // --debug opens the debug protocol that serves the scene graph.
    startChild(m_compositor, QStringLiteral("weston"),
               {QStringLiteral("--backend=headless-backend.so"),
                QStringLiteral("--socket=") + m_socket, QStringLiteral("--width=1024"),
                QStringLiteral("--height=768"), QStringLiteral("--idle-time=0"),
                QStringLiteral("--xwayland"), QStringLiteral("--debug"),
                QStringLiteral("--log=") + log});
    if (!m_compositor.waitForStarted(StartMs))
        return;
    // The X display is told in the log once Xwayland's sockets listen.
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    const QDeadlineTimer deadline(StartMs);
    // The log is read afresh every 20 ms until the deadline passes or weston exits; an exit ends
    // the wait at once rather than after fifteen seconds.
    while (!deadline.hasExpired() && m_compositor.state() == QProcess::Running) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            const auto match = listening.match(QString::fromUtf8(file.readAll()));
            // The Wayland socket must exist too, since clients connect to it by this name.
            if (match.hasMatch() && QFile::exists(runtimeFolder + QLatin1Char('/') + m_socket)) {
                m_xDisplay = match.captured(1);
                return;
            }
        }
        QThread::msleep(20);
    }
    qWarning("weston did not come up; its log is %s", qPrintable(log));
}

Weston::~Weston()
{
    m_compositor.terminate();
    // Weston gets five seconds to end after terminate before it is killed; the last wait gives the
    // kill time to take effect.
    if (!m_compositor.waitForFinished(5000))
        m_compositor.kill();
    m_compositor.waitForFinished(1000);
}

QString Weston::sceneGraph() const
{
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    reader.setProcessEnvironment(environment);
    reader.setStandardErrorFile(QProcess::nullDevice());
    startChild(reader, QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    // A reader that hangs is killed and yields an empty graph, so no titles are found.
    if (!reader.waitForFinished(StartMs)) {
        reader.kill();
        reader.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QStringList Weston::shownTitles() const
{
    QStringList titles;
    for (const QString& line : sceneGraph().split(QLatin1Char('\n'))) {
        const auto match = ViewLine.match(line);
        if (match.hasMatch())
            titles.append(match.captured(3));
    }
    return titles;
}

QStringList Weston::nativeTitlesOf(qint64 pid) const
{
    QStringList titles;
    for (const QString& line : sceneGraph().split(QLatin1Char('\n'))) {
        const auto match = ViewLine.match(line);
        // A line like the sample above counts for pid 42 only, and only because its role is
        // xdg_toplevel.
        if (match.hasMatch() && match.captured(1) == QLatin1String("xdg_toplevel") &&
            match.captured(2).toLongLong() == pid)
            titles.append(match.captured(3));
    }
    return titles;
}
