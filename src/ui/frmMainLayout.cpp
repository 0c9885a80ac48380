// Places, looks and captions of the main window's controls, in their back-to-front order.
#include "ui/frmMain.h"

#include "ui/CaptionFrame.h"
#include "ui/DropDownList.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/frmMainTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Look;

namespace {

// The window's own font, for every control the layout gives no font of its own; frames would
// otherwise hand down their caption's font.
QFont windowFont()
{
    return verdana(8.25);
}

// A wrapping label that, when its text would run past its bottom edge, draws the lines a little
// closer together instead of cutting the last ones off; the font keeps its size.
class ParagraphLabel : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        const QMargins margins = contentsMargins();
        QTextLayout layout(text(), font());
        const int lines = wrap(layout, width - margins.left() - margins.right());
        return int(std::ceil(lines * pitch(lines, contentsRect().height()))) + margins.top() +
               margins.bottom();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect room = contentsRect();
        QTextLayout layout(text(), font());
        wrap(layout, room.width());
        const qreal step = pitch(layout.lineCount(), room.height());
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // Whole pixels keep the hinted glyphs sharp.
            line.draw(&painter, QPointF(room.left(), room.top() + qRound(i * step) - line.y()));
        }
    }

private:
    // Closer than this the lines would start to touch.
    static constexpr qreal Tightest = 0.85;

    // Returns the number of lines.
    int wrap(QTextLayout& layout, int width) const
    {
        QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        return layout.lineCount();
    }

    qreal pitch(int lines, int height) const
    {
        const qreal natural = QFontMetricsF(font()).lineSpacing();
        if (lines * natural <= height)
            return natural;
        return std::max(natural * Tightest, qreal(height) / lines);
    }
};

// Not every platform centres a new window by itself. Done as the window is first shown, when
// its frame is known on most platforms.
class CentreOnFirstShow : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (const QScreen* screen = window->screen()) {
                const QRect frame = window->frameGeometry();
                window->move(screen->availableGeometry().center() -
                             (frame.center() - frame.topLeft()));
            }
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// Every control's place and the pictures' outlines, in the order the controls are made: back to
// front within each container.
constexpr std::array<Place, 41> Places{{
    // On the window.
    {"cmdExit", 60, 5640, 6765, 495},
    {"cboMonth", 3840, 7800, 1380, 315},
    {"cboDate", 2640, 7800, 900, 315},
    {"cboYear", 5400, 7800, 1020, 315},
    {"Frame5", -50, 6120, 7245, 1095},
    {"fraSettings", 60, 600, 6765, 4965},
    {"fraRune", 60, 600, 6765, 4965},
    {"Label61", 195, 120, 6600, 465},
    // In fraRune.
    {"cmdSettings", 2520, 4360, 4125, 495},
    {"picCard", 480, 840, 1695, 2265},
    {"Label8", 2520, 1440, 1470, 195},
    {"Label3", 2520, 720, 945, 195},
    {"Label4", 2520, 240, 1815, 195},
    {"lblKeywards", 2520, 960, 4095, 495},
    {"Shape1", 195, 675, 2205, 2655},
    {"lblCardDesc", 2520, 1680, 4125, 2565},
    {"lblCardName", 660, 3600, 1215, 240},
    {"lblAlternativeName", 2520, 480, 3735, 255},
    // In fraSettings.
    {"Frame1", 3120, 1740, 3375, 1335},
    {"picCard2", 480, 1440, 1695, 2265},
    {"Frame3", 3135, 3090, 3360, 1095},
    {"cmdCalculateMoonPhase", 3120, 4275, 3375, 495},
    {"Frame4", 3135, 735, 3360, 975},
    {"Shape2", 195, 1275, 2205, 2655},
    {"Label1", 240, 240, 6240, 495},
    // In Frame1.
    {"optGold", 240, 240, 1335, 255},
    {"optIce", 240, 600, 1335, 255},
    {"optJade", 240, 960, 1335, 255},
    {"optSpirit", 1800, 240, 1455, 255},
    {"optStone", 1800, 600, 1455, 255},
    // In Frame3.
    {"optRun", 120, 240, 2325, 225},
    {"chkSysTray", 360, 465, 2500, 255},
    {"optDontRun", 120, 720, 2535, 285},
    // In Frame4.
    {"Label5", 360, 240, 405, 195},
    {"Label7", 1320, 240, 555, 195},
    {"Label6", 2280, 240, 630, 195},
    {"cboHour", 285, 480, 615, 315},
    {"cboMinute", 1335, 480, 615, 315},
    {"cboSecond", 2325, 480, 615, 315},
    // In Frame5.
    {"lblCobrand", 0, 120, 6945, 615},
    {"lblFullBrand", 0, 120, 6945, 615},
}};

const QSize ClientSize(px(6870), px(6870));

template <typename W> W* named(W* widget, const char* name)
{
    place(widget, name, Places);
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(QLatin1String(name));
    return widget;
}

