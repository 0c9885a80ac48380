#include "app/Fonts.h"
#include "rune/RuneCatalogue.h"
#include "settings/DateText.h"
#include "settings/SettingsStore.h"
#include "settings/StartupEntry.h"
#include "support/TestServices.h"
#include "ui/CaptionFrame.h"
#include "ui/frmMain.h"
#include "web/PageLauncher.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>

namespace {

// The window's colours, by their RGB values.
const QColor darkSlate(0x24, 0x49, 0x62);
const QColor paleYellow(0xFF, 0xFF, 0x80);
const QColor cream(0xFF, 0xFF, 0xC0);
const QColor orange(0xFF, 0x80, 0x00);
const QColor green(0x00, 0xFF, 0x00);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor blue(0x00, 0x00, 0xFF);
const QColor lightGrey(0xC0, 0xC0, 0xC0);
const QColor black(Qt::black);
const QColor white(Qt::white);
const QColor none; // transparent, or not given
// Stands for the system's button-face colour, known only at run time.
const QColor buttonFace(1, 2, 3);

// clang-format off
enum Look { Regular = 0, Bold = 1, Underlined = 2, Centred = 4, Wraps = 8, SizedToText = 16, Link = 32 };
const int Heading = Bold | Underlined | SizedToText;
const int Offer = Bold | Underlined | Centred | Wraps | Link;

struct Control {
    const char* name;
    const char* container; // "client" is the window's area below the menu bar
    QRect twips;           // left, top, width, height; a label sized to its text keeps left, top
    const char* text;      // a pattern the whole text matches
    QColor foreground;
    QColor background;
    qreal points;
    int look;
    int tab;               // -1: takes no focus (labels, frames, picture boxes)
};

// Back to front within each container.
const Control controls[] = {
    {"cmdExit",     "client", {60, 5640, 6765, 495},   "&Exit", black, lightGrey, 9, Bold, 18},
    {"cboMonth",    "client", {3840, 7800, 1380, 315}, "", black, white, 8.25, Regular, 6},
    {"cboDate",     "client", {2640, 7800, 900, 315},  "", black, white, 8.25, Regular, 5},
    {"cboYear",     "client", {5400, 7800, 1020, 315}, "", black, white, 8.25, Regular, 4},
    {"Frame5",      "client", {-50, 6120, 7245, 1095}, "", none, darkSlate, 8.25, Regular, -1},
    {"fraSettings", "client", {60, 600, 6765, 4965},   "Omenday Settings", paleYellow, darkSlate, 9, Bold, -1},
    {"fraRune",     "client", {60, 600, 6765, 4965},   "Rune Stone For The Day", paleYellow, darkSlate, 9, Bold, -1},
    {"Label61",     "client", {195, 120, 6600, 465},   "[^&]+ Visit www\\.[a-z.]+ now!", yellow, none, 8.25, Offer, -1},

    {"cmdSettings",        "fraRune", {2520, 4360, 4125, 495}, "&Settings", black, lightGrey, 9, Bold, 39},
    {"picCard",            "fraRune", {480, 840, 1695, 2265},  "", none, none, 8.25, Regular, -1},
    {"Label8",             "fraRune", {2520, 1440, 0, 0},      "Characteristics", orange, none, 8.25, Heading, -1},
    {"Label3",             "fraRune", {2520, 720, 0, 0},       "Keywords", orange, none, 8.25, Heading, -1},
    {"Label4",             "fraRune", {2520, 240, 0, 0},       "Alternative Names", orange, none, 8.25, Heading, -1},
    {"lblKeywards",        "fraRune", {2520, 960, 4095, 495},  ".+", paleYellow, none, 8.25, Wraps, -1},
    {"lblCardDesc",        "fraRune", {2520, 1680, 4125, 2565}, ".+", paleYellow, none, 8.25, Wraps, -1},
    {"lblCardName",        "fraRune", {660, 3600, 0, 0},       "Card Name", green, none, 9.75,
     Bold | Centred | SizedToText, -1},
    {"lblAlternativeName", "fraRune", {2520, 480, 3735, 255},  ".+", paleYellow, none, 8.25, Regular, -1},

    {"Frame1",                "fraSettings", {3120, 1740, 3375, 1335}, "Select Rune Option", paleYellow, darkSlate, 8.25, Bold, -1},
    {"picCard2",              "fraSettings", {480, 1440, 1695, 2265},  "", none, none, 8.25, Regular, -1},
    {"Frame3",                "fraSettings", {3135, 3090, 3360, 1095}, "Display Mode", paleYellow, darkSlate, 9, Bold, -1},
    {"cmdCalculateMoonPhase", "fraSettings", {3120, 4275, 3375, 495},  "Show &Omenday", black, lightGrey, 9, Bold, 0},
    {"Frame4",                "fraSettings", {3135, 735, 3360, 975},   "Display Time", paleYellow, darkSlate, 9, Bold, -1},
    {"Label1",                "fraSettings", {240, 240, 6240, 495},
     "Let Zell Omenday show your lucky Rune Stone for the day! Set the date and time settings here\\.",
     green, none, 8.25, Centred | Wraps, -1},

    {"optGold",   "Frame1", {240, 240, 1335, 255},  "Gold Rune", paleYellow, darkSlate, 8.25, Bold, 30},
    {"optIce",    "Frame1", {240, 600, 1335, 255},  "Ice Rune", paleYellow, darkSlate, 8.25, Bold, 31},
    {"optJade",   "Frame1", {240, 960, 1335, 255},  "Jade Rune", paleYellow, darkSlate, 8.25, Bold, 34},
    {"optSpirit", "Frame1", {1800, 240, 1455, 255}, "Spirit Rune", paleYellow, darkSlate, 8.25, Bold, 32},
    {"optStone",  "Frame1", {1800, 600, 1455, 255}, "Stone Rune", paleYellow, darkSlate, 8.25, Bold, 33},

    {"optRun",     "Frame3", {120, 240, 2325, 225}, "Run at start-up", paleYellow, darkSlate, 8.25, Bold, 17},
    {"chkSysTray", "Frame3", {360, 465, 2500, 255}, "Start at system tray", paleYellow, darkSlate, 8.25, Bold, 15},
    {"optDontRun", "Frame3", {120, 720, 2535, 285}, "Don't run at start-up", paleYellow, darkSlate, 8.25, Bold, 16},

    {"Label5",    "Frame4", {360, 240, 0, 0},      "Hour", cream, none, 8.25, Underlined | SizedToText, -1},
    {"Label7",    "Frame4", {1320, 240, 0, 0},     "Minute", cream, none, 8.25, Underlined | SizedToText, -1},
    {"Label6",    "Frame4", {2280, 240, 0, 0},     "Second", cream, none, 8.25, Underlined | SizedToText, -1},
    {"cboHour",   "Frame4", {285, 480, 615, 315},  "", black, cream, 8.25, Regular, 10},
    {"cboMinute", "Frame4", {1335, 480, 615, 315}, "", black, cream, 8.25, Regular, 9},
    {"cboSecond", "Frame4", {2325, 480, 615, 315}, "", black, cream, 8.25, Regular, 8},

    {"lblCobrand",   "Frame5", {0, 120, 6945, 615},
     "Co-brand this software for your site\\.[^&]+ & [^&]+Click Here for more info on co-branding\\.",
     blue, buttonFace, 8.25, Offer, -1},
    {"lblFullBrand", "Frame5", {0, 120, 6945, 615},
     "Home Business Opportunity\\.[^&]+Click here for more details\\.", blue, buttonFace, 8.25, Offer, -1},
};
// clang-format on

QRect pixels(const QRect& twips)
{
    return QRect(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0), qRound(twips.width() / 15.0),
                 qRound(twips.height() / 15.0));
}

QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* frame = qobject_cast<const CaptionFrame*>(widget))
        return frame->caption();
    return {};
}

// The palette roles a control is painted with.
QPalette::ColorRole foregroundRole(const QWidget* widget)
{
    if (qobject_cast<const QPushButton*>(widget))
        return QPalette::ButtonText;
    if (qobject_cast<const QComboBox*>(widget))
        return QPalette::Text;
    return QPalette::WindowText;
}
QPalette::ColorRole backgroundRole(const QWidget* widget)
{
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QComboBox*>(widget))
        return QPalette::Button;
    return QPalette::Window;
}

bool isDescendantOf(const QWidget* widget, const QWidget* ancestor)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == ancestor)
            return true;
    }
    return false;
}

// Empty when the label's whole text is seen; what is cut otherwise. Wrapping labels are asked
// for their own height, as they may set their lines closer to fit.
QString overflow(const QLabel* label)
{
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
    const int height = label->wordWrap()
                           ? label->heightForWidth(label->width()) - label->height() + room.height()
                           : needed.height();
    if (needed.width() <= room.width() && height <= room.height())
        return {};
    return QStringLiteral("%1 needs %2 x %3 in %4 x %5")
        .arg(label->objectName())
        .arg(needed.width())
        .arg(height)
        .arg(room.width())
        .arg(room.height());
}

