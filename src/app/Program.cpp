#include "Program.h"

#include "Clock.h"
#include "DateText.h"
#include "InstanceGuard.h"
#include "MessageBoxes.h"
#include "PageLauncher.h"
#include "RandomSource.h"
#include "SettingsStore.h"
#include "SettingsTransfer.h"
#include "StartupEntry.h"
#include "UpdateReminder.h"
#include "frmMain.h"
#include "frmNagScreen2.h"

#include <QApplication>
#include <QWidget>

Program::Program(Services services, ProgramSetup setup)
    : m_services(std::move(services))
    , m_setup(std::move(setup))
{}

Program::~Program() = default;

bool Program::start()
{
    m_guard = std::make_unique<InstanceGuard>(m_setup.runtimeFolder, m_setup.exeBaseName);
    if (!m_guard->tryAcquire()) {
        m_services.messages.show(QStringLiteral("Application is already running"),
                                 MessageStyle::OkInformation);
        UnloadAllAndEnd();
        return false;
    }

    m_services.random.reseed();

    m_store = m_setup.openStore();
    m_store->setWriteFailureHandler([this](const QString& location) {
        m_services.messages.show(
            QStringLiteral("Zell Omenday could not save its settings to %1. Changes made "
                           "now last only until the program ends.")
                .arg(location),
            MessageStyle::OkInformation);
    });
    m_dates = std::make_unique<DateText>(m_setup.locale);
    m_startup = std::make_unique<StartupEntry>(m_services.messages);
    m_pages = std::make_unique<PageLauncher>(m_services.browser);
    m_reminder = std::make_unique<UpdateReminder>(*m_store, m_services.clock, *m_dates,
                                                  m_services.messages, *m_pages);

    CheckUpdateReminder();

    m_main = std::make_unique<frmMain>(frmMain::Dependencies{
        *m_store, m_services.clock, m_services.random, m_services.messages, *m_pages, *m_startup,
        *m_dates, m_setup.arguments, m_setup.exeBaseName, m_setup.exeFolder,
        [this] { CheckUpdateReminder(); }, [this] { showExitScreen(); }});
    m_main->Load();
    if (!m_main->isInTray() && !m_main->isMinimized())
        m_main->show();

    CoBrand_Randomize();
    return true;
}

void Program::CheckUpdateReminder()
{
    m_reminder->CheckUpdateReminder();
}

void Program::CoBrand_Randomize()
{
    const int drawn = int(m_services.random.next() * 6.0f) + 1;
    m_main->bringCobrandToFront(drawn % 2 == 1);
}

void Program::showExitScreen()
{
    if (m_ending)
        return;
    m_exitScreen = new frmNagScreen2(m_services.random, m_services.messages, *m_pages,
                                     [this] { UnloadAllAndEnd(); });
    m_exitScreen->show();
}

void Program::UnloadAllAndEnd()
{
    if (!m_ending) {
        m_ending = true;
        if (m_main)
            m_main->unloadWindow(frmMain::CloseReason::Program);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != m_main.get() && window->isVisible())
                window->close();
        }
    }
    // A window closed above may have come back in here and ended the process already.
    if (m_ended)
        return;
    m_ended = true;
    m_services.endProcess(0);
}

void Program::endForShutdown()
{
    if (m_ending)
        return;
    m_ending = true;
    if (m_main)
        m_main->unloadWindow(frmMain::CloseReason::SystemShutdown);
    m_services.endProcess(0);
}

void Program::joinSession(QGuiApplication& app)
{
    // Sent for every session save, checkpoints while the user works on included: it must not
    // end anything.
    connect(&app, &QGuiApplication::commitDataRequest, this, [this] {
        if (m_main && !m_ending)
            SaveSettings(*m_store, *m_main);
    });
    // The session's end reaches the program as a quit request (the session manager's "die",
    // Windows' end of session), which would otherwise close the main window as the user's
    // close box does, into the tray.
    app.installEventFilter(this);
}

bool Program::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        endForShutdown();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
