/*
 * Drives the main window's settings controls through a ProgramFixture and checks what reaches the
 * settings store, the autostart folder, the message recorder and the recording browser. Each test
 * starts its own fixture, finds controls by object name with control<T>, acts on them as a user
 * would, and compares stored values as text. Some tests reset the program and start it again on
 * the same fixture to see what a second start loads, saves and shows. The data functions feed day
 * and month pairs, command-line arguments and opener names into the parameterised tests.
 */
#include "support/Controls.h"
#include "support/ProgramFixture.h"
#include "tray/TrayIcon.h"
#include "ui/CaptionFrame.h"
#include "ui/frmMain.h"
#include "web/PageLauncher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Path of the autostart entry that optRun and optDontRun create and remove; the tests check only
// whether the file exists, never its content.
QString autostartFile()
{
    return ProgramFixture::autostartFolder() + QStringLiteral("/ZellFreeOmenday.desktop");
}

} // namespace

class TestSettingsPanel : public QObject {
    Q_OBJECT

private slots:
    // The rule itself is tested on its own; here the panel hands it the lists' choice.
    void showOmendayRefusesADayTheMonthNeverHas_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("passes");
        // Rows are calendar numbers; the test turns them into zero-based list indexes. 29 February
        // passes because only days a month can never have are refused, so a leap day counts as
        // valid.
        QTest::newRow("31 January") << 31 << 1 << true;
        QTest::newRow("29 February") << 29 << 2 << true;
        QTest::newRow("30 February") << 30 << 2 << false;
        QTest::newRow("31 November") << 31 << 11 << false;
    }

    void showOmendayRefusesADayTheMonthNeverHas()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(bool, passes);
        ProgramFixture f;
        QVERIFY(f.start());
        frmMain* window = f.program->mainWindow();
        // Index is day minus one, so 31 November selects index 30 in cboDate and index 10 in
        // cboMonth.
        control<QComboBox>(window, "cboDate")->setCurrentIndex(day - 1);
        control<QComboBox>(window, "cboMonth")->setCurrentIndex(month - 1);
        control<QPushButton>(window, "cmdCalculateMoonPhase")->click();
        QCOMPARE(f.stored("SystemTray").isEmpty(), !passes); // stored only once it passes
        if (passes) {
            QVERIFY(f.messages.shown.isEmpty());
        } else {
            // A refused date shows exactly one message, with this text and the OK/information
            // style; a passing date shows none.
            QCOMPARE(f.messages.texts(), QStringList{"Please Enter Correct Date !"});
            QCOMPARE(f.messages.shown.first().style, MessageStyle::OkInformation);
        }
    }

    // The time lists write the store the moment an index changes, with no Show Omenday click.
    // Index and stored number match, so the lists start at 0 and the value has no leading zero:
    // index 5 stores "5", not "05".
    void timeListsWriteAtOnce()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        frmMain* window = f.program->mainWindow();
        control<QComboBox>(window, "cboHour")->setCurrentIndex(13);
        control<QComboBox>(window, "cboMinute")->setCurrentIndex(5);
        control<QComboBox>(window, "cboSecond")->setCurrentIndex(59);
        QCOMPARE(f.stored("Hour"), QString("13"));
        QCOMPARE(f.stored("Minute"), QString("5"));
        QCOMPARE(f.stored("Second"), QString("59"));
    }

    void startAtLoginOptionsSwitchTheEntryAndTheTrayChoice()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        frmMain* window = f.program->mainWindow();
        // The tray box stays disabled until the user chooses to run at login.
        QVERIFY(!control<QCheckBox>(window, "chkSysTray")->isEnabled());

        control<QRadioButton>(window, "optRun")->setChecked(true);
        QVERIFY(QFile::exists(autostartFile()));
        // Choosing optRun creates the autostart entry at once and enables the tray box.
        QVERIFY(control<QCheckBox>(window, "chkSysTray")->isEnabled());
        control<QCheckBox>(window, "chkSysTray")->setChecked(true);
        QCOMPARE(f.stored("RunAtSysTray"), QString("True"));
        // RunAtSysTray is written as soon as the box changes, while AutorunStartUp stays empty.
        QCOMPARE(f.stored("AutorunStartUp"), QString()); // only SaveSettings stores the choice

        control<QRadioButton>(window, "optDontRun")->setChecked(true);
        // optDontRun undoes every step: the entry is removed, the box is disabled and unchecked,
        // RunAtSysTray becomes "False", and no message is shown.
        QVERIFY(!QFile::exists(autostartFile()));
        QVERIFY(!control<QCheckBox>(window, "chkSysTray")->isEnabled());
        QVERIFY(!control<QCheckBox>(window, "chkSysTray")->isChecked());
        QCOMPARE(f.stored("RunAtSysTray"), QString("False"));
        QVERIFY(f.messages.shown.isEmpty());
    }

    // A rune set chosen in the panel is dropped by the close box and stored only when Show Omenday
    // runs from the tray menu.
    void aChosenSetReachesTheStoreOnlyThroughShowOmenday()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        frmMain* window = f.program->mainWindow();
        control<QPushButton>(window, "cmdSettings")->click();
        // cmdSettings puts the settings frame in front of the card frame.
        QVERIFY(inFront(control<CaptionFrame>(window, "fraSettings"),
                        control<CaptionFrame>(window, "fraRune")));
        control<QRadioButton>(window, "optIce")->setChecked(true);
        window->close(); // the close box
        // The store still holds "False" for Ice after the close box, so closing saved nothing that
        // was chosen.
        QCOMPARE(f.stored("SelectedRuneIce"), QString("False"));

        // mnuPop brings the window back from the tray and mnuSettings reopens the panel, where Ice
        // is still chosen; mnuCalculateMoonPhase then saves it.
        control<QAction>(window, "mnuPop")->trigger();
        control<QAction>(window, "mnuSettings")->trigger();
        control<QAction>(window, "mnuCalculateMoonPhase")->trigger();
        QCOMPARE(f.stored("SelectedRuneIce"), QString("True"));
        // Only one set is stored as chosen at a time: Ice becomes "True" and Gold "False". The
        // window also returns to the tray with the card frame in front.
        QCOMPARE(f.stored("SelectedRuneGold"), QString("False"));
        QVERIFY(window->isTrayIconPresent());
        QVERIFY(inFront(control<CaptionFrame>(window, "fraRune"),
                        control<CaptionFrame>(window, "fraSettings")));
    }

    // A start that opens on the card saves the choices it loaded, and the panel shows them.
    void aStartOnTheCardSavesAndShowsTheChoicesItLoaded()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        frmMain* window = f.program->mainWindow();
        // First run: make every choice, then click Show Omenday so that all of it is stored.
        control<QRadioButton>(window, "optRun")->setChecked(true);
        control<QCheckBox>(window, "chkSysTray")->setChecked(true);
        control<QRadioButton>(window, "optSpirit")->setChecked(true);
        control<QComboBox>(window, "cboHour")->setCurrentIndex(13);
        control<QComboBox>(window, "cboMinute")->setCurrentIndex(5);
        control<QComboBox>(window, "cboSecond")->setCurrentIndex(59);
        control<QPushButton>(window, "cmdCalculateMoonPhase")->click();
        // Ending the first program means the next start can see only what reached the store.
        f.program.reset();

        QVERIFY(f.start());
        window = f.program->mainWindow();
        control<QAction>(window, "mnuCalculateMoonPhase")->trigger(); // saves the loaded choices
        QCOMPARE(f.stored("AutorunStartUp"), QString("True"));
        QCOMPARE(f.stored("SystemTray"), QString("True"));
        QCOMPARE(f.stored("SelectedRuneSpirit"), QString("True"));
        QCOMPARE(f.stored("SelectedRuneGold"), QString("False"));
        // The three values are joined as text, so 13, 5 and 59 read "13559".
        QCOMPARE(f.stored("Hour") + f.stored("Minute") + f.stored("Second"), QString("13559"));

        control<QAction>(window, "mnuPop")->trigger();
        openSettingsPanel(window);
        QVERIFY(inFront(control<CaptionFrame>(window, "fraSettings"),
                        control<CaptionFrame>(window, "fraRune")));
        // Every child widget of the settings frame must be visible; on failure the object name
        // shows which one is not.
        for (const QWidget* made :
             control<CaptionFrame>(window, "fraSettings")->findChildren<QWidget*>())
            QVERIFY2(made->isVisible(), qPrintable(made->objectName()));
        QVERIFY(control<QRadioButton>(window, "optRun")->isChecked());
        QVERIFY(control<QCheckBox>(window, "chkSysTray")->isChecked());
        QVERIFY(control<QCheckBox>(window, "chkSysTray")->isEnabled());
        QVERIFY(control<QRadioButton>(window, "optSpirit")->isChecked());
        QCOMPARE(control<QComboBox>(window, "cboHour")->currentText() +
                     control<QComboBox>(window, "cboMinute")->currentText() +
                     control<QComboBox>(window, "cboSecond")->currentText(),
                 QString("13559"));
        // The date lists show their first entries, which join to "1January1901".
        QCOMPARE(control<QComboBox>(window, "cboDate")->currentText() +
                     control<QComboBox>(window, "cboMonth")->currentText() +
                     control<QComboBox>(window, "cboYear")->currentText(),
                 QString("1January1901"));

        // Made late, the controls still run their handling.
        control<QComboBox>(window, "cboHour")->setCurrentIndex(8);
        // The hour list still writes the store at once after the restart.
        QCOMPARE(f.stored("Hour"), QString("8"));
        control<QRadioButton>(window, "optDontRun")->setChecked(true);
        QVERIFY(!QFile::exists(autostartFile()));
        QCOMPARE(f.stored("RunAtSysTray"), QString("False"));
        QVERIFY(!control<QCheckBox>(window, "chkSysTray")->isChecked());
        QVERIFY(f.messages.shown.isEmpty());
    }

    void theStartFollowsTheEntryAndTheStoredChoice_data()
    {
        // Each row gives the start arguments, whether the entry was made, the stored tray choice,
        // and whether the start should end in the tray.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<QString>("runAtSysTray");
        QTest::addColumn<bool>("toTray");
        QTest::newRow("/STARTUP, entry, tray chosen")
            << QStringList{"/STARTUP"} << true << "True" << true;
        QTest::newRow("switch among others")
            << QStringList{"-x", "/STARTUP"} << true << "True" << true;
        QTest::newRow("switch inside an argument")
            << QStringList{"--/STARTUP"} << true << "True" << true;
        // The switch is found anywhere in an argument, even inside "--/STARTUP", but only in upper
        // case. A start goes to the tray only when the switch, the entry and a "True" tray choice
        // are all present.
        QTest::newRow("lower case switch") << QStringList{"/startup"} << true << "True" << false;
        QTest::newRow("no entry") << QStringList{"/STARTUP"} << false << "True" << false;
        QTest::newRow("tray not chosen") << QStringList{"/STARTUP"} << true << "False" << false;
        QTest::newRow("tray chosen, no switch") << QStringList{} << true << "True" << false;
    }

    void theStartFollowsTheEntryAndTheStoredChoice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, entry);
        QFETCH(QString, runAtSysTray);
        QFETCH(bool, toTray);
        ProgramFixture f;
        QVERIFY(f.start());
        frmMain* window = f.program->mainWindow();
        // optRun makes the entry; leaving it alone means no entry exists for this row.
        if (entry)
            control<QRadioButton>(window, "optRun")->setChecked(true);
        control<QPushButton>(window, "cmdCalculateMoonPhase")->click(); // stores AutorunStartUp
        f.program.reset();
        // Both tray keys are written while no program runs, so the second start reads them just as
        // they were set.
        f.store("RunAtSysTray", runAtSysTray);
        f.store("SystemTray", runAtSysTray);

        QVERIFY(f.start(arguments));
        window = f.program->mainWindow();
        QCOMPARE(window->isTrayIconPresent(), toTray);
        // In the tray with a notification area the window hides; without one it only minimises.
        // Any other start shows the window normally.
        if (toTray && TrayIcon::isAreaAvailable())
            QVERIFY(!window->isVisible());
        else if (toTray)
            QVERIFY(window->isMinimized());
        else
            QVERIFY(window->isVisible() && !window->isMinimized());
        // A start with arguments neither creates nor removes the entry, so it exists exactly when
        // the first run made it.
        QCOMPARE(QFile::exists(autostartFile()), entry);
    }

    void openersHandTheirPageToTheBrowser_data()
    {
        // Each opener is the object name of a menu action or a link label, paired with the page
        // key its address must carry; mnuVisit and Label61 both open "home-page".
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("pageKey");
        QTest::newRow("mnuOnline") << "mnuOnline"
                                   << "help-web-page";
        QTest::newRow("mnuVisit") << "mnuVisit"
                                  << "home-page";
        QTest::newRow("mnuUpdate") << "mnuUpdate"
                                   << "download-web-page";
        QTest::newRow("mnuDonate") << "mnuDonate"
                                   << "donate";
        QTest::newRow("Label61") << "Label61"
                                 << "home-page";
        QTest::newRow("lblCobrand") << "lblCobrand"
                                    << "co-brand";
        QTest::newRow("lblFullBrand") << "lblFullBrand"
                                      << "fully-branded";
    }

    void openersHandTheirPageToTheBrowser()
    {
        QFETCH(QString, opener);
        QFETCH(QString, pageKey);
        ProgramFixture f;
        QVERIFY(f.start());
        frmMain* window = f.program->mainWindow();
        // Actions are triggered directly. Anything else must be a label, which is raised above its
        // siblings so the simulated mouse click reaches it.
        if (auto* action = window->findChild<QAction*>(opener)) {
            action->trigger();
        } else {
            auto* link = window->findChild<QLabel*>(opener);
            QVERIFY(link);
            link->raise();
            QTest::mouseClick(link, Qt::LeftButton);
        }
        // Exactly one address is handed over: the site base, then
        // "/zell-free-omenday/ssd.php?page=", then the key. For mnuDonate that is base +
        // "/zell-free-omenday/ssd.php?page=donate".
        QCOMPARE(f.browser.addresses(), QStringList{PageLauncher::defaultSiteBase() +
                                                    "/zell-free-omenday/ssd.php?page=" + pageKey});
        // Opening a page leaves the window shown.
        QVERIFY(window->isVisible());
    }

    void linkPressLetGoOffTheLinkOpensNothing_data()
    {
        QTest::addColumn<QString>("link");
        for (const char* link : {"Label61", "lblCobrand", "lblFullBrand"})
            QTest::newRow(link) << link;
    }

    // A press dragged off the link before it is let go is the user changing their mind.
    void linkPressLetGoOffTheLinkOpensNothing()
    {
        QFETCH(QString, link);
        ProgramFixture f;
        QVERIFY(f.start());
        // The link name is converted to a C string because control<T> takes the object name in
        // that form.
        auto* label = control<QLabel>(f.program->mainWindow(), qPrintable(link));
        label->raise();
        const QPoint inside = label->rect().center();
        // Three release points just off the label: 5 px past the right edge, 5 px above the top,
        // and 1 px left of the left edge, each one after a press at the centre.
        for (const QPoint outside : {QPoint(label->width() + 5, inside.y()), QPoint(inside.x(), -5),
                                     QPoint(-1, inside.y())}) {
            QTest::mousePress(label, Qt::LeftButton, {}, inside);
            QTest::mouseMove(label, outside);
            QTest::mouseRelease(label, Qt::LeftButton, {}, outside);
        }
        // None of the three dragged-off presses may open a page.
        QCOMPARE(f.browser.addresses(), QStringList());

        // The same press let go over the link is a click.
        QTest::mousePress(label, Qt::LeftButton, {}, inside);
        // A release at (0, 0), the label's top-left corner, is still over the label and must count
        // as a click.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(0, 0));
        QCOMPARE(f.browser.addresses().size(), 1);
    }
};

// QTEST_MAIN supplies main(), which runs every private slot in turn and feeds each one its _data
// rows.
QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