QPoint globalCentre(const QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// The main window on real settings in a temporary folder, with the outside world scripted.
struct MainWindow {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("ZellFreeOmenday/ZellFreeOmenday.ini"))};
    FakeClock clock;
    ScriptedRandom random;
    ScriptedMessageBoxes messages;
    RecordingBrowser browser;
    PageLauncher pages{browser};
    StartupEntry startup{messages};
    DateText dates;
    frmMain window{frmMain::Dependencies{store,
                                         clock,
                                         random,
                                         messages,
                                         pages,
                                         startup,
                                         dates,
                                         {},
                                         QStringLiteral("ZellFreeOmenday"),
                                         dir.path(),
                                         {},
                                         {}}};

    QWidget* client() const { return window.centralWidget(); }
    QWidget* control(const char* name) const
    {
        return window.findChild<QWidget*>(QLatin1String(name));
    }
    // Shown and active, so keys and shortcuts reach it.
    bool showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

QStringList entries(const QMenu* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

} // namespace

class TestMainWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controls_data();
    void controls();
    void window();
    void zOrder();
    void tabOrder();
    void dateListsWorkFromTheKeyboard();
    void coveredPanelIsOutOfMouseReach_data();
    void coveredPanelIsOutOfMouseReach();
    void settingsButtonOnlyRaisesThePanel();
    void onlyTheFrontOfferIsReached();
    void menuTree();
    void accessKeys();
    void textsFitTheirControls();
    void catalogueTextsFitTheCard();
    void cardNameGrowsToTheRight();
};

void TestMainWindowLayout::initTestCase()
{
    substituteMissingFonts();
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    const QString family = QFontInfo(QFont(QStringLiteral("Verdana"))).family();
    QVERIFY2(family == QLatin1String("Verdana") || family == QLatin1String("DejaVu Sans"),
             qPrintable(family));
}

void TestMainWindowLayout::controls_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(::controls)); ++row)
        QTest::newRow(::controls[row].name) << row;
}

