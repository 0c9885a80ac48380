/*
 * Gathers what the main window's layout tests share: named colours, the Look bit flags, and one
 * Control row per widget giving its parent, place in twips, text pattern, colours, point size,
 * look and tab index. It also holds helpers that read a widget's shown text, palette roles and
 * overflow. MainWindow builds frmMain on a temporary settings file with scripted services and
 * opens it ready for checks. pixels turns each row's twips into the pixels compared with widget
 * geometry, which holds only at the 96 dpi that checkFonts requires before any test runs.
 */
#pragma once

// What the main window's layout tests share: the window's colours and fonts, the table of its
// controls as specified, and a main window on the test seams.
#include "app/Fonts.h"
#include "rune/RuneCatalogue.h"
#include "settings/DateText.h"
#include "settings/SettingsStore.h"
#include "settings/StartupEntry.h"
#include "support/Controls.h"
#include "support/TestServices.h"
#include "support/TextFonts.h"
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

// The window's colours, by their RGB values.
inline const QColor darkSlate(0x24, 0x49, 0x62);
inline const QColor paleYellow(0xFF, 0xFF, 0x80);
inline const QColor cream(0xFF, 0xFF, 0xC0);
inline const QColor orange(0xFF, 0x80, 0x00);
inline const QColor green(0x00, 0xFF, 0x00);
inline const QColor yellow(0xFF, 0xFF, 0x00);
inline const QColor blue(0x00, 0x00, 0xFF);
inline const QColor lightGrey(0xC0, 0xC0, 0xC0);
inline const QColor black(Qt::black);
inline const QColor white(Qt::white);
// A default QColor is invalid, so controls() makes no foreground check for it, and for a label it
// requires an unfilled background.
inline const QColor none; // transparent, or not given
// Stands for the system's button-face colour, known only at run time.
inline const QColor buttonFace(1, 2, 3);

// clang-format off
enum Look { Regular = 0, Bold = 1, Underlined = 2, Centred = 4, Wraps = 8, SizedToText = 16, Link = 32 };
// Looks are bit flags combined with |: Heading is 1|2|16 = 19 and Offer is 1|2|4|8|32 = 47, so
// tests read each property with a mask such as look & Wraps.
inline const int Heading = Bold | Underlined | SizedToText;
inline const int Offer = Bold | Underlined | Centred | Wraps | Link;

// One row of the design table; controls() checks every field against the live widget, while zOrder
// and tabOrder read only name, container and tab.
struct Control {
    const char* name;
    const char* container; // "client" is the window's area below the menu bar
    QRect twips;           // left, top, width, height; a label sized to its text keeps left, top
    const char* text;      // a pattern the whole text matches
    QColor foreground;
    QColor background;
    // Compared exactly with QFont::pointSizeF, so sizes such as 8.25 and 9.75 must be given as the
    // widget sets them.
    qreal points;
    // An OR of Look flags; a bit that is not set is checked as absent, so a label without Wraps
    // must not word-wrap.
    int look;
    int tab;               // -1: takes no focus (labels, frames, picture boxes)
};

// Back to front within each container.
inline const Control controls[] = {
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

inline QRect pixels(const QRect& twips)
{
    // Divides by 15 because 1440 twips per inch at 96 dpi gives 15 twips per pixel, rounding each
    // figure: cmdExit's {60, 5640, 6765, 495} becomes (4, 376, 451, 33), and Frame5's left of -50
    // gives -3.33, rounded to -3.
    return QRect(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0), qRound(twips.width() / 15.0),
                 qRound(twips.height() / 15.0));
}

// Returns what the user reads on a control: a label's or button's text, with its & marker, or a
// CaptionFrame's caption; any other widget, such as a combo box, yields an empty string, which
// only the table's empty pattern matches.
inline QString shownText(const QWidget* widget)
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
inline QPalette::ColorRole foregroundRole(const QWidget* widget)
{
    // Push buttons draw their caption in ButtonText and combo boxes their entry in Text; every
    // other widget falls through to WindowText.
    if (qobject_cast<const QPushButton*>(widget))
        return QPalette::ButtonText;
    if (qobject_cast<const QComboBox*>(widget))
        return QPalette::Text;
    return QPalette::WindowText;
}
inline QPalette::ColorRole backgroundRole(const QWidget* widget)
{
    // Buttons and combo boxes paint their face in the Button role; every other widget takes the
    // Window role, which only shows when it fills its background.
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QComboBox*>(widget))
        return QPalette::Button;
    return QPalette::Window;
}

