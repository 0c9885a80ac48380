#include "app/Fonts.h"
#include "app/ProductionServices.h"
#include "app/Program.h"
#include "app/SessionPlatform.h"
#include "platform/Executable.h"
#include "platform/SignalBridge.h"
#include "services/ProgramInfo.h"
#include "settings/SettingsStore.h"
#include "web/DesktopBrowser.h"

#include <QApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    SessionPlatform::QtCommandLine qtCommandLine(
        argc, argv, SessionPlatform::prefersX11(QProcessEnvironment::systemEnvironment()));
    QApplication app(qtCommandLine.count(), qtCommandLine.values());
    // Started by a session manager from a session saved before the program asked never to be
    // restarted: its login entry starts the one copy the user asked for.
    if (app.isSessionRestored())
        return 0;
    app.setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quorvane.ZellOmenday"));
    substituteMissingFonts();

    SystemClock clock;
    ClockSeededRandom random(clock);
    QtMessageBoxes messages;
    DesktopBrowser browser;

    const QString name = ProgramInfo::ExeName;
    ProgramSetup setup;
    setup.arguments = app.arguments().mid(1);
    setup.exeBaseName = name;
    setup.exeFolder = Executable::folder();
    setup.lockFolder = SettingsStore::userFolder(name);
    setup.openStore = [name](bool readOnly) {
        return SettingsStore::forUser(name, readOnly ? SettingsStore::Access::ReadOnly
                                                     : SettingsStore::Access::ReadWrite);
    };

    // Before the main loop runs, leaving a loop would only close a box of the start and let the
    // start go on: the process ends at once.
    bool mainLoopRunning = false;
    const auto endProcess = [&mainLoopRunning](int code, bool atOnce) {
        if (mainLoopRunning && !atOnce)
            return QCoreApplication::exit(code);
        std::fflush(nullptr);
        std::_Exit(code);
    };
    Program program(Services{clock, random, messages, browser, endProcess}, std::move(setup));
    SignalBridge bridge;
    QObject::connect(&bridge, &SignalBridge::terminationRequested, &program,
                     &Program::endForShutdown);
    program.joinSession(app);

    if (!program.start())
        return 0;
    mainLoopRunning = true;
    return app.exec();
}
