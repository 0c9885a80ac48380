// Which platform the program asks Qt for, from the session it starts in.
#include "SessionPlatform.h"

#include <QProcessEnvironment>
#include <QTest>

class SessionPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void x11IsChosenOnlyInAWaylandSessionWithXwaylandAndNoChoiceOfTheUsers_data()
    {
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("usersPlatform"); // "-" for unset
        QTest::addColumn<bool>("x11");
        QTest::newRow("Wayland session with Xwayland") << "wayland"
                                                       << ":1"
                                                       << "-" << true;
        QTest::newRow("an empty choice is no choice") << "wayland"
                                                      << ":1"
                                                      << "" << true;
        QTest::newRow("the user's Wayland is kept") << "wayland"
                                                    << ":1"
                                                    << "wayland" << false;
        QTest::newRow("the user's offscreen is kept") << "wayland"
                                                      << ":1"
                                                      << "offscreen" << false;
        QTest::newRow("no Xwayland: native") << "wayland"
                                             << ""
                                             << "-" << false;
        QTest::newRow("X11 session: Qt picks X11 itself") << "x11"
                                                          << ":0"
                                                          << "-" << false;
        QTest::newRow("no session type: Qt picks X11 itself") << ""
                                                              << ":0"
                                                              << "-" << false;
    }

    void x11IsChosenOnlyInAWaylandSessionWithXwaylandAndNoChoiceOfTheUsers()
    {
        QFETCH(QString, sessionType);
        QFETCH(QString, display);
        QFETCH(QString, usersPlatform);
        QFETCH(bool, x11);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        if (!sessionType.isEmpty())
            environment.insert(QStringLiteral("XDG_SESSION_TYPE"), sessionType);
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (usersPlatform != QLatin1String("-"))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), usersPlatform);
        QCOMPARE(SessionPlatform::prefersX11(environment), x11);
    }
};

QTEST_GUILESS_MAIN(SessionPlatformChoice)
#include "tst_sessionplatform.moc"