inline bool isDescendantOf(const QWidget* widget, const QWidget* ancestor)
{
    // Walks up the parent chain starting with the widget itself, so a widget counts as its own
    // descendant; a null widget, or a chain that reaches a top-level window without meeting
    // ancestor, gives false.
    for (; widget; widget = widget->parentWidget()) {
        if (widget == ancestor)
            return true;
    }
    return false;
}

// Empty when the label's whole text is seen; what is cut otherwise. Wrapping labels are asked
// for their own height, as they may set their lines closer to fit.
inline QString overflow(const QLabel* label)
{
    // Measures against the contents rectangle, the area inside any frame and margin, and uses the
    // label's own alignment and wrap flags so the text lays out as the label draws it.
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
    // heightForWidth covers the whole label, so the margin outside the contents (height() -
    // room.height()) is taken off: a label 33 high with 31 inside that asks for 40 gets 40 - 33 +
    // 31 = 38, which exceeds 31.
    const int height = label->wordWrap()
                           ? label->heightForWidth(label->width()) - label->height() + room.height()
                           : needed.height();
    // Width and height must both fit; for a wrapping label the needed width is that of its widest
    // laid-out line.
    if (needed.width() <= room.width() && height <= room.height())
        return {};
    // The report names the label and sets the needed width and height against the available ones,
    // ready to serve as a failure message.
    return QStringLiteral("%1 needs %2 x %3 in %4 x %5")
        .arg(label->objectName())
        .arg(needed.width())
        .arg(height)
        .arg(room.width())
        .arg(room.height());
}

inline QPoint globalCentre(const QWidget* widget)
{
    // The middle of the widget's own rectangle, mapped to screen coordinates, as a point to aim
    // mouse events at.
    return widget->mapToGlobal(widget->rect().center());
}

// The main window on real settings in a temporary folder, with the outside world scripted.
struct MainWindow {
    // Members are built in declaration order, so dir must come first: the store's file path and
    // the path handed to frmMain are both taken from it.
    QTemporaryDir dir;
    // The settings file sits in a subfolder of the temporary folder and is removed with it when
    // the fixture is destroyed.
    SettingsStore store{dir.filePath(QStringLiteral("ZellFreeOmenday/ZellFreeOmenday.ini"))};
    FakeClock clock;
    ScriptedRandom random;
    ScriptedMessageBoxes messages;
    RecordingBrowser browser;
    // PageLauncher and StartupEntry are given members declared above them, so these lines must
    // stay below browser and messages.
    PageLauncher pages{browser};
    StartupEntry startup{messages};
    DateText dates;
    // frmMain is built last and takes every service above, so all of them exist before its
    // constructor runs, and, by reverse destruction order, the window goes first, before the
    // services it refers to.
    frmMain window{frmMain::Dependencies{store,
                                         clock,
                                         random,
                                         messages,
                                         pages,
                                         startup,
                                         dates,
                                         QStringLiteral("ZellFreeOmenday"),
                                         dir.path(),
                                         {}}};

    // The whole window as a later start opens it: the lists filled, the card in front.
    MainWindow()
    {
        window.Load();
        window.showRuneCard();
    }

    // The central widget is the area the table names "client".
    QWidget* client() const { return window.centralWidget(); }
    QWidget* control(const char* name) const
    {
        // findChild searches all descendants by object name and returns null when no widget has
        // the name; callers check that with QVERIFY.
        return window.findChild<QWidget*>(QLatin1String(name));
    }
    // Shown and active, so keys and shortcuts reach it.
    bool showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // Returns false if the window does not become active within QTest's default wait, so
        // callers wrap the call in QVERIFY.
        return QTest::qWaitForWindowActive(&window);
    }
};

inline QStringList entries(const QMenu* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// The fonts every layout figure is taken with: 96 dpi, and Verdana or, where it is missing, its
// stand-in, asked for by name.
inline void checkFonts()
{
    // The substitution must run before familyAskedFor, so the family compared below is the one
    // fonts now resolve to.
    substituteMissingFonts();
    // Every pixel figure in the table divides twips by 15, which matches 96 logical dots per inch
    // only; a failing QCOMPARE returns from this helper, but the calling test is still marked
    // failed.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    const QString family = familyAskedFor("Verdana");
    // QFontInfo reports the family actually matched, so this fails when the font database falls
    // back to another family.
    QCOMPARE(QFontInfo(QFont(family)).family(), family);
}
