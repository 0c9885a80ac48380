#include "TrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QMenu* menu, QObject* parent)
    : QObject(parent)
    , m_menu(menu) {}

TrayIcon::~TrayIcon() = default;

void TrayIcon::add(const QIcon& icon) {
    if (isPresent())
        return;
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setToolTip(QStringLiteral("Recent"));
        m_icon->setContextMenu(m_menu);
        connect(m_icon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // A single click comes first and must not toggle anything.
                    if (reason == QSystemTrayIcon::DoubleClick)
                        emit restoreRequested();
                });
    }
    m_icon->setIcon(icon);
    m_icon->show();
}

void TrayIcon::remove() {
    if (m_icon)
        m_icon->hide();
}

bool TrayIcon::isPresent() const {
    return m_icon && m_icon->isVisible();
}

bool TrayIcon::isAreaAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}
