// Which platform the program asks Qt for, from the session it starts in.
#include "app/SessionPlatform.h"

#include <QProcessEnvironment>
#include <QTest>

class SessionPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void x11IsChosenOnlyInAWaylandSessionWithXwaylandAndNoChoiceOfTheUsers_data()
    {
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("usersPlatform"); // "-" for unset
        QTest::addColumn<bool>("x11");
        QTest::newRow("Wayland session with Xwayland") << "wayland-0"
                                                       << "wayland"
                                                       << ":1"
                                                       << "-" << true;
        QTest::newRow("an empty choice is no choice") << "wayland-0"
                                                      << "wayland"
                                                      << ":1"
                                                      << "" << true;
        // Qt goes native on a Wayland display alone.
        QTest::newRow("Wayland display, no session type") << "wayland-0"
                                                          << ""
                                                          << ":1"
                                                          << "-" << true;
        QTest::newRow("Wayland display, session type tty") << "wayland-0"
                                                           << "tty"
                                                           << ":1"
                                                           << "-" << true;
        QTest::newRow("Wayland session type, default display") << ""
                                                               << "wayland"
                                                               << ":1"
                                                               << "-" << true;
        QTest::newRow("the user's Wayland is kept") << "wayland-0"
                                                    << "wayland"
                                                    << ":1"
                                                    << "wayland" << false;
        QTest::newRow("the user's offscreen is kept") << "wayland-0"
                                                      << "wayland"
                                                      << ":1"
                                                      << "offscreen" << false;
        QTest::newRow("no Xwayland: native") << "wayland-0"
                                             << "wayland"
                                             << ""
                                             << "-" << false;
        QTest::newRow("X11 session: Qt picks X11 itself") << ""
                                                          << "x11"
                                                          << ":0"
                                                          << "-" << false;
    }

    void x11IsChosenOnlyInAWaylandSessionWithXwaylandAndNoChoiceOfTheUsers()
    {
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, sessionType);
        QFETCH(QString, display);
        QFETCH(QString, usersPlatform);
        QFETCH(bool, x11);
        QProcessEnvironment environment;
        const auto set = [&environment](const char* name, const QString& value) {
            if (!value.isEmpty())
                environment.insert(QLatin1String(name), value);
        };
        set("WAYLAND_DISPLAY", waylandDisplay);
        set("XDG_SESSION_TYPE", sessionType);
        set("DISPLAY", display);
        if (usersPlatform != QLatin1String("-"))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), usersPlatform);
        QCOMPARE(SessionPlatform::prefersX11(environment), x11);
    }
};

QTEST_GUILESS_MAIN(SessionPlatformChoice)
#include "tst_sessionplatform.moc"
