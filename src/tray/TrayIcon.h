#pragma once

#include "platform/TrayHost.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QTimer>

class QMenu;
class QSystemTrayIcon;

// The one notification-area icon of the program, tip "Recent". Adding it while it is present
// changes nothing, removing it while absent is silent: there is never more than one.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QMenu* menu, QObject* parent = nullptr);
    ~TrayIcon() override;

    void add(const QIcon& icon);
    void remove();
    bool isPresent() const;

    static bool isAreaAvailable();
    // False on a native Wayland platform: its clients have no request that undoes a minimise,
    // so a window the program means to bring back itself must be hidden there instead.
    static bool minimisedWindowComesBack();

signals:
    // The icon asks for the window back: a double-click, or a StatusNotifierItem activation.
    void restoreRequested();
    // An icon added while no notification area was there has found one.
    void areaAppeared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(int reason);
    void openMenuOnRelease();
    void lookForArea();
    void show();

    // A login may start the program before the panel: an icon added without an area waits for
    // one that long, looking twice a second.
    static constexpr int AreaWaitMs = 30000;
    static constexpr int AreaLookMs = 500;

    QSystemTrayIcon* m_icon = nullptr; // made on first add with an area: no tray work at start
    QMenu* m_menu;
    TrayHost::Kind m_host = TrayHost::Kind::XEmbed; // known once the icon is made
    bool m_present = false;
    bool m_menuOnRelease = false;
    QElapsedTimer m_sinceActivation;
    QTimer m_lingering; // hides the icon once a removal's grace has passed
    QTimer m_awaitingArea;
    QElapsedTimer m_lookedSince;
    QIcon m_image;
};
