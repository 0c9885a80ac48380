/*
 * Tests the About window: each label's place, text and look from a data table, its fixed size and
 * centring, closing it by Enter, keypad Enter, Escape or the close box, link labels handing
 * addresses to a browser, and its application modality. whileOpen opens the window through
 * frmAbout::showModal, which blocks, and runs the checks from a zero-delay timer inside that modal
 * loop. Every test function shares one RecordingBrowser through m_pages, so tests that click links
 * clear its record afterwards.
 */
#include "app/Fonts.h"
#include "support/Controls.h"
#include "support/TestServices.h"
#include "support/TextFonts.h"
#include "ui/frmAbout.h"
#include "web/DesktopBrowser.h"
#include "web/PageLauncher.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
const QString Site = QStringLiteral("https://www.quorvane.example");
// Each link's expected address is this prefix followed by a page key, such as "home-page" or
// "fully-branded".
const QString Script = Site + QStringLiteral("/zell-free-omenday/ssd.php?page=");

// Opens the window the way the main window's menu does and runs `act` while it is open; the
// window is closed afterwards if `act` left it open, so a fault cannot hang the test.
void whileOpen(PageLauncher& pages, const std::function<void(frmAbout*)>& act)
{
    // The timer fires only once an event loop runs, which is the modal loop started by showModal
    // below, so the window is open and active when act runs.
    QTimer::singleShot(0, [&] {
        // The QPointer turns null if act closes the window and it is deleted, so the check after
        // act never touches a freed window.
        QPointer<frmAbout> about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        // A failed QVERIFY2 returns from this lambda only; the test function is still marked
        // failed.
        QVERIFY2(about, "the About window is not the active modal window");
        act(about);
        if (about && about->isVisible())
            about->reject();
    });
    // Returns only after the window is closed, either by act or by the reject above.
    frmAbout::showModal(pages);
}

} // namespace

class TestFrmAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsHaveTheirPlaceTextAndLook_data();
    void controlsHaveTheirPlaceTextAndLook();
    void windowIsFixedDarkBlueAndCentred();
    void enterEscapeAndCloseBoxCloseAndDeleteIt_data();
    void enterEscapeAndCloseBoxCloseAndDeleteIt();
    void linksOpenTheirPagesAndLeaveItOpen();
    void failingBrowserLeavesItAsItWas();
    void mainWindowTakesNoInputWhileItIsOpen();
    void secondOpeningLooksLikeTheFirst();

private:
    // Shared by every test function, and declared before m_pages, which is built from it.
    RecordingBrowser m_browser;
    PageLauncher m_pages{m_browser, Site};
};

void TestFrmAbout::initTestCase()
{
    substituteMissingFonts(); // as at the program's start
}

// One row per label; place is in pixels, and for labels sized to their text only its top-left
// corner is compared, while the size is checked against sizeHint.
void TestFrmAbout::controlsHaveTheirPlaceTextAndLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("sizedToText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<bool>("link");

    const QColor paleYellow(255, 255, 128), yellow(255, 255, 0), white(255, 255, 255);
    QTest::newRow("Label2") << "Label2" << QRect(54, 15, 224, 23) << true << "Zell Omenday v1.25"
                            << paleYellow << 14.25 << true << false << false;
    QTest::newRow("Label1")
        << "Label1" << QRect(14, 64, 383, 73) << false
        << "Zell Omenday is a daily divination technique based on rune stones. This software "
           "displays a lucky rune stone for the day and explains the keywords and meaning. This "
           "software can be used as a reference point to start your day. Copyright \u00a9 "
           "Quorvane Softwares, https://www.quorvane.example, all rights reserved."
        << white << 8.25 << false << false << false;
    QTest::newRow("lblHomePage") << "lblHomePage" << QRect(88, 144, 310, 13) << true
                                 << "Click here to visit https://www.quorvane.example" << yellow
                                 << 8.25 << true << true << true;
    QTest::newRow("Label6") << "Label6" << QRect(16, 176, 377, 41) << false
                            << "Home Business Opportunity. Start your own Internet business and "
                               "make money online. Get this software fully branded for your "
                               "website."
                            << white << 8.25 << true << false << false;
    QTest::newRow("Label5") << "Label5" << QRect(224, 216, 174, 13) << true
                            << "Click here for more details" << yellow << 8.25 << true << true
                            << true;
}

