/*
 * Runs the built program in processes of its own on private temporary folders. ProgramFolders
 * builds the folders and an environment whose XDG variables point at them. startProgram launches a
 * copy through startChild into a ProgramProcess, whose deleter ends it. waitUntilHoldingTheLock
 * and howItEnded read back its state.
 */
#include "support/RealProgram.h"

#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTest>

void EndProgram::operator()(QProcess* process) const
{
    // Ends the process before deleting it, so the QProcess is never destroyed while its child
    // still runs.
    endProcess(*process);
    delete process;
}

QString programPath()
{
    return QStringLiteral(OMENDAY_PROGRAM);
}

ProgramFolders::ProgramFolders()
{
    QDir().mkpath(home());
    QDir().mkpath(configHome());
    QDir().mkpath(runtimeFolder());
    // Anything looser and the runtime folder is not used at all.
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

qint64 ProgramFolders::lockHolder() const
{
    QFile lock(instanceLockPath());
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    // Reads the first line as a number; an empty or non-numeric line gives 0, the same as a
    // missing file.
    return lock.readLine().trimmed().toLongLong();
}

bool ProgramFolders::handTo(uint uid) const
{
    // The root is opened to others for read and traverse so the other user can reach the folders
    // inside it, then config and runtime are handed over recursively; both steps must succeed.
    return QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther) &&
           QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QString::number(uid),
                                                       configHome(), runtimeFolder()}) == 0;
}

QProcessEnvironment ProgramFolders::environment() const
{
    // The system's environment carries the sanitizer options of a sanitizer build.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Strips every variable that would tie the copy to the desktop the tests were launched from.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP",
                             "XDG_SESSION_TYPE", "DESKTOP_SESSION", "SESSION_MANAGER",
                             "QT_QPA_PLATFORMTHEME", "XAUTHORITY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    return env;
}

ProgramProcess startProgram(const QProcessEnvironment& environment, const QStringList& arguments,
                            const QStringList& launcher, ProgramOutput output)
{
    ProgramProcess process(new QProcess);
    process->setProcessEnvironment(environment);
    if (output == ProgramOutput::Kept) {
        // Merging puts stderr into the same stream, so howItEnded's readAll sees both.
        process->setProcessChannelMode(QProcess::MergedChannels);
    } else {
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    if (launcher.isEmpty())
        startChild(*process, programPath(), arguments);
    else
        startChild(*process, launcher.first(), launcher.mid(1) << programPath() << arguments);
    return process;
}

bool waitUntilHoldingTheLock(QProcess& process, const ProgramFolders& folders, int timeoutMs)
{
    return QTest::qWaitFor(
               [&] {
                   // Stops early when the process ends; the state check after the wait tells an
                   // ended process apart from one that got the lock.
                   return process.state() == QProcess::NotRunning ||
                          folders.lockHolder() == process.processId();
               },
               timeoutMs) &&
           process.state() != QProcess::NotRunning;
}

QString howItEnded(QProcess& process)
{
    return (process.exitStatus() == QProcess::CrashExit ? QStringLiteral("ended by signal %1: ")
                                                        : QStringLiteral("exit code %1: "))
               .arg(process.exitCode()) +
           QString::fromLocal8Bit(process.readAll());
}
