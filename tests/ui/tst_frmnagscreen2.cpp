/*
 * Tests the exit screen frmNagScreen2 through injected seams: a scripted random source that logs
 * its calls, scripted message boxes, a browser that records opened addresses, a page launcher
 * built on that browser, and a callback that stands in for ending the process. Screen builds one
 * window with these seams, and each test reads its results back from the recorders instead of the
 * real desktop. textOf and setTextOf give every kind of widget one way to read and write text,
 * with multi-line text in CR LF form as the form sees it. Data-driven tests cover the layout
 * table, placeholder text on focus changes, the promotional-text draw and every path that closes
 * the window.
 */
#include "support/Controls.h"
#include "support/TestServices.h"
#include "support/TextFonts.h"
#include "ui/frmNagScreen2.h"
#include "ui/frmNagScreen2Texts.h"
#include "web/PageLauncher.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QUrlQuery>
#include <QWindow>

namespace {
const QString Base = QStringLiteral("https://site.test");

// Records the order of calls, so a draw before the reseed shows.
class LoggingRandom : public ScriptedRandom {
public:
    using ScriptedRandom::ScriptedRandom;
    // Each call is logged before it is passed on, so the log keeps call order; a draw made before
    // the reseed shows as "next" first.
    float next() override
    {
        calls << "next";
        return ScriptedRandom::next();
    }
    void reseed() override
    {
        calls << "reseed";
        ScriptedRandom::reseed();
    }
    QStringList calls;
};

// One exit screen with its injected seams; onEnd stands in for ending the process.
struct Screen {
    // r is the one value the scripted random source returns. browser is declared before pages, so
    // it is constructed before pages receives it; reordering these fields would break that.
    explicit Screen(float r = 0.0f)
        : random({r})
        , pages(browser, Base)
    {
        // Every call to end is counted before onEnd runs, so a test can make ending close the
        // window again and still check the count.
        window = new frmNagScreen2(random, messages, pages, [this] {
            ++endCalls;
            if (onEnd)
                onEnd();
        });
    }
    // window is a QPointer, so data() is null once the window has deleted itself, and deleting
    // null does nothing.
    ~Screen() { delete window.data(); }

    bool showActive()
    {
        window->show();
        // qWaitForWindowActive returns false on timeout; tests verify it so that keys and focus
        // changes reach this window.
        return QTest::qWaitForWindowActive(window);
    }
    template <typename Control> Control* control(const char* name) const
    {
        return ::control<Control>(window, name);
    }
    // findChild searches recursively, so controls inside frames such as Frame2 are found as well.
    QWidget* widget(const QString& name) const { return window->findChild<QWidget*>(name); }

    LoggingRandom random;
    ScriptedMessageBoxes messages;
    RecordingBrowser browser;
    PageLauncher pages;
    int endCalls = 0;
    std::function<void()> onEnd;
    QPointer<frmNagScreen2> window;
};

// A box's text as the form reads it: the multi-line box with CR LF line breaks.
QString textOf(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->toPlainText().replace('\n', "\r\n");
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

// Only line and multi-line edits are written; any other widget is left unchanged without
// complaint.
void setTextOf(QWidget* widget, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        edit->setPlainText(text);
}

// "Window #000080, WindowText #ffffff" -> the palette must hold these.
void verifyColours(const QWidget* widget, const QString& colours)
{
    // Only these three roles are known; an unknown role name fails the check. An empty colours
    // string splits to nothing, so nothing is checked.
    static const QHash<QString, QPalette::ColorRole> roles{
        {"Window", QPalette::Window},
        {"WindowText", QPalette::WindowText},
        {"ButtonText", QPalette::ButtonText},
    };
    for (const QString& entry : colours.split(", ", Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(' ');
        QVERIFY2(roles.contains(parts.at(0)), qPrintable(entry));
        // The second word is parsed as a colour name such as #000080.
        QCOMPARE(widget->palette().color(roles.value(parts.at(0))), QColor(parts.at(1)));
    }
}
} // namespace

class TestFrmNagScreen2 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        substituteMissingFonts(); // as at the program's start
    }