void TestFrmAbout::controlsHaveTheirPlaceTextAndLook()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, sizedToText);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, underlined);
    QFETCH(bool, link);

    // Opened as a plain window on the stack, without showModal, since only its layout is read
    // here.
    frmAbout about(m_pages);
    about.show();
    auto* label = control<QLabel>(&about, qPrintable(name));
    QVERIFY(label);

    QCOMPARE(label->text(), text);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // Labels leave their background unfilled, so the window's colour shows through them.
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(label->font().family(), familyAskedFor("Verdana"));
    QCOMPARE(label->font().pointSizeF(), points);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().underline(), underlined);
    // Links show a pointing hand; every other label keeps the arrow.
    QCOMPARE(label->cursor().shape(), link ? Qt::PointingHandCursor : Qt::ArrowCursor);

    QCOMPARE(label->pos(), place.topLeft());
    if (sizedToText)
        QCOMPARE(label->size(), label->sizeHint());
    else
        QCOMPARE(label->size(), place.size());
    // Nothing is cut off, whatever font stands in for Verdana.
    QVERIFY2(QRect(QPoint(), about.size()).contains(label->geometry()),
             qPrintable(QStringLiteral("%1 ends at %2").arg(name).arg(label->geometry().right())));
    // For a wrapping label, heightForWidth at its width is the height all its lines need; a larger
    // value means its last lines are cut.
    if (label->wordWrap())
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
}

void TestFrmAbout::windowIsFixedDarkBlueAndCentred()
{
    whileOpen(m_pages, [](frmAbout* about) {
        QCOMPARE(about->windowTitle(), QStringLiteral("Zell Omenday v1.25"));
        QCOMPARE(about->parentWidget(), nullptr);
        // With minimum and maximum size equal the window cannot be resized.
        QCOMPARE(about->size(), QSize(407, 267));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        const QPoint screenCentre = about->screen()->availableGeometry().center();
        // Centring is allowed one pixel either way, since an odd difference between window and
        // screen sizes cannot be halved exactly.
        QVERIFY(qAbs(about->geometry().center().x() - screenCentre.x()) <= 1);
        QVERIFY(qAbs(about->geometry().center().y() - screenCentre.y()) <= 1);

        auto* icon = control<QLabel>(about, "picIcon");
        QVERIFY(icon);
        QCOMPARE(icon->geometry(), QRect(8, 10, 32, 32));

        auto* ok = control<QPushButton>(about, "cmdOK");
        QVERIFY(ok);
        QCOMPARE(ok->geometry(), QRect(314, 240, 84, 23));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(ok->palette().color(QPalette::Button), QColor(192, 192, 192));
        QCOMPARE(ok->font().family(), familyAskedFor("Verdana"));
        QVERIFY(ok->font().bold());
        QVERIFY(ok->isDefault());

        auto* line = control<QFrame>(about, "Line2");
        QVERIFY(line);
        // The rule starts 4 pixels left of the window and is 411 wide, so it covers x from -4 to
        // 406 and spans the window's full 407-pixel width.
        QCOMPARE(line->geometry(), QRect(-4, 234, 411, 1));

        // What is drawn: the dark blue shows through the labels, the rule spans the width.
        const QImage image = about->grab().toImage();
        // (36, 73, 98) is the same RGB as darkSlate in the main window's table; neither point
        // falls on a label.
        QCOMPARE(image.pixelColor(380, 30), QColor(36, 73, 98));
        QCOMPARE(image.pixelColor(5, 150), QColor(36, 73, 98));
        // Row 234 is the rule's only row, checked at both ends and the middle; row 233 just above
        // keeps the background.
        for (int x : {0, 200, 406})
            QCOMPARE(image.pixelColor(x, 234), QColor(255, 255, 128));
        QCOMPARE(image.pixelColor(200, 233), QColor(36, 73, 98));
    });
}

void TestFrmAbout::enterEscapeAndCloseBoxCloseAndDeleteIt_data()
{
    QTest::addColumn<int>("key");
    // A key of 0 makes the row close the window through close(), as the close box does.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("close box") << 0;
}

