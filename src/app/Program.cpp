#include "app/Program.h"

#include "platform/InstanceGuard.h"
#include "rune/RuneOperations.h"
#include "services/Clock.h"
#include "services/MessageBoxes.h"
#include "services/ProgramTexts.h"
#include "services/RandomSource.h"
#include "settings/DateText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/SettingsTransfer.h"
#include "settings/StartupEntry.h"
#include "settings/StartupSwitch.h"
#include "settings/StoredDefaults.h"
#include "settings/StoredValues.h"
#include "ui/frmMain.h"
#include "ui/frmNagScreen2.h"
#include "web/PageLauncher.h"
#include "web/UpdateReminder.h"

#include <QApplication>
#include <QPixmapCache>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>

Program::Program(Services services, ProgramSetup setup)
    : m_services(std::move(services))
    , m_setup(std::move(setup))
{}

Program::~Program() = default;

bool Program::start()
{
    m_guard = std::make_unique<InstanceGuard>(m_setup.lockFolder, m_setup.exeBaseName);
    const InstanceGuard::Outcome guard = m_guard->tryAcquire();
    if (guard == InstanceGuard::Outcome::HeldByAnotherCopy) {
        m_services.messages.show(ProgramTexts::AlreadyRunning, MessageStyle::OkInformation);
        UnloadAllAndEnd();
        return false;
    }
    // Without the lock another copy may be running on the same settings; this one shows the day
    // but writes nothing, so it can never undo what the other saves.
    const bool readOnly = guard == InstanceGuard::Outcome::CannotLock;
    if (readOnly) {
        m_services.messages.show(ProgramTexts::cannotLock(m_guard->folder(), m_guard->problem()),
                                 MessageStyle::OkInformation);
    }
    if (m_ending)
        return false;

    m_services.random.reseed();

    m_store = m_setup.openStore(readOnly);
    m_store->setWriteFailureHandler([this](const QString& location) {
        m_services.messages.show(ProgramTexts::settingsNotSaved(location),
                                 MessageStyle::OkInformation);
    });
    m_dates = std::make_unique<DateText>(m_setup.locale);
    m_startup = std::make_unique<StartupEntry>(m_services.messages);
    m_pages = std::make_unique<PageLauncher>(m_services.browser);
    m_reminder = std::make_unique<UpdateReminder>(*m_store, m_services.clock, *m_dates,
                                                  m_services.messages, *m_pages);

    CheckUpdateReminder();
    if (m_ending)
        return false;
    m_main = std::make_unique<frmMain>(frmMain::Dependencies{
        *m_store, m_services.clock, m_services.random, m_services.messages, *m_pages, *m_startup,
        *m_dates, m_setup.exeBaseName, m_setup.exeFolder, [this] { showExitScreen(); }});
    loadMainWindow();
    if (m_ending)
        return false;
    if (!m_main->isInTray() && !m_main->isMinimized())
        m_main->show();

    CoBrand_Randomize();
    m_started = true;
    // Once the window is up and painted: the style keeps the faces it drew for the buttons, for
    // repaints a window at rest never makes.
    QTimer::singleShot(1000, this, [] { QPixmapCache::clear(); });
    return true;
}

// The main window's load, in its given order. The clock is read once, so the first-start date
// and the daily draw see the same day.
void Program::loadMainWindow()
{
    const QDate today = m_services.clock.today();
    const bool firstStart = StoredDefaults::isFirstStart(*m_store);
    SettingsPanel& panel = m_main->panel();

    CheckUpdateReminder();
    if (m_ending)
        return;

    const bool runsAtLogin = m_startup->IsRunAtStartup(m_setup.exeBaseName);
    panel.selectRunAtStartup(runsAtLogin);
    if (runsAtLogin)
        panel.setSysTrayChecked(SettingsTable::readFlag(*m_store, SettingsKeys::RunAtSysTray));
    if (StartupSwitch::isIn(m_setup.arguments) && panel.isSysTrayChecked())
        m_main->MinimizeToTray();

    m_main->Load();

    if (firstStart) {
        // Each list's first item, written by its list's handling, then the defaults over them.
        const QString first = QStringLiteral("0");
        panel.selectTimeItems(first, first, first);
        StoredDefaults::writeFirstStart(*m_store, m_dates->toText(today),
                                        panel.selectedSetOption());
        m_main->runes().DrawRandomRune();
        m_main->showSettingsPanel();
    } else {
        StoredDefaults::mendStoredTime(*m_store);
        const auto card = StoredValues::toCardIndex(m_store->ReadSetting(SettingsKeys::Card));
        if (!m_main->runes().DrawDailyRune(today))
            m_main->runes().ShowRuneCard(card.value_or(0)); // an unreadable card is replaced
        m_main->showRuneCard();
    }

    LoadSettings(*m_store, panel);
    m_main->showFirstPictureIfNone();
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
    m_services.endProcess(0, false);
}

void Program::endForShutdown()
{
    if (m_ending)
        return;
    m_ending = true;
    if (!m_started)
        return abandonStart();
    // The session is ending: a box now would hold the logout up, with nobody left to read it.
    if (m_store)
        m_store->setWriteFailureHandler({});
    if (m_main)
        m_main->unloadWindow(frmMain::CloseReason::SystemShutdown);
    // Windows ends the process as soon as its end-of-session message is answered, before the
    // main loop could: with everything saved, the program ends itself first.
    m_guard.reset();
    m_services.endProcess(0, true);
}

namespace {
// The program starts at login through its own entry only: a session manager that restored it as
// well would start a second copy beside the entry's. Qt offers the default hint at every save.
void neverRestart(QSessionManager& manager)
{
    manager.setRestartHint(QSessionManager::RestartNever);
}
} // namespace

void Program::joinSession(QGuiApplication& app)
{
    // Sent for every session save, checkpoints while the user works on included: it must not
    // end anything.
    connect(&app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        neverRestart(manager);
        if (m_started && !m_ending) // before the start ends, the panel is not loaded yet
            SaveSettings(*m_store, m_main->panel());
    });
    connect(&app, &QGuiApplication::saveStateRequest, this, &neverRestart);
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

// A signal while a box of the start is open arrives in the box's own loop, before the main loop
// runs: leaving loops would only close the box and let the start go on. The settings are not all
// loaded yet, so saving would write the panel's defaults over stored values: nothing is saved.
void Program::abandonStart()
{
    if (m_main)
        m_main->RemoveTrayIcon();
    m_guard.reset();
    m_services.endProcess(0, false);
}
