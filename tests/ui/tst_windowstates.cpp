/*
 * Checks the window's three states, Shown, InTray and PoppedUp, and the moves between them caused
 * by the close box, the tray menu's Show, a display-time tick and Show Omenday, as well as the
 * exit and shutdown paths. Started starts the program with the card frame in front; is() judges a
 * state from visibility, minimisation and tray icon presence, and allows for platforms without a
 * notification area. transitions runs a list of named steps and checks the state after each one.
 * The other tests check what closing, exiting and shutting down store, whether the exit screen
 * appears, and when the process ends.
 */
#include "support/Controls.h"
#include "support/ProgramFixture.h"
#include "tray/TrayIcon.h"
#include "ui/CaptionFrame.h"
#include "ui/frmMain.h"
#include "ui/frmNagScreen2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

// Runs on the offscreen platform (no notification area: "to the tray" minimises to the
// taskbar) and under Xvfb with a tray host (the window really hides).
namespace {
enum class State { Shown, InTray, PoppedUp };

struct Started : ProgramFixture {
    Started()
    {
        start();
        // Every test begins with the card frame in front of the settings frame.
        control<CaptionFrame>(window(), "fraRune")->raise();
    }
    frmMain* window() const { return program->mainWindow(); }

    bool is(State state) const
    {
        const frmMain* w = window();
        switch (state) {
        case State::Shown:
            // Shown and PoppedUp differ only in the tray icon: a popped-up window still has one.
            return w->isVisible() && !w->isMinimized() && !w->isTrayIconPresent();
        case State::InTray:
            if (!w->isTrayIconPresent())
                return false;
            // Without a notification area the window stays reachable in the taskbar.
            return TrayIcon::isAreaAvailable() ? !w->isVisible() : w->isMinimized();
        case State::PoppedUp:
            return w->isVisible() && !w->isMinimized() && w->isTrayIconPresent();
        }
        // Reached only with a value outside the three states.
        return false;
    }

    void closeBox() { window()->close(); }
    void popUp()
    {
        // Stores hour 9 and ticks at 09:00:00 today, the tick that the transitions rows expect to
        // pop up a window in the tray.
        store("Hour", "9");
        clock.set(clock.today(), QTime(9, 0, 0));
        window()->onTimerTick();
    }
};

} // namespace

class TestWindowStates : public QObject {
    Q_OBJECT

private slots:
    void transitions_data()
    {
        // Each step is paired with the state expected right after it.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<State>>("states");
        QTest::newRow("shown to tray by the close box")
            << QStringList{"closeBox"} << QList<State>{State::InTray};
        QTest::newRow("tray to shown by Show")
            << QStringList{"closeBox", "show"} << QList<State>{State::InTray, State::Shown};
        QTest::newRow("tray to popped up by the display time")
            << QStringList{"closeBox", "popUp"} << QList<State>{State::InTray, State::PoppedUp};
        QTest::newRow("popped up back to the tray with one icon")
            << QStringList{"closeBox", "popUp", "closeBox"}
            << QList<State>{State::InTray, State::PoppedUp, State::InTray};
        QTest::newRow("popped up to shown by Show")
            << QStringList{"closeBox", "popUp", "show"}
            << QList<State>{State::InTray, State::PoppedUp, State::Shown};
        // A display-time tick on a window already shown adds no icon, so it stays Shown.
        QTest::newRow("shown and popped up by the display time")
            << QStringList{"popUp"} << QList<State>{State::Shown};
        // Show Omenday on a popped-up window sends it back to the tray.
        QTest::newRow("Show Omenday while popped up")
            << QStringList{"closeBox", "popUp", "showOmenday"}
            << QList<State>{State::InTray, State::PoppedUp, State::InTray};
    }

