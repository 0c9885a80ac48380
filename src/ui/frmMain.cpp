// Behaviour of the main window: start-up load, panel handling, tray states, close and the tick.
#include "ui/frmMain.h"

#include "rune/RuneCatalogue.h"
#include "rune/RuneOperations.h"
#include "rune/RuneSet.h"
#include "rune/TimedDisplay.h"
#include "services/Clock.h"
#include "services/MessageBoxes.h"
#include "settings/DateText.h"
#include "settings/PictureSets.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/SettingsTransfer.h"
#include "settings/StartupEntry.h"
#include "settings/StartupSwitch.h"
#include "settings/StoredDefaults.h"
#include "settings/StoredValues.h"
#include "settings/ValidateDate.h"
#include "tray/TrayIcon.h"
#include "ui/CaptionFrame.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/frmAbout.h"
#include "ui/frmMainTexts.h"
#include "web/PageLauncher.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <vector>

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
    connect(cmdSettings, &QPushButton::clicked, this, &frmMain::showSettingsPanel);
    connect(mnuSettings, &QAction::triggered, this, &frmMain::showSettingsPanel);
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::ConfirmExit);
    connect(mnuExit, &QAction::triggered, this, &frmMain::ConfirmExit);
    connect(mnuExit1, &QAction::triggered, this, [this] { unloadWindow(CloseReason::Program); });
    connect(mnuPop, &QAction::triggered, this, &frmMain::RestoreFromTray);
    connect(m_tray, &TrayIcon::restoreRequested, this, &frmMain::RestoreFromTray);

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
    if (m_deps.checkUpdateReminder)
        m_deps.checkUpdateReminder();

    if (m_deps.startup.IsRunAtStartup(m_deps.exeBaseName)) {
        selectRunAtStartup(true);
        setSysTrayChecked(SettingsTable::readFlag(m_deps.store, SettingsKeys::RunAtSysTray));
    } else {
        selectRunAtStartup(false);
    }

    if (StartupSwitch::isIn(m_deps.arguments) && isSysTrayChecked())
        MinimizeToTray();

    const QDate today = m_deps.clock.today();
    SettingsStore& store = m_deps.store;
    if (StoredDefaults::isFirstStart(store)) {
        // The lists' first items come first, each written by its list's handling.
        for (int list = 0; list < int(m_choices.time.size()); ++list)
            selectTime(list, 0);
        StoredDefaults::writeFirstStart(store, m_deps.dates.toText(today), selectedSetOption());
        m_runes->DrawRandomRune();
        showSettingsPanel();
    } else {
        StoredDefaults::mendStoredTime(store);
        const auto card = StoredValues::toCardIndex(store.ReadSetting(SettingsKeys::Card));
        if (!m_runes->DrawDailyRune(today))
            m_runes->ShowRuneCard(card.value_or(0)); // an unreadable card is replaced by a draw
        fraRune->raise();
    }

    LoadSettings(store, *this);

    if (m_cardPicture.isNull()) // no set key is "True": the picture the window was made with
        setCardPicture(RuneSets::picture(RuneSet::Gold, 1));
}

namespace {
// A time list's row of the settings table: its key, and its range, whose numbers are its items.
const SettingsTable::Setting& timeSetting(int list)
{
    return SettingsTable::row(
        std::array{SettingsKeys::Hour, SettingsKeys::Minute, SettingsKeys::Second}[list]);
}

QStringList numbers(int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    return items;
}

// The position of the item whose text is `text`, as an exact search of the list finds it.
int timeItem(int list, const QString& text)
{
    const SettingsTable::Setting& setting = timeSetting(list);
    const auto value = StoredValues::toNumberIn(text, setting.min, setting.max);
    return value && QString::number(*value) == text ? *value - setting.min : -1;
}
} // namespace

void frmMain::showSettingsPanel()
{
    buildSettingsPanel();
    fraSettings->raise();
}

void frmMain::fillLists()
{
    // Before the handlers are connected: the chosen items are selected afterwards.
    for (int list = 0; list < int(m_choices.time.size()); ++list)
        timeLists()[list]->addItems(numbers(timeSetting(list).min, timeSetting(list).max));
    cboDate->addItems(numbers(1, 31));
    cboMonth->addItems(frmMainTexts::cboMonth);
    cboYear->addItems(numbers(1901, 2050));
}

void frmMain::connectPanel()
{
    for (int list = 0; list < int(m_choices.time.size()); ++list) {
        connect(timeLists()[list], &QComboBox::currentIndexChanged, this,
                [this, list](int index) { selectTime(list, index); });
    }
    for (int list = 0; list < int(m_choices.date.size()); ++list) {
        connect(dateLists()[list], &QComboBox::currentIndexChanged, this,
                [this, list](int index) { m_choices.date[list] = index; });
    }
    const QList<QRadioButton*> options = setOptions();
    for (int option = 0; option < options.size(); ++option) {
        connect(options[option], &QRadioButton::toggled, this, [this, option](bool selected) {
            if (selected)
                selectSetOption(option);
        });
    }
    connect(chkSysTray, &QCheckBox::toggled, this, &frmMain::setSysTrayChecked);
    connect(optRun, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            selectRunAtStartup(true);
    });
    connect(optDontRun, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            selectRunAtStartup(false);
    });
    connect(cmdCalculateMoonPhase, &QPushButton::clicked, this, &frmMain::ShowOmenday);
}

