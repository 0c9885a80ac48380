// Behaviour of the main window: panel commands, tray states, close and the tick.
#include "ui/frmMain.h"

#include "rune/RuneOperations.h"
#include "rune/RuneSet.h"
#include "rune/TimedDisplay.h"
#include "services/Clock.h"
#include "services/MessageBoxes.h"
#include "settings/SettingsTransfer.h"
#include "settings/ValidateDate.h"
#include "tray/TrayIcon.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/RuneCardView.h"
#include "ui/SettingsPanelView.h"
#include "ui/frmAbout.h"
#include "ui/frmMainTexts.h"
#include "web/PageLauncher.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

frmMain::frmMain(Dependencies dependencies)
    : m_deps(std::move(dependencies))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(Look::programIcon());
    buildLayout();
    buildMenus();
    m_runes = std::make_unique<RuneOperations>(m_deps.store, m_deps.random, m_deps.dates, *this);
    m_timedDisplay = std::make_unique<TimedDisplay>(m_deps.store);
    m_tray = new TrayIcon(mnuPopUp, this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setTimerType(Qt::PreciseTimer);
    connectHandlers();
    Timer1->start();
}

frmMain::~frmMain() = default;

void frmMain::connectHandlers()
{
    connect(mnuCalculateMoonPhase, &QAction::triggered, this, &frmMain::ShowOmenday);
    connect(fraSettings, &SettingsPanelView::showOmendayRequested, this, &frmMain::ShowOmenday);
    connect(fraRune, &RuneCardView::settingsRequested, this, &frmMain::showSettingsPanel);
    connect(mnuSettings, &QAction::triggered, this, &frmMain::showSettingsPanel);
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::ConfirmExit);
    connect(mnuExit, &QAction::triggered, this, &frmMain::ConfirmExit);
    connect(mnuExit1, &QAction::triggered, this, [this] { unloadWindow(CloseReason::Program); });
    connect(mnuPop, &QAction::triggered, this, &frmMain::RestoreFromTray);
    connect(m_tray, &TrayIcon::restoreRequested, this, &frmMain::RestoreFromTray);
    connect(m_tray, &TrayIcon::areaAppeared, this, &frmMain::moveIntoTray);

    // Menu entries and links that open one of the maker's pages.
    const auto opens = [this](auto* source, auto signal, const QString& pageKey) {
        connect(source, signal, this, [this, pageKey] { m_deps.pages.OpenPage(pageKey); });
    };
    opens(mnuOnline, &QAction::triggered, PageKeys::HelpWebPage);
    opens(mnuVisit, &QAction::triggered, PageKeys::HomePage);
    opens(mnuUpdate, &QAction::triggered, PageKeys::DownloadWebPage);
    opens(mnuDonate, &QAction::triggered, PageKeys::Donate);
    connect(mnuAbout, &QAction::triggered, this, [this] { frmAbout::showModal(m_deps.pages); });
    opens(Label61, &LinkLabel::clicked, PageKeys::HomePage);
    opens(lblCobrand, &LinkLabel::clicked, PageKeys::CoBrand);
    opens(lblFullBrand, &LinkLabel::clicked, PageKeys::FullyBranded);

    connect(Timer1, &QTimer::timeout, this, &frmMain::onTimerTick);
}

void frmMain::Load()
{
    fraSettings->fillLists();
}

SettingsPanel& frmMain::panel()
{
    return *fraSettings;
}

void frmMain::showSettingsPanel()
{
    fraSettings->raise();
    fraSettings->firstControl()->setFocus(Qt::OtherFocusReason);
}

void frmMain::showRuneCard()
{
    fraRune->raise();
    fraRune->firstControl()->setFocus(Qt::OtherFocusReason);
}

void frmMain::showFirstPictureIfNone()
{
    if (!m_cardPictureSet)
        setCardPicture(RuneSets::picture(RuneSet::Gold, 1));
}

// RuneCard: one decoded picture serves both boxes.

void frmMain::setCardPicture(const QPixmap& picture)
{
    m_cardPictureSet = true;
    fraRune->setPicture(picture);
    fraSettings->setPreview(picture);
}

void frmMain::setCardTexts(const RuneEntry& rune)
{
    fraRune->setTexts(rune);
}

// The panel's commands

void frmMain::ShowOmenday()
{
    if (!ValidateDate(fraSettings->chosenDay(), fraSettings->chosenMonth())) {
        m_deps.messages.show(frmMainTexts::IncorrectDate, MessageStyle::OkInformation);
        return;
    }
    SaveSettings(m_deps.store, *fraSettings);
    MinimizeToTray();
    showRuneCard();
}

void frmMain::ConfirmExit()
{
    const MessageAnswer answer =
        m_deps.messages.show(frmMainTexts::ConfirmQuit, MessageStyle::YesNoExclamation);
    if (answer == MessageAnswer::Yes)
        unloadWindow(CloseReason::Program);
    else
        ShowOmenday();
}

// Tray states

