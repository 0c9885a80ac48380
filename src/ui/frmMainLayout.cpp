// Places, looks and captions of the main window's own controls, in their back-to-front order;
// the rune card and the settings panel make theirs.
#include "ui/frmMain.h"

#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/MainWindowControls.h"
#include "ui/RuneCardView.h"
#include "ui/SettingsPanelView.h"
#include "ui/frmMainTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <optional>

using namespace Look;
using namespace MainWindowControls;

namespace {

// Not every platform centres a new window by itself. Centred as the window is first shown, and
// again once its frame is known, until it is seen centred with that frame: on X11 the frame is
// known only once the window manager has taken the window, a window manager still starting at
// login may frame it twice, and one may place the window by its own rules after the program's
// request. A few requests at most, so a window manager that keeps its own place is not fought.
class CentreOnFirstShow : public QObject {
public:
    explicit CentreOnFirstShow(frmMain* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window) {
            // A window minimised at start has no frame to be seen; it is centred without one,
            // and with its frame when it is first shown in the normal state.
            if (event->type() == QEvent::Show && !m_handle) {
                m_window->setGeometry(m_window->centredPlace(QMargins()));
                if (!m_window->isMinimized()) {
                    m_handle = m_window->windowHandle();
                    m_handle->installEventFilter(this);
                }
            } else if (event->type() == QEvent::Hide && m_handle) {
                deleteLater();
            }
        } else if (watched == m_handle &&
                   (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
            placeWithKnownFrame();
        }
        return false;
    }

private:
    void placeWithKnownFrame()
    {
        // Negative margins: a frame the window manager has not sized yet.
        const QMargins frame = m_handle->frameMargins();
        if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
            return;
        const QRect centred = m_window->centredPlace(frame);
        if (m_window->geometry() == centred)
            m_seenCentredWith = frame;
        else if (frame != m_seenCentredWith && m_requestsLeft > 0) {
            --m_requestsLeft;
            // By its client area, as a restore places it: a frame position would take the frame
            // into account twice on window managers that place frames by the client's gravity.
            m_window->setGeometry(centred);
        }
    }

    QWindow* m_handle = nullptr;
    std::optional<QMargins> m_seenCentredWith;
    int m_requestsLeft = 4;
    frmMain* m_window;
};

const QSize ClientSize(px(6870), px(6870));

} // namespace

void frmMain::buildLayout()
{
    setWindowTitle(frmMainTexts::Caption);
    setFont(windowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientSize);
    // Only the client area is dark slate: the menu bar keeps the system's colours, where black
    // captions stay readable.
    colour(client, PaleYellow, DarkSlate);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    // Directly on the window, back to front; the panel's date lists lie behind the strip.
    cmdExit = greyButton(client, "cmdExit", frmMainTexts::cmdExit);
    Frame5 = frame(client, "Frame5", QString(), CaptionFrame::Border::Flat, windowFont());
    fraSettings = new SettingsPanelView(
        client, {m_deps.store, m_deps.startup, m_deps.exeBaseName, m_deps.exeFolder});
    for (QComboBox* date : fraSettings->dateLists())
        date->stackUnder(Frame5);
    fraRune = new RuneCardView(client);
    Label61 = linkLabel(client, "Label61", frmMainTexts::Label61, Yellow,
                        verdana(8.25, Bold | Underlined));

    // The bottom strip: two offers on one place, one in front.
    const QFont offer = verdana(8.25, Bold | Underlined);
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
    lblCobrand = linkLabel(Frame5, "lblCobrand", frmMainTexts::lblCobrand, Blue, offer);
    lblFullBrand = linkLabel(Frame5, "lblFullBrand", frmMainTexts::lblFullBrand, Blue, offer);
    Frame5->setAccessibleName(frmMainTexts::Spoken::Frame5);
    // The strip reaches past the client area on both sides; the offers wrap within the part
    // that is seen, so no line is cut at the window's edges.
    const int hiddenLeft = -Frame5->x();
    for (QLabel* strip : {lblCobrand, lblFullBrand}) {
        colour(strip, Blue, buttonFace);
        strip->setAutoFillBackground(true);
        const int hiddenRight = Frame5->x() + strip->geometry().right() + 1 - client->width();
        strip->setContentsMargins(hiddenLeft, 0, hiddenRight, 0);
    }
    Label61->lower(); // drawn on the client's surface, behind its controls
    orderTabs();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    new CentreOnFirstShow(this);
}

void frmMain::orderTabs()
{
    // As the window was designed; labels and frames take no focus.
    static constexpr const char* TabOrder[] = {"cmdCalculateMoonPhase",
                                               "cboYear",
                                               "cboDate",
                                               "cboMonth",
                                               "cboSecond",
                                               "cboMinute",
                                               "cboHour",
                                               "chkSysTray",
                                               "optDontRun",
                                               "optRun",
                                               "cmdExit",
                                               "optGold",
                                               "optIce",
                                               "optSpirit",
                                               "optStone",
                                               "optJade",
                                               "cmdSettings"};
    QWidget* previous = nullptr;
    for (const char* name : TabOrder) {
        auto* control = findChild<QWidget*>(QLatin1String(name));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void frmMain::buildMenus()
{
    // Hidden top-level menu, shown only from the notification area.
    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    mnuPop = mnuPopUp->addAction(frmMainTexts::mnuPop);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    mnuExit1 = mnuPopUp->addAction(frmMainTexts::mnuExit1);
    mnuExit1->setObjectName(QStringLiteral("mnuExit1"));
    mnuPopUp->setDefaultAction(mnuPop);

    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(frmMainTexts::mnuFile);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuCalculateMoonPhase = mnuFile->addAction(frmMainTexts::mnuCalculateMoonPhase);
    mnuCalculateMoonPhase->setObjectName(QStringLiteral("mnuCalculateMoonPhase"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    mnuExit = mnuFile->addAction(frmMainTexts::mnuExit);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    mnuTools = bar->addMenu(frmMainTexts::mnuTools);
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuSettings = mnuTools->addAction(frmMainTexts::mnuSettings);
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));

    mnuHelp = bar->addMenu(frmMainTexts::mnuHelp);
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuOnline = mnuHelp->addAction(frmMainTexts::mnuOnline);
    mnuOnline->setObjectName(QStringLiteral("mnuOnline"));
    mnuVisit = mnuHelp->addAction(frmMainTexts::mnuVisit);
    mnuVisit->setObjectName(QStringLiteral("mnuVisit"));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelp1"));
    mnuUpdate = mnuHelp->addAction(frmMainTexts::mnuUpdate);
    mnuUpdate->setObjectName(QStringLiteral("mnuUpdate"));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelp2"));
    mnuAbout = mnuHelp->addAction(frmMainTexts::mnuAbout);
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    mnuDonate = bar->addAction(frmMainTexts::mnuDonate);
    mnuDonate->setObjectName(QStringLiteral("mnuDonate"));
}