// The controls follow the choices; they run no handling while they do.
void frmMain::showChoices()
{
    if (!m_panelBuilt)
        return;
    const QList<QRadioButton*> options = setOptions();
    QList<QWidget*> controls{optRun, optDontRun, chkSysTray};
    controls << QList<QWidget*>(options.begin(), options.end());
    for (QComboBox* list : timeLists())
        controls << list;
    for (QComboBox* list : dateLists())
        controls << list;
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(controls.size());
    for (QWidget* control : controls)
        blockers.emplace_back(control);

    (m_choices.runAtStartup ? optRun : optDontRun)->setChecked(true);
    chkSysTray->setChecked(m_choices.sysTray);
    chkSysTray->setEnabled(m_choices.runAtStartup);
    options[m_choices.setOption]->setChecked(true);
    for (int list = 0; list < int(m_choices.time.size()); ++list)
        timeLists()[list]->setCurrentIndex(m_choices.time[list]);
    for (int list = 0; list < int(m_choices.date.size()); ++list)
        dateLists()[list]->setCurrentIndex(m_choices.date[list]);
}

QList<QRadioButton*> frmMain::setOptions() const
{
    // One option button a picture set, named after it, in the table's order.
    QList<QRadioButton*> options;
    for (const PictureSet& set : PictureSets::Table)
        options << findChild<QRadioButton*>(QStringLiteral("opt") + set.name);
    return options;
}

// RuneCard

void frmMain::setCardPicture(const QPixmap& picture)
{
    m_cardPicture = picture;
    for (QLabel* box : {picCard, picCard2}) {
        if (!box) // the panel's preview gets it when the panel is built
            continue;
        box->setPixmap(picture);
        box->resize(picture.deviceIndependentSize().toSize());
    }
}

void frmMain::setCardTexts(const RuneEntry& rune)
{
    lblCardName->setText(QString::fromLatin1(rune.name));
    const QPoint left = lblCardName->pos();
    lblCardName->adjustSize();
    lblCardName->move(left);
    lblCardDesc->setText(QString::fromLatin1(rune.description));
    lblKeywards->setText(QString::fromLatin1(rune.keywords));
    lblAlternativeName->setText(QString::fromLatin1(rune.alternativeNames));
    for (QLabel* text : {lblCardName, lblCardDesc, lblKeywards, lblAlternativeName})
        text->setAccessibleName(text->text());
}

// SettingsPanel: the choices change as the controls would, whether they are built or not.

bool frmMain::isRunAtStartupSelected() const
{
    return m_choices.runAtStartup;
}
bool frmMain::isSysTrayChecked() const
{
    return m_choices.sysTray;
}

int frmMain::selectedSetOption() const
{
    return m_choices.setOption;
}

void frmMain::selectRunAtStartup(bool run)
{
    if (run == m_choices.runAtStartup)
        return;
    m_choices.runAtStartup = run;
    m_deps.startup.SetRunAtStartup(m_deps.exeBaseName, m_deps.exeFolder, run);
    if (!run) // the tray choice only goes with a start at login
        setSysTrayChecked(false);
    showChoices();
}

void frmMain::setSysTrayChecked(bool checked)
{
    if (checked == m_choices.sysTray)
        return;
    m_choices.sysTray = checked;
    m_deps.store.WriteSetting(SettingsKeys::RunAtSysTray, SettingsKeys::fromBool(checked));
    showChoices();
}

void frmMain::selectSetOption(int option)
{
    if (option < 0 || option >= int(PictureSets::Table.size()))
        return;
    m_choices.setOption = option;
    showChoices();
}

void frmMain::selectTime(int list, int index)
{
    if (index < 0 || index == m_choices.time[list])
        return;
    m_choices.time[list] = index;
    const SettingsTable::Setting& setting = timeSetting(list);
    m_deps.store.WriteSetting(setting.key, QString::number(setting.min + index));
    showChoices();
}

void frmMain::selectTimeItems(const QString& hour, const QString& minute, const QString& second)
{
    const std::array<QString, 3> texts{hour, minute, second};
    for (int list = 0; list < int(texts.size()); ++list)
        selectTime(list, timeItem(list, texts[list]));
}

// The panel's commands

void frmMain::ShowOmenday()
{
    if (!ValidateDate(m_choices.date[0] + 1, m_choices.date[1] + 1)) {
        m_deps.messages.show(frmMainTexts::IncorrectDate, MessageStyle::OkInformation);
        return;
    }
    SaveSettings(m_deps.store, *this);
    MinimizeToTray();
    fraSettings->lower();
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
        // Without a notification area a hidden window could never be got back.
        showMinimized();
    }
}

void frmMain::RemoveTrayIcon()
{
    m_tray->remove();
}

void frmMain::RestoreFromTray()
{
    rememberPlace();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        const QSize outer = size().grownBy(m_frameMargins);
        const QPoint frameCorner(area.x() + (area.width() - outer.width()) / 2,
                                 area.y() + (area.height() - outer.height()) / 2);
        m_place = QRect(frameCorner + QPoint(m_frameMargins.left(), m_frameMargins.top()), size());
        setGeometry(m_place);
    }
    bringToFront();
    setWindowIcon(Look::programIcon()); // from the icon store, as on every restore
    RemoveTrayIcon();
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
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // A window mapped anew goes wherever the window manager places new windows unless it names
    // its place, and it names it by its client area: while it is withdrawn Qt knows no frame to
    // turn a frame position into a client one.
    if (!isVisible() && m_place.isValid())
        setGeometry(m_place);
    show();
    raise();
    activateWindow();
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
        SaveSettings(m_deps.store, *this);
        event->accept();
    }
    fraRune->raise();
    if (event->isAccepted())
        unload();
}

void frmMain::unload()
{
    m_unloaded = true;
    Timer1->stop();
    SaveSettings(m_deps.store, *this);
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
