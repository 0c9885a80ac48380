#pragma once

#include "support/ChildProcess.h"
#include "support/RealProgram.h"

#include <QFile>
#include <QMap>
#include <QTest>

#include <csignal>
#include <unistd.h>

// A copy of the program on `folders`: on the platform "offscreen", or "xcb" with `display`.
// `launcher`: a command the program runs under, given the program's path as its last argument.
// `environment`: variables to set, or with an empty value to leave out.
inline ProgramProcess startOn(const ProgramFolders& folders,
                              const QString& platform = QStringLiteral("offscreen"),
                              const QString& display = {}, const QStringList& launcher = {},
                              const QMap<QString, QString>& environment = {})
{
    QProcessEnvironment env = folders.environment();
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    return startProgram(env, {}, launcher);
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
    probe.start(AsNobody.first(),
                AsNobody.mid(1) << QStringLiteral("test") << QStringLiteral("-x") << programPath());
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
