/*
 * Checks that DropDownList makes its item view only at the first showPopup, gives that view the
 * list's own font rather than its window's, and carries a later font change over to the view at
 * once.
 */
#include "ui/DropDownList.h"

#include <QAbstractItemView>
#include <QFont>
#include <QTest>

class DropDownListTest : public QObject {
    Q_OBJECT

private slots:
    // The drop-down is made at the first opening, with the font the list has by then, and
    // follows a later change of font.
    void theDropDownComesWithTheListsFont()
    {
        QWidget window;
        // Window and list get different sizes and weights, so the view's font shows which of the
        // two it took.
        window.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
        auto* list = new DropDownList(&window);
        list->addItems({QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")});
        const QFont own(QStringLiteral("DejaVu Sans"), 8);
        list->setFont(own);
        QVERIFY(!list->findChild<QAbstractItemView*>());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(list->font().pointSize(), 8);
        QCOMPARE(view->font(), list->font());
        QCOMPARE(view->model()->rowCount(), 3);
        list->hidePopup();

        const QFont larger(QStringLiteral("DejaVu Sans"), 12);
        list->setFont(larger);
        // The popup is closed and not reopened, so the view's font must follow setFont by itself.
        QCOMPARE(view->font(), list->font());
        QCOMPARE(view->font().pointSize(), 12);
    }
};

QTEST_MAIN(DropDownListTest)
#include "tst_dropdownlist.moc"