void TestMainWindowLayout::controls()
{
    QFETCH(int, row);
    const Control& expected = ::controls[row];
    MainWindow main;
    const QWidget* control = main.control(expected.name);
    QVERIFY(control);

    const QWidget* container = QLatin1String(expected.container) == QLatin1String("client")
                                   ? main.client()
                                   : main.control(expected.container);
    QCOMPARE(control->parentWidget(), container);

    const QRect place = pixels(expected.twips);
    if (expected.look & SizedToText) {
        QCOMPARE(control->pos(), place.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        QCOMPARE(control->geometry(), place);
    }

    const QString text = shownText(control);
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(expected.text)))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        QCOMPARE(list->count(), 0);

    const QPalette palette = control->palette();
    if (expected.foreground.isValid())
        QCOMPARE(palette.color(QPalette::Active, foregroundRole(control)), expected.foreground);
    if (expected.background == buttonFace) {
        QVERIFY(control->autoFillBackground());
        QCOMPARE(palette.color(QPalette::Active, QPalette::Window),
                 QApplication::palette().color(QPalette::Active, QPalette::Button));
    } else if (expected.background.isValid()) {
        QCOMPARE(palette.color(QPalette::Active, backgroundRole(control)), expected.background);
        if (!qobject_cast<const QPushButton*>(control) && !qobject_cast<const QComboBox*>(control))
            QVERIFY(control->autoFillBackground());
    } else if (qobject_cast<const QLabel*>(control)) {
        QVERIFY2(!control->autoFillBackground(), "transparent");
    }

    const QFont font = control->font();
    QCOMPARE(font.family(), QStringLiteral("Verdana"));
    QCOMPARE(font.pointSizeF(), expected.points);
    QCOMPARE(font.weight(), (expected.look & Bold) ? QFont::Bold : QFont::Normal);
    QCOMPARE(font.underline(), bool(expected.look & Underlined));

    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), bool(expected.look & Centred));
        QCOMPARE(label->wordWrap(), bool(expected.look & Wraps));
    }
    if (expected.look & Link)
        QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
    else
        QVERIFY(!control->testAttribute(Qt::WA_SetCursor));

    if (expected.tab < 0)
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    else
        QVERIFY(control->focusPolicy() & Qt::TabFocus);

    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control));
    QVERIFY(accessible);
    QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(), "no accessible name");
}

void TestMainWindowLayout::window()
{
    MainWindow main;
    frmMain& window = main.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Zell Omenday v1.25"));
    QCOMPARE(window.font().family(), QStringLiteral("Verdana"));
    QCOMPARE(window.font().pointSizeF(), 8.25);
    QCOMPARE(window.font().weight(), QFont::Normal);

    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QVERIFY(main.showActive());
    const QRect client(main.client()->mapTo(&window, QPoint(0, 0)), main.client()->size());
    QCOMPARE(client.size(), QSize(458, 458));
    QCOMPARE(client.top(), window.menuBar()->geometry().bottom() + 1);
    QCOMPARE(window.size(), QSize(458, client.bottom() + 1));
    QCOMPARE(window.minimumSize(), window.size());
    QCOMPARE(window.maximumSize(), window.size());

    const QPoint offCentre =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));

    // Bare client area, and the outline around the card picture.
    const QImage seen = window.grab().toImage();
    QCOMPARE(seen.pixelColor(client.topLeft() + QPoint(2, 2)), darkSlate);
    auto* rune = qobject_cast<CaptionFrame*>(main.control("fraRune"));
    QCOMPARE(rune->outlines(), QList<QRect>{pixels({195, 675, 2205, 2655})});
    auto* settings = qobject_cast<CaptionFrame*>(main.control("fraSettings"));
    QCOMPARE(settings->outlines(), QList<QRect>{pixels({195, 1275, 2205, 2655})});
    const QRect outline = rune->outlines().constFirst();
    const QImage card = rune->grab().toImage();
    QCOMPARE(card.pixelColor(outline.left() + 1, outline.center().y()), paleYellow);
    QCOMPARE(card.pixelColor(outline.center()), darkSlate);

    // The menu bar keeps the system's look; only the client area is dark slate.
    QVERIFY(window.menuBar()->palette().color(QPalette::Window) != darkSlate);
}

