#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A Wayland compositor for one test: weston on its headless backend, with Xwayland started on
// the first X client. There is no seat, so nothing can be typed or clicked; what the compositor
// shows is read from its own scene graph through its debug protocol.
class Weston {
public:
    // runtimeFolder is the XDG_RUNTIME_DIR of the session: the socket is made there.
    explicit Weston(const QString& runtimeFolder);
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool isReady() const { return !m_xDisplay.isEmpty(); }
    QString socketName() const { return m_socket; }
    QString xDisplayName() const { return m_xDisplay; } // Xwayland's, as ":N"

    // Titles of the windows on screen (in a layer that is drawn), native and Xwayland alike.
    QStringList shownTitles() const;
    // Titles of the native (xdg_toplevel) windows of pid on screen.
    QStringList nativeTitlesOf(qint64 pid) const;

private:
    QString sceneGraph() const;

    QProcess m_compositor;
    QString m_runtimeFolder;
    QString m_socket;
    QString m_xDisplay;
};