    // The size is fixed at 741 by 315 with equal minimum and maximum, so the window cannot be
    // resized. It must be centred on the available screen area and give first focus to the Exit
    // button.
    void windowOpensFixedWhiteCentredOnTop()
    {
        Screen screen;
        QVERIFY(screen.showActive());
        frmNagScreen2* window = screen.window;

        QCOMPARE(window->size(), QSize(741, 315));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->autoFillBackground());
        QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(window->geometry().center(), window->screen()->availableGeometry().center());
        QCOMPARE(window->windowTitle(), "Zell Omenday v1.25");
        QCOMPARE(QApplication::focusWidget(), screen.widget("cmdClose"));
    }

    // Each row's tag is the control's object name, and the test looks the control up by it.
    // familyAskedFor supplies the expected family, so rows hold no font name of their own.
    void controlsFollowTheLayoutTable_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place"); // an empty size: sized to its text
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("points"); // 0: not checked
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<bool>("filled"); // labels and frames: opaque or transparent
        QTest::addColumn<QString>("text");

        const QString window = "frmNagScreen2";
        const QString verdana = familyAskedFor("Verdana");
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

        row("picNagscreen2Icon") << window << QRect(24, 8, 36, 36) << verdana << 0.0 << false
                                 << false << "" << false << "";
        row("lblNagScreen2Caption")
            << window << QRect(72, 16, 0, 0) << familyAskedFor("MS Sans Serif") << 18.0 << false
            << false << "" << false << "Zell Omenday v1.25";
        row("Label2") << window << QRect(8, 56, 465, 73) << verdana << 9.75 << true << false << ""
                      << false << frmNagScreen2Texts::Label2.at(0);
        row("Check1") << window << QRect(2, 136, 479, 37) << verdana << 14.25 << false << false
                      << "ButtonText #0000c0" << false << frmNagScreen2Texts::Check1;
        row("cmdClose") << window << QRect(400, 184, 83, 25) << verdana << 0.0 << false << false
                        << "" << false << "E&xit";
        row("Frame2") << window << QRect(8, 216, 471, 97) << verdana << 9.75 << true << false
                      << "Window #000080, WindowText #ffffff" << true << "Refer A Friend";
        row("txtName") << "Frame2" << QRect(6, 24, 225, 19) << verdana << 0.0 << false << false
                       << "" << false << "Your Name";
        row("txtEmail") << "Frame2" << QRect(240, 24, 225, 19) << verdana << 0.0 << false << false
                        << "" << false << "Your Email Address";
        row("txtFriendName") << "Frame2" << QRect(6, 48, 225, 19) << verdana << 0.0 << false
                             << false << "" << false << "Friend's Name";
        row("txtFriendEmail") << "Frame2" << QRect(240, 48, 225, 19) << verdana << 0.0 << false
                              << false << "" << false << "Friend's Email Address";
        row("cmdSubmit") << "Frame2" << QRect(128, 72, 225, 19) << verdana << 8.25 << true << false
                         << "" << false << "Refer A Friend &Now";
        // Placed at y 240 inside Frame2, which is 97 pixels high, so the box lies below the
        // frame's bottom edge; linksLookLikeLinks checks this.
        row("txtMessage") << "Frame2" << QRect(320, 240, 121, 33) << verdana << 0.0 << false
                          << false << "" << false << "Your Message\r\n";
        row("Frame6") << window << QRect(488, 8, 249, 305) << verdana << 9.75 << true << false
                      << "Window #000080, WindowText #ffffff" << true
                      << "Download Quorvane Softwares";
        row("Label3") << "Frame6" << QRect(8, 24, 233, 257) << verdana << 9.0 << false << false
                      << "WindowText #ffffff" << false << frmNagScreen2Texts::Label3;
        row("lblGoToHome") << "Frame6" << QRect(5, 283, 0, 0) << verdana << 9.0 << true << true
                           << "WindowText #ffff00" << false
                           << "Click Here To Visit Quorvane Softwares";
    }

    void controlsFollowTheLayoutTable()
    {
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, family);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(QString, colours);
        QFETCH(bool, filled);
        QFETCH(QString, text);

        Screen screen;
        QWidget* control = screen.widget(QTest::currentDataTag());
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        // QRect(x, y, 0, 0) counts as empty, so such rows compare only the position and require
        // the size hint as the size.
        if (place.size().isEmpty()) {
            QCOMPARE(control->pos(), place.topLeft());
            QCOMPARE(control->size(), control->sizeHint());
        } else {
            QCOMPARE(control->geometry(), place);
        }
        QCOMPARE(control->font().family(), family);
        if (points > 0)
            QCOMPARE(control->font().pointSizeF(), points);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().underline(), underline);
        verifyColours(control, colours);
        // Fill is compared only for labels and group boxes; the filled column is ignored for other
        // widgets.
        if (qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control))
            QCOMPARE(control->autoFillBackground(), filled);
        if (!text.isEmpty())
            QCOMPARE(textOf(control), text);
    }

    // Check1 is a checkable push button that starts unchecked. It and lblGoToHome show a pointing
    // hand, and both texts must fit inside their controls and frame whatever font stands in.
    void linksLookLikeLinks()
    {
        Screen screen;
        auto* check1 = screen.control<QPushButton>("Check1");
        QVERIFY(check1->isCheckable());
        QVERIFY(!check1->isChecked());
        QCOMPARE(check1->cursor().shape(), Qt::PointingHandCursor);
        QWidget* goToHome = screen.widget("lblGoToHome");
        QCOMPARE(goToHome->cursor().shape(), Qt::PointingHandCursor);
        // Sized to its text, and whole inside its frame whatever font stands in for Verdana.
        QVERIFY(goToHome->fontMetrics().horizontalAdvance(static_cast<QLabel*>(goToHome)->text()) <=
                goToHome->width());
        QVERIFY(goToHome->geometry().right() < goToHome->parentWidget()->width());
        QVERIFY(check1->fontMetrics().horizontalAdvance(check1->text()) < check1->width());
        QVERIFY(check1->text().startsWith("Click Here To Visit "));
        QVERIFY(check1->text().endsWith(" Now"));

        auto* message = screen.control<QPlainTextEdit>("txtMessage");
        QCOMPARE(message->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The message box's top is at or below its parent's height, so it lies outside the frame's
        // visible area.
        QVERIFY(message->geometry().top() >= message->parentWidget()->height());
    }

    // The rows pin the edges of four equal bands, index = whole part of r × 4. For example 0.2499
    // × 4 = 0.9996 gives 0, and 0.25 gives 1. The largest float below 1 gives 3.99999976, so 3 and
    // never 4.
    void promotionalTextIsPickedFromAFreshSeed_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("text");
        QTest::newRow("0") << 0.0f << 0;
        QTest::newRow("just under a quarter") << 0.2499f << 0;
        QTest::newRow("a quarter") << 0.25f << 1;
        QTest::newRow("a half") << 0.5f << 2;
        QTest::newRow("three quarters") << 0.75f << 3;
        QTest::newRow("largest below 1") << 0.99999994f << 3;
    }

    void promotionalTextIsPickedFromAFreshSeed()
    {
        QFETCH(float, r);
        QFETCH(int, text);
        Screen screen(r);
        QCOMPARE(screen.control<QLabel>("Label2")->text(), frmNagScreen2Texts::Label2.at(text));
        // Building the window must reseed and then draw exactly once, in that order, and make no
        // other random calls.
        QCOMPARE(screen.random.calls, (QStringList{"reseed", "next"}));
    }

    void everyPromotionalTextFitsItsLabel()
    {
        Screen screen;
        auto* label2 = screen.control<QLabel>("Label2");
        QSet<QString> seen;
        for (const QString& text : frmNagScreen2Texts::Label2) {
            seen << text;
            // Each text must be 160 to 230 characters long, and its word-wrapped height at the
            // label's current width must fit the label's height, so no line is clipped.
            QVERIFY2(text.size() >= 160 && text.size() <= 230, qPrintable(text));
            label2->setText(text);
            QVERIFY2(label2->heightForWidth(label2->width()) <= label2->height(), qPrintable(text));
        }
        // The set drops duplicates, so this proves there are four distinct texts.
        QCOMPARE(seen.size(), 4);
    }

    // Label3 holds 615 characters with a run of spaces in the middle. A word-wrapped layout at the
    // label's content width must start a new line exactly at the first character after that run,
    // so the second part begins on its own line.
    void label3BreaksAtItsRunOfSpaces()
    {
        Screen screen;
        auto* label3 = screen.control<QLabel>("Label3");
        const QString text = label3->text();
        QCOMPARE(text.size(), 615);
        QVERIFY(text.startsWith("If you have enjoyed this software you will surely be interested "
                                "in our other Quorvane Softwares."));
        QVERIFY(label3->heightForWidth(label3->width()) <= label3->height());

        const qsizetype run = text.indexOf("          ");
        QVERIFY(run > 0);
        qsizetype secondHalf = run;
        // Moves past the whole run to the first non-space character, which is where a line must
        // begin.
        while (text.at(secondHalf) == ' ')
            ++secondHalf;

        QTextLayout layout(text, label3->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QList<qsizetype> lineStarts;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Every line gets the label's content width, matching how the label wraps.
            line.setLineWidth(label3->contentsRect().width());
            lineStarts << line.textStart();
        }
        layout.endLayout();
        QVERIFY2(lineStarts.contains(secondHalf), qPrintable(text.mid(secondHalf, 20)));
    }

    // Eight Tabs from Exit must visit the seven other controls in this order and come back to
    // Exit. txtMessage is included although it lies outside its frame.
    void tabOrderRunsFromExitThroughTheHiddenMessage()
    {
        Screen screen;
        QVERIFY(screen.showActive());
        QCOMPARE(QApplication::focusWidget()->objectName(), "cmdClose");
        QStringList visited;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited,
                 (QStringList{"Check1", "txtName", "cmdSubmit", "txtEmail", "txtFriendEmail",
                              "txtFriendName", "txtMessage", "cmdClose"}));
    }

    // Rows show the rules. On entry, a box whose text equals its placeholder apart from
    // surrounding spaces is emptied, but a tab or a different case keeps the text. On leave, an
    // empty or all-space box gets its placeholder back, while a tab counts as real text. The
    // message's initial text with its line break is not emptied, and leaving it empty restores it
    // without the break.
    void placeholdersComeAndGoWithTheFocus_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("onEntry");
        QTest::addColumn<QString>("typed"); // replaces the text while focused
        QTest::addColumn<QString>("onLeave");

        QTest::newRow("name at placeholder emptied, restored when left empty") << "txtName"
                                                                               << "Your Name"
                                                                               << ""
                                                                               << ""
                                                                               << "Your Name";
        QTest::newRow("placeholder between spaces emptied, restored when left blank")
            << "txtEmail"
            << "  Your Email Address "
            << ""
            << "   "
            << "Your Email Address";
        QTest::newRow("placeholder in other case is kept") << "txtFriendName"
                                                           << "friend's name"
                                                           << "friend's name"
                                                           << "friend's name"
                                                           << "friend's name";
        QTest::newRow("placeholder after a tab is kept") << "txtName"
                                                         << "\tYour Name"
                                                         << "\tYour Name"
                                                         << "\tYour Name"
                                                         << "\tYour Name";
        QTest::newRow("typed text is kept") << "txtFriendEmail"
                                            << "Friend's Email Address"
                                            << ""
                                            << " bob@mail.test "
                                            << " bob@mail.test ";
        QTest::newRow("initial message with its line break is not emptied") << "txtMessage"
                                                                            << "Your Message\r\n"
                                                                            << "Your Message\r\n"
                                                                            << ""
                                                                            << "Your Message";
        QTest::newRow("message at its placeholder emptied") << "txtMessage"
                                                            << "Your Message"
                                                            << ""
                                                            << "\t"
                                                            << "\t";
    }

    void placeholdersComeAndGoWithTheFocus()
    {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(QString, onEntry);
        QFETCH(QString, typed);
        QFETCH(QString, onLeave);

        Screen screen;
        QVERIFY(screen.showActive());
        QWidget* control = screen.widget(box);
        // The text is set before focus arrives so the entry handling sees it. The window is shown
        // active so focus changes deliver focus events.
        setTextOf(control, before);
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(textOf(control), onEntry);
        setTextOf(control, typed);
        screen.widget("cmdClose")->setFocus(Qt::TabFocusReason);
        QCOMPARE(textOf(control), onLeave);
    }

    void typedSpaceIsRefusedInEmailBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("refused");
        QTest::newRow("own address") << "txtEmail" << true;
        QTest::newRow("friend's address") << "txtFriendEmail" << true;
        QTest::newRow("name takes spaces") << "txtName" << false;
    }

    void typedSpaceIsRefusedInEmailBoxes()
    {
        QFETCH(QString, box);
        QFETCH(bool, refused);

        Screen screen;
        QVERIFY(screen.showActive());
        auto* edit = qobject_cast<QLineEdit*>(screen.widget(box));
        edit->setFocus(Qt::MouseFocusReason);
        edit->setText("a@b");
        // The 'c' after the space shows that typing carries on, and focus stays in the box even
        // when the space is refused.
        QTest::keyClick(edit, ' ');
        QTest::keyClick(edit, 'c');

        if (refused) {
            QCOMPARE(edit->text(), "a@bc");
            // Refusal shows exactly one OK-with-stop message that has an empty title.
            QCOMPARE(screen.messages.texts(), QStringList{"Email Address Cannot Contain Space"});
            QCOMPARE(screen.messages.shown.first().style, MessageStyle::OkStop);
            QVERIFY(screen.messages.shown.first().title.isEmpty());
        } else {
            QCOMPARE(edit->text(), "a@b c");
            QVERIFY(screen.messages.shown.isEmpty());
        }
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // The box starts empty because gaining focus cleared its placeholder. A space that arrives by
    // paste is not a typed key, so it is kept and no message appears.
    void pastedSpacePasses()
    {
        Screen screen;
        QVERIFY(screen.showActive());
        auto* edit = screen.control<QLineEdit>("txtFriendEmail");
        edit->setFocus(Qt::MouseFocusReason);
        QCOMPARE(edit->text(), "");
        QApplication::clipboard()->setText("bob @mail.test");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), "bob @mail.test");
        QVERIFY(screen.messages.shown.isEmpty());
    }

    // Each user click and the program's setChecked(true) opens the home page and leaves the button
    // unchecked, giving three identical addresses. The window stays open and end is never called.
    void check1OpensTheHomePageAndStaysUnchecked()
    {
        Screen screen;
        QVERIFY(screen.showActive());
        auto* check1 = screen.control<QPushButton>("Check1");
        QTest::mouseClick(check1, Qt::LeftButton);
        QVERIFY(!check1->isChecked());
        QTest::mouseClick(check1, Qt::LeftButton);
        QVERIFY(!check1->isChecked());
        check1->setChecked(true); // a change made by the program counts as a click too
        QVERIFY(!check1->isChecked());

        // QStringList(3, home) is three copies of the home address.
        const QString home = screen.pages.pageAddress("home-page");
        QCOMPARE(screen.browser.addresses(), QStringList(3, home));
        QVERIFY(screen.window->isVisible());
        QCOMPARE(screen.endCalls, 0);
    }

    void goToHomeOpensTheCatalogue()
    {
        Screen screen;
        QVERIFY(screen.showActive());
        QTest::mouseClick(screen.widget("lblGoToHome"), Qt::LeftButton);
        QCOMPARE(screen.browser.addresses(),
                 QStringList{screen.pages.pageAddress("quorvanesoftwares")});
    }

    // A first Submit with placeholders still in the boxes shows one message, opens nothing and
    // leaves the placeholder text in place. After the boxes are filled, a second Submit adds no
    // message, since the count stays at 1, and opens one address.
    void submitChecksTheBoxesThenOpensTheReferral()
    {
        Screen screen;
        QVERIFY(screen.showActive());
        auto* submit = screen.control<QPushButton>("cmdSubmit");

        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(screen.messages.texts(), QStringList{"Please Enter Proper Email Address"});
        QVERIFY(screen.browser.opened.isEmpty());
        QCOMPARE(textOf(screen.widget("txtEmail")), "Your Email Address");

        setTextOf(screen.widget("txtName"), "  Ann & Co ");
        setTextOf(screen.widget("txtEmail"), "ann@mail.test");
        setTextOf(screen.widget("txtFriendName"), "Bob");
        setTextOf(screen.widget("txtFriendEmail"), "bob@mail.test");
        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(screen.messages.shown.size(), 1);
        QCOMPARE(screen.browser.opened.size(), 1);

        const QUrlQuery query(screen.browser.opened.first());
        // The name arrives trimmed, and the & comes back intact after decoding, so it was encoded
        // and did not split the query. The message keeps its CR LF, while the box itself keeps its
        // untrimmed text.
        QCOMPARE(query.queryItemValue("taf1", QUrl::FullyDecoded), "Ann & Co");
        QCOMPARE(query.queryItemValue("taf3", QUrl::FullyDecoded), "Your Message\r\n");
        QCOMPARE(query.queryItemValue("taf5", QUrl::FullyDecoded), "bob@mail.test");
        QCOMPARE(textOf(screen.widget("txtName")), "  Ann & Co ");
        QCOMPARE(screen.endCalls, 0);
    }

    // endClosesAgain makes the end callback close the window, as an end routine that also closes
    // this window would. closed is whether the window has been deleted once deferred deletions
    // run; only the Exit button without a second close leaves it alive.
    void everyCloseEndsTheProgramOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("endClosesAgain"); // the end routine unloads this window too
        QTest::addColumn<bool>("closed");

        QTest::newRow("close box") << "close box" << false << true;
        QTest::newRow("close box, end closes again") << "close box" << true << true;
        QTest::newRow("unloaded by the program") << "close" << false << true;
        QTest::newRow("Exit button") << "cmdClose" << false << false;
        QTest::newRow("Exit button, end closes again") << "cmdClose" << true << true;
    }

    void everyCloseEndsTheProgramOnce()
    {
        QFETCH(QString, how);
        QFETCH(bool, endClosesAgain);
        QFETCH(bool, closed);

        Screen screen;
        QVERIFY(screen.showActive());
        if (endClosesAgain)
            screen.onEnd = [&screen] { screen.window->close(); };

        // Closing through windowHandle() goes through the platform window, as the close box does,
        // while close() on the widget is the program's own path.
        if (how == "close box")
            screen.window->windowHandle()->close();
        else if (how == "close")
            screen.window->close();
        else
            QTest::mouseClick(screen.widget("cmdClose"), Qt::LeftButton);

        // end must run exactly once, even when it closes the window again from inside.
        QCOMPARE(screen.endCalls, 1);
        // Runs pending deleteLater deletions so that the QPointer turns null if the window was
        // deleted that way.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(screen.window.isNull(), closed);
    }
};

QTEST_MAIN(TestFrmNagScreen2)
#include "tst_frmnagscreen2.moc"