    void transitions()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<State>, states);
        Started s;
        QVERIFY(s.is(State::Shown));
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            if (step == "closeBox")
                s.closeBox();
            else if (step == "show")
                control<QAction>(s.window(), "mnuPop")->trigger();
            else if (step == "popUp")
                s.popUp();
            else if (step == "showOmenday")
                control<QPushButton>(s.window(), "cmdCalculateMoonPhase")->click();
            // The step name is printed on failure to show which move broke.
            QVERIFY2(s.is(states[i]), qPrintable(step));
        }
    }

    // The close box leaves the settings file identical byte for byte, brings the card back to the
    // front, and does not end the process.
    void theCloseBoxSavesNothingAndBringsTheCardToTheFront()
    {
        Started s;
        control<CaptionFrame>(s.window(), "fraSettings")->raise();
        control<QRadioButton>(s.window(), "optIce")->setChecked(true);
        const QByteArray before = s.settingsBytes();
        s.closeBox();
        QCOMPARE(s.settingsBytes(), before);
        QVERIFY(inFront(control<CaptionFrame>(s.window(), "fraRune"),
                        control<CaptionFrame>(s.window(), "fraSettings")));
        QVERIFY(s.endings.isEmpty());
    }

    void restoringCentresTheWindow()
    {
        Started s;
        s.window()->move(5, 5);
        s.closeBox();
        control<QAction>(s.window(), "mnuPop")->trigger();
        const QRect screen = s.window()->screen()->geometry();
        const QRect frame = s.window()->frameGeometry();
        // After a restore from the tray, the frame centre must lie within 1 px of the screen
        // centre, which leaves room for the rounding that odd sizes need.
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);
        QVERIFY(!s.window()->windowIcon().isNull());
    }

    // Answering Yes stores the chosen Stone set and AutorunStartUp "False", removes the icon,
    // hides the window, stops Timer1 and shows the exit screen.
    void exitAnsweredYesSavesAndShowsTheExitScreen()
    {
        Started s;
        control<QRadioButton>(s.window(), "optStone")->setChecked(true);
        s.window()->MinimizeToTray();
        s.messages.answers = {MessageAnswer::Yes};
        control<QAction>(s.window(), "mnuExit")->trigger();
        // The question text starts with a space, and the comparison needs it exactly.
        QCOMPARE(s.messages.texts(), QStringList{" Are You Sure You Want To Quit Zell Omenday?"});
        QCOMPARE(s.messages.shown.first().style, MessageStyle::YesNoExclamation);
        QCOMPARE(s.stored("SelectedRuneStone"), QString("True"));
        QCOMPARE(s.stored("AutorunStartUp"), QString("False"));
        QVERIFY(!s.window()->isTrayIconPresent());
        QVERIFY(!s.window()->isVisible());
        QVERIFY(!control<QTimer>(s.window(), "Timer1")->isActive());
        QVERIFY(s.program->exitScreen() && s.program->exitScreen()->isVisible());
        QVERIFY(s.endings.isEmpty()); // the process runs on until the exit screen closes

        s.program->exitScreen()->close();
        // Closing the exit screen ends the process once, with code 0.
        QCOMPARE(s.endings, QList<int>{0});
    }

    // Exit from the tray menu asks nothing but still saves, with the starting Gold set stored as
    // chosen.
    void trayMenuExitAsksNothing()
    {
        Started s;
        s.closeBox();
        control<QAction>(s.window(), "mnuExit1")->trigger();
        QVERIFY(s.messages.shown.isEmpty());
        QVERIFY(!s.window()->isVisible());
        QVERIFY(!s.window()->isTrayIconPresent());
        QVERIFY(s.program->exitScreen() && s.program->exitScreen()->isVisible());
        QCOMPARE(s.stored("SelectedRuneGold"), QString("True"));
    }

    void exitAnsweredNoGoesToTheTrayAfterADateCheck_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("passes");
        // Here the rows hold zero-based indexes directly: 29 and 1 mean 30 February.
        QTest::newRow("1 January") << 0 << 0 << true;
        QTest::newRow("30 February") << 29 << 1 << false;
    }

    void exitAnsweredNoGoesToTheTrayAfterADateCheck()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(bool, passes);
        Started s;
        control<QComboBox>(s.window(), "cboDate")->setCurrentIndex(day);
        control<QComboBox>(s.window(), "cboMonth")->setCurrentIndex(month);
        s.messages.answers = {MessageAnswer::No};
        control<QPushButton>(s.window(), "cmdExit")->click();
        // With No answered, a valid date takes the window to the tray and stores SystemTray, while
        // an invalid date keeps it shown and stores nothing. In neither case is an exit screen
        // made.
        QCOMPARE(s.is(State::InTray), passes);
        QCOMPARE(s.is(State::Shown), !passes);
        QCOMPARE(s.stored("SystemTray").isEmpty(), !passes);
        QVERIFY(s.program->exitScreen() == nullptr);
        if (!passes)
            QCOMPARE(s.messages.texts().last(), QString("Please Enter Correct Date !"));
    }

    void aShutdownSavesRemovesTheIconAndEndsWithoutTheExitScreen()
    {
        Started s;
        // The tray box is enabled but left unchecked, so the shutdown saves SystemTray as "False".
        control<QCheckBox>(s.window(), "chkSysTray")->setEnabled(true);
        s.closeBox();
        s.program->endForShutdown();
        QCOMPARE(s.stored("SystemTray"), QString("False"));
        QCOMPARE(s.stored("SelectedRuneGold"), QString("True"));
        QVERIFY(!s.window()->isTrayIconPresent());
        QVERIFY(s.program->exitScreen() == nullptr);
        // A shutdown ends the process at once with code 0 and never creates the exit screen.
        QCOMPARE(s.endings, QList<int>{0});
    }
};

// QTEST_MAIN supplies main(), which runs every private slot of TestWindowStates.
QTEST_MAIN(TestWindowStates)
#include "tst_windowstates.moc"