void TestMainWindowLayout::zOrder()
{
    MainWindow main;
    QMap<QString, QStringList> labels, windows;
    for (const Control& control : ::controls) {
        const bool drawn = qobject_cast<QLabel*>(main.control(control.name)) &&
                           !QByteArray(control.name).startsWith("pic");
        (drawn ? labels : windows)[QLatin1String(control.container)] << control.name;
    }
    for (const QString& container : labels.keys() + windows.keys()) {
        const QWidget* parent = container == QLatin1String("client")
                                    ? main.client()
                                    : main.control(container.toLatin1().constData());
        QStringList stacked;
        for (const QObject* child : parent->children()) {
            if (child->isWidgetType() && !child->objectName().isEmpty() &&
                !child->objectName().startsWith(QLatin1String("qt_")))
                stacked << child->objectName();
        }
        // Labels are painted on the container's surface, behind every child window; each kind
        // keeps its design order.
        QCOMPARE(stacked, labels.value(container) + windows.value(container));
    }
}

void TestMainWindowLayout::tabOrder()
{
    MainWindow main;
    QMap<int, QString> byTab;
    for (const Control& control : ::controls) {
        if (control.tab >= 0)
            byTab.insert(control.tab, QLatin1String(control.name));
    }
    const QStringList expected = byTab.values();

    QWidget* first = main.control(qPrintable(expected.constFirst()));
    QStringList chain;
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_")))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() <= expected.size());
    QCOMPARE(chain, expected);

    // With the keys: each option group is one stop (the selected button), the disabled check box
    // is skipped, and the last stop leads back to the first.
    QVERIFY(main.showActive());
    first->setFocus(Qt::TabFocusReason);
    QStringList visited{first->objectName()};
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"cmdCalculateMoonPhase", "cboYear", "cboDate", "cboMonth",
                                   "cboSecond", "cboMinute", "cboHour", "optDontRun", "cmdExit",
                                   "optGold", "cmdSettings", "cmdCalculateMoonPhase"}));
}

void TestMainWindowLayout::dateListsWorkFromTheKeyboard()
{
    MainWindow main;
    main.window.Load();
    QVERIFY(main.showActive());
    auto* year = qobject_cast<QComboBox*>(main.control("cboYear"));
    auto* day = qobject_cast<QComboBox*>(main.control("cboDate"));
    auto* month = qobject_cast<QComboBox*>(main.control("cboMonth"));
    for (const QComboBox* list : {year, day, month}) {
        QVERIFY(list->isVisible());
        QVERIFY2(!main.client()->rect().intersects(list->geometry()), "below the client area");
    }

    main.control("cmdCalculateMoonPhase")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), year);
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(year->currentText(), QStringLiteral("1902"));
    QTest::keyClick(year, Qt::Key_Tab);
    QTest::keyClick(day, Qt::Key_End);
    QCOMPARE(day->currentText(), QStringLiteral("31"));
    QTest::keyClick(day, Qt::Key_Tab);
    QTest::keyClick(month, Qt::Key_Down);
    QCOMPARE(month->currentText(), QStringLiteral("February"));
    // Pick-only lists: typing selects an item, never edits one.
    QVERIFY(!month->isEditable() && !day->isEditable() && !year->isEditable());
}

void TestMainWindowLayout::coveredPanelIsOutOfMouseReach_data()
{
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("covered");
    QTest::newRow("rune card in front") << "fraRune"
                                        << "fraSettings";
    QTest::newRow("settings in front") << "fraSettings"
                                       << "fraRune";
}

void TestMainWindowLayout::coveredPanelIsOutOfMouseReach()
{
    QFETCH(QString, front);
    QFETCH(QString, covered);
    MainWindow main;
    QVERIFY(main.showActive());
    QWidget* frontPanel = main.control(qPrintable(front));
    QWidget* coveredPanel = main.control(qPrintable(covered));
    frontPanel->raise();
    QCOMPARE(frontPanel->geometry(), coveredPanel->geometry());

    const QList<QWidget*> hidden = coveredPanel->findChildren<QWidget*>();
    QVERIFY(!hidden.isEmpty());
    for (const QWidget* control : hidden) {
        if (control->objectName().isEmpty() || !control->isVisible())
            continue;
        const QWidget* hit = QApplication::widgetAt(globalCentre(control));
        QVERIFY2(hit && isDescendantOf(hit, frontPanel),
                 qPrintable(control->objectName() + " reached"));
    }
    // The covered panel's own caption strip is covered too.
    QVERIFY(isDescendantOf(QApplication::widgetAt(coveredPanel->mapToGlobal(QPoint(20, 4))),
                           frontPanel));
    // The front panel's controls are reached.
    const QWidget* button =
        main.control(front == QLatin1String("fraRune") ? "cmdSettings" : "cmdCalculateMoonPhase");
    QCOMPARE(QApplication::widgetAt(globalCentre(button)), button);
}