template <typename Label = QLabel>
Label* label(QWidget* parent, const char* name, const QString& text, const QColor& colour,
             const QFont& font, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* result = named(new Label(text, parent), name);
    result->setFont(font);
    Look::colour(result, colour);
    result->setAlignment(alignment | Qt::AlignTop);
    result->setAccessibleName(text.isEmpty() ? QLatin1String(name) : text);
    return result;
}

// A label without a buddy takes '&' literally, so a caption's "&&" would show doubled.
QString shownText(const QString& caption)
{
    return QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

LinkLabel* linkLabel(QWidget* parent, const char* name, const QString& caption,
                     const QColor& colour, const QFont& font)
{
    auto* result =
        label<LinkLabel>(parent, name, shownText(caption), colour, font, Qt::AlignHCenter);
    result->setWordWrap(true);
    return result;
}

// Labels whose width follows their text; the left edge stays where it is.
void sizeToText(QLabel* label)
{
    const QRect place = label->geometry();
    label->adjustSize();
    label->move(place.topLeft());
}

QPushButton* greyButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = named(new QPushButton(text, parent), name);
    button->setFont(verdana(9, Bold));
    colour(button, Qt::black, LightGrey);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return button;
}

// Option buttons and check boxes: pale yellow captions on dark slate, while the marks inside
// their white indicators stay dark enough to be seen.
template <typename Button> Button* choice(QWidget* parent, const char* name, const QString& text)
{
    auto* button = named(new Button(text, parent), name);
    button->setFont(verdana(8.25, Bold));
    colour(button, PaleYellow, DarkSlate);
    colour(button, QPalette::Text, Qt::black);
    colour(button, QPalette::Disabled, QPalette::Text, Qt::gray);
    button->setAutoFillBackground(true);
    button->setAccessibleName(text);
    return button;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& text)
{
    return choice<QRadioButton>(parent, name, text);
}

QLabel* picture(QWidget* parent, const char* name, const QString& spoken)
{
    auto* box = named(new QLabel(parent), name);
    box->setFont(windowFont());
    box->setAccessibleName(spoken);
    return box;
}

QComboBox* list(QWidget* parent, const char* name, const QColor& background)
{
    auto* combo = named(new DropDownList(parent), name);
    combo->setFont(windowFont());
    colour(combo, {QPalette::Base, QPalette::Button, QPalette::Window}, background);
    colour(combo, {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}, Qt::black);
    return combo;
}

CaptionFrame* frame(QWidget* parent, const char* name, const QString& caption,
                    CaptionFrame::Border border, const QFont& font)
{
    auto* result = named(new CaptionFrame(caption, border, parent), name);
    result->setFont(font);
    colour(result, PaleYellow, DarkSlate);
    return result;
}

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

    // Directly on the window, back to front.
    cmdExit = greyButton(client, "cmdExit", frmMainTexts::cmdExit);
    // The date lists, behind the strip, come with the settings panel.
    Frame5 = frame(client, "Frame5", QString(), CaptionFrame::Border::Flat, windowFont());
    fraSettings = frame(client, "fraSettings", frmMainTexts::fraSettings,
                        CaptionFrame::Border::Flat, verdana(9, Bold));
    fraRune = frame(client, "fraRune", frmMainTexts::fraRune, CaptionFrame::Border::Etched,
                    verdana(9, Bold));
    Label61 = linkLabel(client, "Label61", frmMainTexts::Label61, Yellow,
                        verdana(8.25, Bold | Underlined));

    // The rune card.
    cmdSettings = greyButton(fraRune, "cmdSettings", frmMainTexts::cmdSettings);
    picCard = picture(fraRune, "picCard", frmMainTexts::Spoken::picCard);
    const QFont heading = verdana(8.25, Bold | Underlined);
    Label8 = label(fraRune, "Label8", frmMainTexts::Label8, Orange, heading);
    Label3 = label(fraRune, "Label3", frmMainTexts::Label3, Orange, heading);
    Label4 = label(fraRune, "Label4", frmMainTexts::Label4, Orange, heading);
    lblKeywards =
        label(fraRune, "lblKeywards", frmMainTexts::lblKeywards, PaleYellow, windowFont());
    lblKeywards->setWordWrap(true);
    fraRune->addOutline(placeOf(Places, "Shape1"));
    // The longest meanings need a hair less than the font's line spacing to fit.
    lblCardDesc = label<ParagraphLabel>(fraRune, "lblCardDesc", frmMainTexts::lblCardDesc,
                                        PaleYellow, windowFont());
    lblCardDesc->setWordWrap(true);
    lblCardName = label(fraRune, "lblCardName", frmMainTexts::lblCardName, Green,
                        verdana(9.75, Bold), Qt::AlignHCenter);
    lblAlternativeName = label(fraRune, "lblAlternativeName", frmMainTexts::lblAlternativeName,
                               PaleYellow, windowFont());
    for (QLabel* sized : {Label8, Label3, Label4, lblCardName})
        sizeToText(sized);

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

    // Labels are drawn on their container's surface, behind its child controls; lowering them
    // front to back keeps their own order.
    for (QLabel* drawn :
         std::initializer_list<QLabel*>{lblAlternativeName, lblCardName, lblCardDesc, lblKeywards,
                                        Label4, Label3, Label8, Label61})
        drawn->lower();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    installEventFilter(new CentreOnFirstShow(this));
}

