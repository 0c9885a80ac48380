/*
 * Wraps QProcess for tests on Linux. startChild has the kernel send SIGKILL to the child when its
 * parent dies. endProcess escalates from terminate to kill. waitForEnd and sendSignal cope with
 * processes that have already ended or never started.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>

void startChild(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
}

void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    // Waits once more to collect the process after kill.
    process.waitForFinished(2000);
}

bool waitForEnd(QProcess& process, int timeoutMs)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

void sendSignal(const QProcess& process, int signal)
{
    if (process.processId() > 0)
        ::kill(pid_t(process.processId()), signal);
}