void TestMainWindowLayout::settingsButtonOnlyRaisesThePanel()
{
    MainWindow main;
    QVERIFY(main.showActive());
    QWidget* rune = main.control("fraRune");
    QWidget* settings = main.control("fraSettings");
    rune->raise();
    const QWidget* button = main.control("cmdSettings");
    QTest::mouseClick(QApplication::widgetAt(globalCentre(button)), Qt::LeftButton);

    const QWidget* inFront = main.control("cmdCalculateMoonPhase");
    QCOMPARE(QApplication::widgetAt(globalCentre(inFront)), inFront);
    for (const QWidget* panel : {rune, settings}) {
        QVERIFY(panel->isVisible());
        QVERIFY(panel->isEnabled());
        QCOMPARE(panel->geometry(), pixels({60, 600, 6765, 4965}));
    }
}

void TestMainWindowLayout::onlyTheFrontOfferIsReached()
{
    MainWindow main;
    QVERIFY(main.showActive());
    QWidget* cobrand = main.control("lblCobrand");
    QWidget* fullBrand = main.control("lblFullBrand");
    // Before anything is brought forward the full-branding offer lies in front.
    QCOMPARE(QApplication::widgetAt(globalCentre(cobrand)), fullBrand);

    main.window.bringCobrandToFront(true);
    QCOMPARE(QApplication::widgetAt(globalCentre(fullBrand)), cobrand);
    QTest::mouseClick(QApplication::widgetAt(globalCentre(cobrand)), Qt::LeftButton);
    main.window.bringCobrandToFront(false);
    QTest::mouseClick(QApplication::widgetAt(globalCentre(cobrand)), Qt::LeftButton);
    QCOMPARE(main.browser.addresses(),
             QStringList({main.pages.pageAddress(PageKeys::CoBrand),
                          main.pages.pageAddress(PageKeys::FullyBranded)}));

    // The strip's upper 750 twips are seen; the offers' text keeps inside the part that is seen
    // (and inside its own room, see textsFitTheirControls).
    const QRect seen = main.client()->rect();
    QCOMPARE(main.control("Frame5")->geometry().intersected(seen).height(), 50);
    for (const QWidget* offer : {cobrand, fullBrand}) {
        const QRect room =
            offer->contentsRect().translated(offer->mapTo(main.client(), QPoint(0, 0)));
        QVERIFY2(seen.contains(room), qPrintable(offer->objectName()));
    }
}

void TestMainWindowLayout::menuTree()
{
    MainWindow main;
    QMenuBar* bar = main.window.menuBar();
    QStringList top;
    for (const QAction* action : bar->actions())
        top << action->text();
    QCOMPARE(top, QStringList({"&File", "&Tools", "&Help", "&Donate"}));
    QCOMPARE(bar->actions().constLast()->menu(), nullptr);

    const auto menu = [&](const char* name) {
        return main.window.findChild<QMenu*>(QLatin1String(name));
    };
    QCOMPARE(bar->actions().at(0)->menu(), menu("mnuFile"));
    QCOMPARE(entries(menu("mnuFile")), QStringList({"Show &Omenday", "-", "E&xit"}));
    QCOMPARE(bar->actions().at(1)->menu(), menu("mnuTools"));
    QCOMPARE(entries(menu("mnuTools")), QStringList({"&Settings"}));
    QCOMPARE(bar->actions().at(2)->menu(), menu("mnuHelp"));
    QCOMPARE(entries(menu("mnuHelp")),
             QStringList({"&Online Help", "&Visit Us Online", "-", "Check for Software &Update",
                          "-", "&About Software"}));

    QMenu* popUp = menu("mnuPopUp");
    QVERIFY(popUp);
    QVERIFY(!bar->actions().contains(popUp->menuAction()));
    QCOMPARE(entries(popUp), QStringList({"Show", "Exit"}));
    QCOMPARE(popUp->defaultAction()->text(), QStringLiteral("Show"));

    for (const QMenu* each : main.window.findChildren<QMenu*>()) {
        for (const QAction* action : each->actions()) {
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(!action->isCheckable());
            QVERIFY(action->isEnabled());
            QVERIFY(action->isVisible());
        }
    }
}

