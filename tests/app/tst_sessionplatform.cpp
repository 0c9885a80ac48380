// Which platform the program asks Qt for, from the session it starts in.
#include "app/SessionPlatform.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTest>

namespace {
// Reads the command line back as texts. The entries below count() are the arguments, and the slot
// at count() must hold the null pointer that ends an argv; otherwise "<no end>" is added, so that
// the comparison fails.
QStringList listed(SessionPlatform::QtCommandLine& commandLine)
{
    QStringList values;
    for (int i = 0; i < commandLine.count(); ++i)
        values << QString::fromLocal8Bit(commandLine.values()[i]);
    if (commandLine.values()[commandLine.count()] != nullptr)
        values << QStringLiteral("<no end>");
    return values;
}
} // namespace

class SessionPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    // The rows give true only where a Wayland display or a Wayland session type meets a DISPLAY
    // for Xwayland and no QT_QPA_PLATFORM of the user's. Taking DISPLAY away or setting a platform
    // makes the answer false.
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
        // A QT_QPA_PLATFORM that is set but empty gives the same answer as one that is unset.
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
        // No WAYLAND_DISPLAY, but a session type of wayland together with DISPLAY is still enough.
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
        // Without DISPLAY there is no X server to ask for, so the Wayland platform stays.
        QTest::newRow("no Xwayland: native") << "wayland-0"
                                             << "wayland"
                                             << ""
                                             << "-" << false;
        // A plain X11 session has DISPLAY and nothing of Wayland, so no choice is needed.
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
        // Empty cells are left out of the environment rather than set empty, so only the user's
        // platform column can test a variable that is present but empty.
        const auto set = [&environment](const char* name, const QString& value) {
            if (!value.isEmpty())
                environment.insert(QLatin1String(name), value);
        };
        set("WAYLAND_DISPLAY", waylandDisplay);
        set("XDG_SESSION_TYPE", sessionType);
        set("DISPLAY", display);
        // "-" marks unset; an empty string is inserted as it stands, as the second row needs.
        if (usersPlatform != QLatin1String("-"))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), usersPlatform);
        QCOMPARE(SessionPlatform::prefersX11(environment), x11);
    }

    // The choice goes in as "-platform xcb" right after the program name, so that every argument
    // of the user's follows it. Without the choice the line is unchanged, and with no arguments
    // the pair simply ends the line.
    void x11IsAskedForBeforeTheUsersOwnArguments_data()
    {
        QTest::addColumn<bool>("x11");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        const QString program = QStringLiteral("ZellFreeOmenday");
        const QString startup = QStringLiteral("/STARTUP");
        QTest::newRow("not chosen") << false << QStringList{program, startup}
                                    << QStringList{program, startup};
        QTest::newRow("chosen") << true << QStringList{program, startup}
                                << QStringList{program, "-platform", "xcb", startup};
        QTest::newRow("chosen, no arguments")
            << true << QStringList{program} << QStringList{program, "-platform", "xcb"};
    }

    void x11IsAskedForBeforeTheUsersOwnArguments()
    {
        QFETCH(bool, x11);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        // The byte arrays stay alive in texts for the whole test, because argv only points into
        // them.
        std::vector<QByteArray> texts;
        for (const QString& argument : arguments)
            texts.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        // The count leaves out the ending null pointer pushed above, as main's argc does.
        SessionPlatform::QtCommandLine commandLine(int(texts.size()), argv.data(), x11);
        QCOMPARE(listed(commandLine), expected);
    }

    // Were the choice put after the user's, Qt would start its X11 platform here.
    void qtTakesTheChoiceOutAndTheUsersPlatformWins()
    {
        char program[] = "ZellFreeOmenday";
        char option[] = "-platform";
        char offscreen[] = "offscreen";
        char startup[] = "/STARTUP";
        char* argv[] = {program, option, offscreen, startup, nullptr};
        SessionPlatform::QtCommandLine commandLine(4, argv, true);
        // QGuiApplication parses its own options out of the line it is given. Of the two -platform
        // options, the later one, the user's, is the one that takes effect, as the platform name
        // shows.
        QGuiApplication app(commandLine.count(), commandLine.values());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        // Both option pairs, the inserted one and the user's, are taken out, leaving only the
        // program and its own argument.
        QCOMPARE(QCoreApplication::arguments(), (QStringList{program, startup}));
    }
};

// No application object is made in advance, so the last test can build its QGuiApplication from
// the prepared line.
QTEST_APPLESS_MAIN(SessionPlatformChoice)
#include "tst_sessionplatform.moc"