void frmMain::MinimizeToTray()
{
    m_tray->add(windowIcon());
    // Natively on Wayland a minimised window is lost to the program: hidden, the timed display
    // shows it anew.
    if (TrayIcon::isAreaAvailable() || !TrayIcon::minimisedWindowComesBack()) {
        // Hidden without making it minimised first: see bringToFront.
        rememberPlace();
        hide();
    } else {
        // Without a notification area a hidden window could never be got back. A window manager
        // may refuse to minimise a window that declares no minimise function (GNOME's does), and
        // the title bar's lack of a minimise button declares none: the function is declared
        // while the window is minimised, where no title bar shows it.
        if (QWindow* window = windowHandle())
            window->setFlag(Qt::WindowMinimizeButtonHint, true);
        rememberPlace();
        showMinimized();
    }
}

// Minimised for want of a notification area, as at a login that starts the program before the
// panel: the area has come, and the window goes where the close box would have put it. Hidden
// first, so that clearing the minimised state maps nothing; the state change brings the title
// bar's flags back.
void frmMain::moveIntoTray()
{
    if (!isMinimized() || !m_tray->isPresent())
        return;
    hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void frmMain::RemoveTrayIcon()
{
    m_tray->remove();
}

void frmMain::RestoreFromTray()
{
    rememberPlace();
    m_place = centredPlace(m_frameMargins);
    setGeometry(m_place);
    bringToFront();
    setWindowIcon(Look::programIcon()); // from the icon store, as on every restore
    RemoveTrayIcon();
}

QRect frmMain::centredPlace(const QMargins& frame) const
{
    const QSize outer = size().grownBy(frame);
    const QRect area = screen()->geometry();
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2);
    return {corner + QPoint(frame.left(), frame.top()), size()};
}

void frmMain::rememberPlace()
{
    // Only a mapped window in the normal state shows where it is and how it is framed.
    if (!isVisible() || isMinimized())
        return;
    m_place = geometry();
    if (windowHandle())
        m_frameMargins = windowHandle()->frameMargins();
}

void frmMain::bringToFront()
{
    // A window shown while its state still says minimised is mapped iconic, and clearing the
    // state maps it once more; window managers settle those two requests either way, often
    // leaving the window iconic or unmapped. Cleared first, every request maps it as normal.
    // A window manager that keeps a minimised window mapped (GNOME's) takes that map for no
    // request at all: such a window is withdrawn and mapped anew, and comes back as a new one.
    if (isMinimized()) {
        const bool keptMapped = windowHandle() && windowHandle()->isExposed();
        // The title bar's own flags while the window is still iconic: changed on a mapped window,
        // they make some window managers frame it anew, a border's width away.
        restoreTitleBarFlags();
        setWindowState(windowState() & ~Qt::WindowMinimized);
        if (keptMapped)
            hide();
    }
    // A window mapped anew goes wherever the window manager places new windows unless it names
    // its place, and it names it by its client area: while it is withdrawn Qt knows no frame to
    // turn a frame position into a client one.
    if (!isVisible() && m_place.isValid())
        setGeometry(m_place);
    show();
    raise();
    activateWindow();
}

void frmMain::changeEvent(QEvent* event)
{
    // Back from minimised, by the program or through the taskbar: the title bar's own flags
    // again, with no minimise button.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        restoreTitleBarFlags();
    QMainWindow::changeEvent(event);
}

void frmMain::restoreTitleBarFlags()
{
    if (windowHandle() && windowHandle()->flags() != windowFlags())
        windowHandle()->setFlags(windowFlags());
}

bool frmMain::isTrayIconPresent() const
{
    return m_tray->isPresent();
}

bool frmMain::isInTray() const
{
    return m_tray->isPresent() && !isVisible();
}

void frmMain::bringCobrandToFront(bool cobrand)
{
    (cobrand ? lblCobrand : lblFullBrand)->raise();
}

// Close and unload

void frmMain::unloadWindow(CloseReason reason)
{
    if (m_unloaded)
        return;
    m_closeReason = reason;
    close();
    m_closeReason = CloseReason::User;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (m_closeReason == CloseReason::User) {
        MinimizeToTray();
        event->ignore();
    } else {
        SaveSettings(m_deps.store, *fraSettings);
        event->accept();
    }
    showRuneCard();
    if (event->isAccepted())
        unload();
}

void frmMain::unload()
{
    m_unloaded = true;
    Timer1->stop();
    SaveSettings(m_deps.store, *fraSettings);
    RemoveTrayIcon();
    if (m_closeReason != CloseReason::SystemShutdown && m_deps.showExitScreen)
        m_deps.showExitScreen();
}

// The timed display

void frmMain::onTimerTick()
{
    // One look at the clock serves the check and the draw, so both see the same day.
    const QDateTime now = m_deps.clock.now();
    if (!m_timedDisplay->tick(now))
        return;
    m_runes->DrawDailyRune(now.date());
    m_runes->RenewCardPictures();
    bringToFront();
}