void TestMainWindowLayout::accessKeys()
{
    MainWindow main;
    QVERIFY(main.showActive());
    auto* file = main.window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    QTest::keyClick(&main.window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, Qt::Key_Escape);
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());

    // Donate acts at once from the bar; inside an open menu the letter alone chooses.
    QTest::keyClick(&main.window, Qt::Key_D, Qt::AltModifier);
    auto* help = main.window.findChild<QMenu*>(QStringLiteral("mnuHelp"));
    QTest::keyClick(&main.window, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_O);
    QCOMPARE(main.browser.addresses(),
             QStringList({main.pages.pageAddress(PageKeys::Donate),
                          main.pages.pageAddress(PageKeys::HelpWebPage)}));
}

// Every caption of the window, at the sizes it is given, inside its control.
void TestMainWindowLayout::textsFitTheirControls()
{
    MainWindow main;
    main.window.show();
    int checked = 0;
    for (const QWidget* widget : main.window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QFontMetrics metrics(widget->font());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty())
                continue;
            const QString cut = overflow(label);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        } else if (qobject_cast<const QAbstractButton*>(widget)) {
            QVERIFY2(widget->sizeHint().width() <= widget->width(), qPrintable(name));
            QVERIFY2(metrics.height() <= widget->height(), qPrintable(name));
        } else if (const auto* frame = qobject_cast<const CaptionFrame*>(widget)) {
            QVERIFY2(metrics.horizontalAdvance(frame->caption()) + 16 <= frame->width(),
                     qPrintable(name));
        } else {
            continue;
        }
        ++checked;
    }
    QVERIFY(checked >= 30);
}

void TestMainWindowLayout::catalogueTextsFitTheCard()
{
    MainWindow main;
    const auto* name = qobject_cast<QLabel*>(main.control("lblCardName"));
    const QRect rightColumn = main.control("lblCardDesc")->geometry();
    for (int index = RuneCatalogue::First; index <= RuneCatalogue::Last; ++index) {
        main.window.setCardTexts(RuneCatalogue::at(index));
        const QString rune = QString::fromLatin1(RuneCatalogue::at(index).name);
        for (const char* labelName : {"lblCardDesc", "lblKeywards", "lblAlternativeName"}) {
            const QString cut = overflow(qobject_cast<QLabel*>(main.control(labelName)));
            QVERIFY2(cut.isEmpty(), qPrintable(rune + ": " + cut));
        }
        QVERIFY2(name->geometry().right() < rightColumn.left(), qPrintable(rune));
    }
}

void TestMainWindowLayout::cardNameGrowsToTheRight()
{
    MainWindow main;
    auto* name = qobject_cast<QLabel*>(main.control("lblCardName"));
    const QPoint left = pixels({660, 3600, 0, 0}).topLeft();
    RuneEntry rune = RuneCatalogue::at(1);

    rune.name = "Ur";
    main.window.setCardTexts(rune);
    const int shortWidth = name->width();
    rune.name = "Wunjo Wunjo Wunjo";
    main.window.setCardTexts(rune);
    QCOMPARE(name->pos(), left);
    QVERIFY(name->width() > shortWidth);
    QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(name->text()));
    QCOMPARE(name->height(), name->sizeHint().height());
}

QTEST_MAIN(TestMainWindowLayout)
#include "tst_frmmain_layout.moc"
