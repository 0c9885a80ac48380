#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>

// Ends a program that would not end by itself, so no test leaves one behind.
struct EndProgram {
    void operator()(QProcess* process) const
    {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(10000);
        }
        delete process;
    }
};
using ProgramProcess = std::unique_ptr<QProcess, EndProgram>;

// The real program in a process of its own, on a config home and a runtime folder of the test's
// own. OMENDAY_PROGRAM is the path of the built executable.
class ProgramFolders {
public:
    ProgramFolders()
    {
        QDir().mkpath(settingsFolder());
        QDir().mkpath(runtimeFolder());
        // Anything looser and the runtime folder is not used at all.
        QFile::setPermissions(runtimeFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString root() const { return m_dir.path(); }
    QString configHome() const { return m_dir.filePath(QStringLiteral("config")); }
    QString runtimeFolder() const { return m_dir.filePath(QStringLiteral("runtime")); }
    QString settingsFolder() const { return configHome() + QStringLiteral("/ZellFreeOmenday"); }
    QString settingsPath() const
    {
        return settingsFolder() + QStringLiteral("/ZellFreeOmenday.ini");
    }
    QString settingsLockPath() const { return settingsPath() + QStringLiteral(".lock"); }
    QString instanceLockPath() const
    {
        return settingsFolder() + QStringLiteral("/ZellFreeOmenday.lock");
    }

    // The process that the single-instance lock names, 0 when there is none.
    qint64 lockHolder() const
    {
        QFile lock(instanceLockPath());
        if (!lock.open(QIODevice::ReadOnly))
            return 0;
        return lock.readLine().trimmed().toLongLong();
    }

    // Gives the folders to `uid`, for a copy run as that user (AsNobody).
    bool handTo(uint uid) const
    {
        return QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther) &&
               QProcess::execute(QStringLiteral("chown"),
                                 {QStringLiteral("-R"), QString::number(uid), configHome(),
                                  runtimeFolder()}) == 0;
    }

    // `platform` is "offscreen", or "xcb" with `display` set.
    // `launcher`: a command the program runs under, given the program's path as its last
    // argument.
    // `environment`: variables to set, or with an empty value to leave out.
    ProgramProcess start(const QString& platform = QStringLiteral("offscreen"),
                         const QString& display = {}, const QStringList& launcher = {},
                         const QMap<QString, QString>& environment = {}) const
    {
        ProgramProcess process(new QProcess);
        if (launcher.isEmpty()) {
            process->setProgram(QStringLiteral(OMENDAY_PROGRAM));
        } else {
            process->setProgram(launcher.first());
            process->setArguments(launcher.mid(1) << QStringLiteral(OMENDAY_PROGRAM));
        }
        QProcessEnvironment env = this->environment(platform, display);
        for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
            if (it.value().isEmpty())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start();
        return process;
    }

    QProcessEnvironment environment(const QString& platform, const QString& display) const
    {
        // The system's environment carries the sanitizer options of a sanitizer build.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

private:
    QTemporaryDir m_dir;
};

// Waits until `process` holds the single-instance lock: from then on its start goes on and a
// termination signal is turned into a proper close. False when it ends or never gets there.
inline bool waitUntilHoldingTheLock(QProcess& process, const ProgramFolders& folders,
                                    int timeoutMs = 30000)
{
    return QTest::qWaitFor(
               [&] {
                   return process.state() == QProcess::NotRunning ||
                          folders.lockHolder() == process.processId();
               },
               timeoutMs) &&
           process.state() != QProcess::NotRunning;
}

// QProcess::waitForFinished() fails for a process already seen to end.
inline bool waitForEnd(QProcess& process, int timeoutMs)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

// How an ended process ended, with what it wrote, for a failure's message. A process ended by a
// signal reports the signal's number as its exit code.
inline QString howItEnded(QProcess& process)
{
    return (process.exitStatus() == QProcess::CrashExit ? QStringLiteral("ended by signal %1: ")
                                                        : QStringLiteral("exit code %1: "))
               .arg(process.exitCode()) +
           QString::fromLocal8Bit(process.readAll());
}

inline void sendSignal(const QProcess& process, int signal)
{
    if (process.processId() > 0)
        ::kill(pid_t(process.processId()), signal);
}

// A launcher that runs the program as the user nobody: file modes mean nothing to root.
inline const QStringList AsNobody = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                     QStringLiteral("--regid=65534"),
                                     QStringLiteral("--clear-groups"), QStringLiteral("--")};
constexpr uint NobodyUid = 65534;

// Why a copy cannot run as nobody here, or nothing when it can.
inline QString whyNotAsNobody()
{
    if (::geteuid() != 0)
        return QStringLiteral("running as another user needs root; run the tests as root");
    QProcess probe;
    probe.start(AsNobody.first(), AsNobody.mid(1) << QStringLiteral("test") << QStringLiteral("-x")
                                                  << QStringLiteral(OMENDAY_PROGRAM));
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        return QStringLiteral("the user nobody cannot run the built program (setpriv from "
                              "util-linux, and folders others may enter, are needed)");
    return {};
}

// A launcher that stops just before the program takes its place; SIGCONT lets it go on.
inline const QStringList Held = {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                 QStringLiteral("kill -STOP $$; exec \"$0\"")};

// Waits until a process started with Held has stopped in front of the program.
inline bool waitUntilHeld(const QProcess& process)
{
    return QTest::qWaitFor(
        [&] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(process.processId()));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray fields = stat.readAll();
            // The state follows the name in brackets, which may hold blanks of its own.
            return fields.mid(fields.lastIndexOf(')') + 2, 1) == "T";
        },
        30000);
}
