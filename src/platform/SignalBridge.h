#pragma once

#include <QObject>

// Turns the system's requests to end the process into one Qt signal on the event loop. One
// source file per platform implements it: on Unix SIGTERM, SIGHUP and SIGINT through a self-pipe;
// on Windows nothing, since Qt's own end-of-session handling already closes the program there.
class SignalBridge : public QObject {
    Q_OBJECT
public:
    explicit SignalBridge(QObject* parent = nullptr);
    ~SignalBridge() override;

signals:
    void terminationRequested();
};
