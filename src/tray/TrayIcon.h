#pragma once

#include <QIcon>
#include <QObject>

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

signals:
    // A double-click on the icon.
    void restoreRequested();

private:
    QSystemTrayIcon* m_icon = nullptr; // made on first add: no tray work at start
    QMenu* m_menu;
};
