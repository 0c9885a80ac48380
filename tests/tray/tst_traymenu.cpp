// The icon's own menu as a screen reader finds it: by walking the application's accessible tree.
#include "tray/TrayIcon.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {
// The popup menus reachable from the application downwards, each as its entries' names.
void collectMenus(QAccessibleInterface* node, QList<QStringList>& menus, int depth = 0)
{
    if (!node || depth > 12)
        return;
    if (node->role() == QAccessible::PopupMenu) {
        QStringList entries;
        for (int i = 0; i < node->childCount(); ++i)
            entries << node->child(i)->text(QAccessible::Name);
        menus << entries;
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectMenus(node->child(i), menus, depth + 1);
}
} // namespace

class TrayMenu : public QObject {
    Q_OBJECT

private slots:
    void theOpenMenuIsInTheApplicationsTreeBothWays()
    {
        QWidget window; // the menu's owner, as the main window owns it
        window.show();
        auto* menu = new QMenu(&window);
        menu->addAction(QStringLiteral("Show"));
        menu->addAction(QStringLiteral("Exit"));
        TrayIcon icon(menu);
        QAccessibleInterface* application =
            QAccessible::queryAccessibleInterface(QCoreApplication::instance());
        QVERIFY(application);

        for (int opening = 1; opening <= 2; ++opening) {
            menu->popup(QPoint(40, 40));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QList<QStringList> menus;
            collectMenus(application, menus);
            QCOMPARE(menus, (QList<QStringList>{{QStringLiteral("Show"), QStringLiteral("Exit")}}));
            // A reader going up from the focused entry comes back to the same node.
            QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(menu)->child(0);
            QAccessibleInterface* up = entry->parent()->parent();
            QCOMPARE(up->object(), QCoreApplication::instance());
            QVERIFY(up->indexOfChild(entry->parent()) >= 0);

            menu->close();
            menus.clear();
            collectMenus(application, menus);
            QVERIFY(menus.isEmpty()); // a closed menu is no longer offered
        }
    }
};

QTEST_MAIN(TrayMenu)
#include "tst_traymenu.moc"
