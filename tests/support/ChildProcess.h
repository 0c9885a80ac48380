#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Starts a helper that the kernel ends together with the test, however the test ends (a failed
// check, a crash, a time-out kill): nothing it starts outlives it.
void startChild(QProcess& process, const QString& program, const QStringList& arguments);

// Asks a process to end, and kills it when it does not within a few seconds.
void endProcess(QProcess& process);

// QProcess::waitForFinished() fails for a process already seen to end.
bool waitForEnd(QProcess& process, int timeoutMs);

// Sends a signal, as kill(1) would, to a process that has started.
void sendSignal(const QProcess& process, int signal);
