/*
 * Installs, on the first expose call, an accessible-interface factory that gives the application
 * object a root listing the exposed menu as one extra, last child while that menu is visible.
 */
#include "tray/TrayMenuAccessibility.h"

#include <QAccessible>
#include <QAccessibleApplication>
#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace {
QPointer<QMenu> exposedMenu;

class ApplicationWithTrayMenu : public QAccessibleApplication {
public:
    int childCount() const override
    {
        return QAccessibleApplication::childCount() + (openMenu() ? 1 : 0);
    }

    QAccessibleInterface* child(int index) const override
    {
        if (QMenu* menu = openMenu(); menu && index == QAccessibleApplication::childCount())
            return QAccessible::queryAccessibleInterface(menu);
        return QAccessibleApplication::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Matched by its object, the menu reports the same index that child() serves it at.
        if (child && openMenu() && child->object() == openMenu())
            return QAccessibleApplication::childCount();
        return QAccessibleApplication::indexOfChild(child);
    }

private:
    static QMenu* openMenu()
    {
        // The QPointer turns null once the menu is destroyed, so a deleted or hidden menu is never
        // listed.
        return exposedMenu && exposedMenu->isVisible() ? exposedMenu : nullptr;
    }
};

QAccessibleInterface* applicationFactory(const QString&, QObject* object)
{
    if (object && object == QCoreApplication::instance())
        return new ApplicationWithTrayMenu;
    return nullptr;
}
} // namespace

namespace TrayMenuAccessibility {
void expose(QMenu* menu)
{
    // The static initialiser installs the factory on the first call only.
    static const bool installed = (QAccessible::installFactory(&applicationFactory), true);
    Q_UNUSED(installed);
    exposedMenu = menu;
}
} // namespace TrayMenuAccessibility
