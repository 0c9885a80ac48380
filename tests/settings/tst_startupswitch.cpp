/*
 * Checks StartupSwitch::isIn with a data-driven Qt test. The _data slot lists one row per argument
 * list with the expected answer, and the test slot fetches each row and compares it. The rows pin
 * the match down as a case-sensitive search for "/STARTUP" inside any single argument: a match
 * counts whether it is alone, a prefix, a suffix, between blanks or repeated.
 */
#include "settings/StartupSwitch.h"

#include <QTest>

class TestStartupSwitch : public QObject {
    Q_OBJECT

private slots:
    void switchIsFoundAnywhereInTheArgumentsInCapitals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("found");
        QTest::newRow("no arguments") << QStringList{} << false;
        QTest::newRow("the switch alone") << QStringList{"/STARTUP"} << true;
        QTest::newRow("among others") << QStringList{"-x", "/STARTUP", "y"} << true;
        QTest::newRow("at the end of an argument") << QStringList{"--/STARTUP"} << true;
        QTest::newRow("at the start of an argument") << QStringList{"/STARTUPNOW"} << true;
        QTest::newRow("inside an argument with blanks") << QStringList{"a /STARTUP b"} << true;
        QTest::newRow("twice") << QStringList{"/STARTUP/STARTUP"} << true;
        QTest::newRow("lower case") << QStringList{"/startup"} << false;
        QTest::newRow("mixed case") << QStringList{"/Startup"} << false;
        QTest::newRow("without the slash") << QStringList{"STARTUP"} << false;
        QTest::newRow("backslash") << QStringList{"\\STARTUP"} << false;
        QTest::newRow("one letter short") << QStringList{"/STARTU"} << false;
        // Arguments are searched one at a time, not joined, so "/START" followed by "UP" is no
        // match.
        QTest::newRow("split over two arguments") << QStringList{"/START", "UP"} << false;
    }
    void switchIsFoundAnywhereInTheArgumentsInCapitals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, found);
        QCOMPARE(StartupSwitch::isIn(arguments), found);
    }
};

QTEST_GUILESS_MAIN(TestStartupSwitch)
#include "tst_startupswitch.moc"
