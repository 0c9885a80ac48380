#pragma once

#include <QProcess>
#include <QStringList>

#include <csignal>
#include <sys/prctl.h>

// Starts a helper that the kernel ends together with the test, however the test ends (a failed
// check, a crash, a time-out kill): nothing it starts outlives it.
inline void startChild(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
}
