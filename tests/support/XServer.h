#pragma once

#include <QProcess>
#include <QString>

// A private X server for one test: Xvfb on a display nobody uses. It ends with the test.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool isReady() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; } // ":N"

private:
    QProcess m_server;
    QString m_name;
};
