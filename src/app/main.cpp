#include "DesktopBrowser.h"
#include "Executable.h"
#include "Fonts.h"
#include "ProductionServices.h"
#include "Program.h"
#include "SessionPlatform.h"
#include "SettingsStore.h"
#include "SignalBridge.h"

#include <QApplication>
#include <QProcessEnvironment>

int main(int argc, char* argv[])
{
    const bool x11 = SessionPlatform::prefersX11(QProcessEnvironment::systemEnvironment());
    if (x11)
        SessionPlatform::chooseX11ForQt();
    QApplication app(argc, argv);
    if (x11)
        SessionPlatform::forgetChoiceAfterStart();
    app.setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quorvane.ZellOmenday"));
    substituteMissingFonts();

    SystemClock clock;
    ClockSeededRandom random(clock);
    QtMessageBoxes messages;
    DesktopBrowser browser;

    const QString name = Executable::baseName();
    ProgramSetup setup;
    setup.arguments = app.arguments().mid(1);
    setup.exeBaseName = name;
    setup.exeFolder = Executable::folder();
    setup.openStore = [name] { return SettingsStore::forUser(name); };

    Program program(
        Services{clock, random, messages, browser, [](int code) { QCoreApplication::exit(code); }},
        std::move(setup));
    SignalBridge bridge;
    QObject::connect(&bridge, &SignalBridge::terminationRequested, &program,
                     &Program::endForShutdown);
    program.joinSession(app);

    if (!program.start())
        return 0;
    return app.exec();
}