// The panel is built the first time it is shown: a start that opens on the card never needs it.
void frmMain::buildSettingsPanel()
{
    if (m_panelBuilt)
        return;
    QWidget* client = centralWidget();
    cboMonth = list(client, "cboMonth", Qt::white);
    cboDate = list(client, "cboDate", Qt::white);
    cboYear = list(client, "cboYear", Qt::white);
    for (QComboBox* date : {cboMonth, cboDate, cboYear})
        date->stackUnder(Frame5);
    cboDate->setAccessibleName(frmMainTexts::Spoken::cboDate);
    cboMonth->setAccessibleName(frmMainTexts::Spoken::cboMonth);
    cboYear->setAccessibleName(frmMainTexts::Spoken::cboYear);

    Frame1 = frame(fraSettings, "Frame1", frmMainTexts::Frame1, CaptionFrame::Border::Flat,
                   verdana(8.25, Bold));
    picCard2 = picture(fraSettings, "picCard2", frmMainTexts::Spoken::picCard2);
    Frame3 = frame(fraSettings, "Frame3", frmMainTexts::Frame3, CaptionFrame::Border::Flat,
                   verdana(9, Bold));
    cmdCalculateMoonPhase =
        greyButton(fraSettings, "cmdCalculateMoonPhase", frmMainTexts::cmdCalculateMoonPhase);
    Frame4 = frame(fraSettings, "Frame4", frmMainTexts::Frame4, CaptionFrame::Border::Flat,
                   verdana(9, Bold));
    fraSettings->addOutline(placeOf(Places, "Shape2"));
    Label1 =
        label(fraSettings, "Label1", frmMainTexts::Label1, Green, windowFont(), Qt::AlignHCenter);
    Label1->setWordWrap(true);

    optGold = option(Frame1, "optGold", frmMainTexts::optGold);
    optIce = option(Frame1, "optIce", frmMainTexts::optIce);
    optJade = option(Frame1, "optJade", frmMainTexts::optJade);
    optSpirit = option(Frame1, "optSpirit", frmMainTexts::optSpirit);
    optStone = option(Frame1, "optStone", frmMainTexts::optStone);

    optRun = option(Frame3, "optRun", frmMainTexts::optRun);
    chkSysTray = choice<QCheckBox>(Frame3, "chkSysTray", frmMainTexts::chkSysTray);
    optDontRun = option(Frame3, "optDontRun", frmMainTexts::optDontRun);

    const QFont timeHeading = verdana(8.25, Underlined);
    Label5 = label(Frame4, "Label5", frmMainTexts::Label5, Cream, timeHeading);
    Label7 = label(Frame4, "Label7", frmMainTexts::Label7, Cream, timeHeading);
    Label6 = label(Frame4, "Label6", frmMainTexts::Label6, Cream, timeHeading);
    for (QLabel* heading : {Label5, Label7, Label6})
        sizeToText(heading);
    cboHour = list(Frame4, "cboHour", Cream);
    cboMinute = list(Frame4, "cboMinute", Cream);
    cboSecond = list(Frame4, "cboSecond", Cream);
    cboHour->setAccessibleName(frmMainTexts::Spoken::cboHour);
    cboMinute->setAccessibleName(frmMainTexts::Spoken::cboMinute);
    cboSecond->setAccessibleName(frmMainTexts::Spoken::cboSecond);

    Label1->lower(); // drawn behind the panel's controls, as the card's labels are
    if (!m_cardPicture.isNull())
        setCardPicture(m_cardPicture);

    // Tab order as the window was designed; labels and frames take no focus.
    const QList<QWidget*> tabOrder = {cmdCalculateMoonPhase,
                                      cboYear,
                                      cboDate,
                                      cboMonth,
                                      cboSecond,
                                      cboMinute,
                                      cboHour,
                                      chkSysTray,
                                      optDontRun,
                                      optRun,
                                      cmdExit,
                                      optGold,
                                      optIce,
                                      optSpirit,
                                      optStone,
                                      optJade,
                                      cmdSettings};
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    fillLists();
    m_panelBuilt = true;
    showChoices();
    connectPanel();
    // Controls made after their window was first shown stay hidden until told otherwise.
    for (QComboBox* date : {cboMonth, cboDate, cboYear})
        date->show();
    for (QWidget* control : fraSettings->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->show();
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