void TestFrmAbout::enterEscapeAndCloseBoxCloseAndDeleteIt()
{
    QFETCH(int, key);
    QPointer<frmAbout> opened;
    bool closedByIt = false;
    whileOpen(m_pages, [&](frmAbout* about) {
        opened = about;
        if (key)
            QTest::keyClick(about->windowHandle(), Qt::Key(key));
        else
            about->close();
        // Read inside act, before the modal loop returns and the closed window is deleted.
        closedByIt = !about->isVisible();
    });
    QVERIFY(closedByIt);
    // The QPointer filled inside act becomes null only if the window was deleted after it closed.
    QVERIFY2(opened.isNull(), "the window was not deleted when it closed");
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Closing opens no page.
    QVERIFY(m_browser.opened.isEmpty());
}

void TestFrmAbout::linksOpenTheirPagesAndLeaveItOpen()
{
    // Cleared first, since m_browser keeps addresses recorded by earlier test functions.
    m_browser.opened.clear();
    whileOpen(m_pages, [&](frmAbout* about) {
        QTest::mouseClick(control<QLabel>(about, "lblHomePage"), Qt::LeftButton);
        QTest::mouseClick(control<QLabel>(about, "Label5"), Qt::LeftButton);
        QTest::mouseClick(control<QLabel>(about, "Label5"), Qt::LeftButton);
        // Clicks elsewhere open nothing.
        QTest::mouseClick(control<QLabel>(about, "Label6"), Qt::LeftButton);
        QTest::mouseClick(control<QLabel>(about, "lblHomePage"), Qt::RightButton);

        // Three addresses in click order: two clicks on Label5 give two identical entries, while
        // the click on Label6 and the right click add none.
        QCOMPARE(m_browser.addresses(), QStringList({Script + "home-page", Script + "fully-branded",
                                                     Script + "fully-branded"}));
        QVERIFY(about->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), about);
    });
    // Cleared again so later tests start with an empty record.
    m_browser.opened.clear();
}

void TestFrmAbout::failingBrowserLeavesItAsItWas()
{
    // The real hand-off, which fails here: the offscreen platform opens no addresses, and with
    // an empty search path no helper program can be found either.
    QTemporaryDir emptyDir;
    // PATH is saved here and restored below, so later tests see the process's own search path.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyDir.path()));
    DesktopBrowser browser;
    PageLauncher pages(browser, Site);

    whileOpen(pages, [&](frmAbout* about) {
        const QImage before = about->grab().toImage();
        // An unchanged list of top-level widgets shows the failure opened no message box or other
        // window.
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        QTest::mouseClick(control<QLabel>(about, "lblHomePage"), Qt::LeftButton);
        QTest::mouseClick(control<QLabel>(about, "Label5"), Qt::LeftButton);
        QVERIFY(about->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), about);
        QCOMPARE(QApplication::topLevelWidgets(), windowsBefore);
        // Equal images before and after show the window's appearance did not change.
        QCOMPARE(about->grab().toImage(), before);
    });
    qputenv("PATH", path);
}

void TestFrmAbout::mainWindowTakesNoInputWhileItIsOpen()
{
    // A plain stand-in for the main window, with one button to click at.
    QWidget mainWindow;
    mainWindow.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("Exit"), &mainWindow);
    button->setGeometry(10, 10, 100, 30);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    whileOpen(m_pages, [&](frmAbout* about) {
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), about);
        // (50, 25) lies inside the button's area of x 10 to 110 and y 10 to 40, so a delivered
        // click would count.
        QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
        QCOMPARE(clicks, 0);
        QVERIFY(about->isVisible());
    });

    // After the window closes, the same click reaches the button and counts once.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(mainWindow.isEnabled());
    QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
    QCOMPARE(clicks, 1);
}

void TestFrmAbout::secondOpeningLooksLikeTheFirst()
{
    QImage first, second;
    QPointer<frmAbout> firstWindow;
    whileOpen(m_pages, [&](frmAbout* about) {
        firstWindow = about;
        // A link is clicked first, so the second opening must look the same even after the first
        // window was used.
        QTest::mouseClick(control<QLabel>(about, "Label5"), Qt::LeftButton);
        first = about->grab().toImage();
    });
    // The first window is deleted before the second opens, so the second grab comes from a new
    // window.
    QVERIFY(firstWindow.isNull());
    whileOpen(m_pages, [&](frmAbout* about) {
        QVERIFY(about != nullptr);
        second = about->grab().toImage();
    });
    QVERIFY(!first.isNull());
    QCOMPARE(second, first);
    m_browser.opened.clear();
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
