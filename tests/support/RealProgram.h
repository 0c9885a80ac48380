#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The built program, run as the user runs it: in processes of its own, on folders of the test's
// own.

// The executable the build made.
QString programPath();

// Ends a copy of the program that would not end by itself, so no test leaves one behind.
struct EndProgram {
    void operator()(QProcess* process) const;
};
using ProgramProcess = std::unique_ptr<QProcess, EndProgram>;

// A home, a config home and a runtime folder in a temporary place, and where the program keeps
// its files there.
class ProgramFolders {
public:
    ProgramFolders();

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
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
    QString autostartPath() const
    {
        return configHome() + QStringLiteral("/autostart/ZellFreeOmenday.desktop");
    }

    // The process that the single-instance lock names, 0 when there is none.
    qint64 lockHolder() const;

    // Gives the folders to `uid`, for a copy run as that user.
    bool handTo(uint uid) const;

    // The test's own environment with these folders, and with nothing of the desktop the tests
    // were started from: no display, no session, no platform choice.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_dir;
};

// How the program's output is kept.
enum class ProgramOutput {
    Kept,      // both streams, read from the process (howItEnded)
    Forwarded, // its errors to the test's own, the rest dropped
};

// Starts a copy of the program with `arguments` in `environment`. `launcher`: a command the
// program runs under, given the program's path (and the arguments) after its own.
ProgramProcess startProgram(const QProcessEnvironment& environment,
                            const QStringList& arguments = {}, const QStringList& launcher = {},
                            ProgramOutput output = ProgramOutput::Kept);

// Waits until `process` holds the single-instance lock of `folders`: from then on its start goes
// on and a termination signal is turned into a proper close. False when it ends or never gets
// there.
bool waitUntilHoldingTheLock(QProcess& process, const ProgramFolders& folders,
                             int timeoutMs = 30000);

// How an ended process ended, with what it wrote, for a failure's message. A process ended by a
// signal reports the signal's number as its exit code.
QString howItEnded(QProcess& process);
