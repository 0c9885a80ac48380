/*
 * Builds the main window's controls: each factory makes a widget under its parent, names and
 * places it from the one twips table, and sets its font, palette and accessible name. Later
 * palette calls on a widget override the roles earlier ones set, so their order matters.
 * ParagraphLabel lays its text out itself so overflowing text is squeezed vertically instead of
 * cut off.
 */
#include "ui/MainWindowControls.h"

#include "ui/DropDownList.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Look;

namespace {

// A wrapping label that, when its text would run past its bottom edge, draws the lines a little
// closer together instead of cutting the last ones off; the font keeps its size.
class ParagraphLabel : public QLabel {
public:
    using QLabel::QLabel;

    // Wraps at the width less side margins and multiplies by the pitch the current contents height
    // allows: 6 lines at 13 px spacing in 70 px need 78, so the pitch is max(11.05, 11.67) and the
    // height 70 plus margins.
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
        // Lines are drawn at multiples of the squeezed pitch; subtracting line.y() discards the
        // layout's own natural spacing.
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
        // Only the horizontal alignment applies; the pitch arithmetic always starts at the top.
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
        // Never tighter than Tightest: 10 lines at 13 px in 100 px would want 10, below 11.05, so
        // 11.05 is kept and the text runs past the bottom.
        return std::max(natural * Tightest, qreal(height) / lines);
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

} // namespace

namespace MainWindowControls {

QFont windowFont()
{
    return verdana(8.25);
}

QRect placeOf(const char* name)
{
    return Look::placeOf(Places, name);
}

// The object name becomes the accessible name only when none is set yet; callers that set their
// own afterwards replace it.
void name(QWidget* widget, const char* name)
{
    place(widget, name, Places);
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(QLatin1String(name));
}

namespace {
template <typename Label>
Label* makeLabel(QWidget* parent, const char* name, const QString& text, const QColor& colour,
                 const QFont& font, Qt::Alignment alignment)
{
    auto* result = new Label(text, parent);
    MainWindowControls::name(result, name);
    result->setFont(font);
    Look::colour(result, colour);
    // AlignTop is always added, whatever horizontal alignment the caller passes.
    result->setAlignment(alignment | Qt::AlignTop);
    // Replaces the name that name() gave: the text is spoken, or the object name for an empty
    // label.
    result->setAccessibleName(text.isEmpty() ? QLatin1String(name) : text);
    return result;
}

// A label without a buddy takes '&' literally, so a caption's "&&" would show doubled.
QString shownText(const QString& caption)
{
    // "Gold && Ice" shows as "Gold & Ice"; a single '&' stays.
    return QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Option buttons and check boxes: pale yellow captions on dark slate, while the marks inside
// their white indicators stay dark enough to be seen.
template <typename Button> Button* choice(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new Button(text, parent);
    MainWindowControls::name(button, name);
    button->setFont(verdana(8.25, Bold));
    // Order matters: the two-colour call dims disabled text toward the background, the next sets
    // Text black in every group, and the last puts disabled Text back to grey.
    colour(button, PaleYellow, DarkSlate);
    colour(button, QPalette::Text, Qt::black);
    colour(button, QPalette::Disabled, QPalette::Text, Qt::gray);
    button->setAutoFillBackground(true);
    button->setAccessibleName(text);
    return button;
}
} // namespace

QLabel* label(QWidget* parent, const char* name, const QString& text, const QColor& colour,
              const QFont& font, Qt::Alignment alignment, LabelKind kind)
{
    // Paragraph picks the squeezing label; any other kind gives a plain QLabel.
    if (kind == LabelKind::Paragraph)
        return makeLabel<ParagraphLabel>(parent, name, text, colour, font, alignment);
    return makeLabel<QLabel>(parent, name, text, colour, font, alignment);
}

LinkLabel* linkLabel(QWidget* parent, const char* name, const QString& caption,
                     const QColor& colour, const QFont& font)
{
    auto* result =
        makeLabel<LinkLabel>(parent, name, shownText(caption), colour, font, Qt::AlignHCenter);
    // Wraps a long caption inside its fixed place, centred by the alignment given above.
    result->setWordWrap(true);
    return result;
}

void sizeToText(QLabel* label)
{
    // Keeps the placed top-left corner while width and height follow the text.
    const QRect place = label->geometry();
    label->adjustSize();
    label->move(place.topLeft());
}

QPushButton* greyButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    MainWindowControls::name(button, name);
    button->setFont(verdana(9, Bold));
    colour(button, Qt::black, LightGrey);
    // "&Exit" is spoken as "Exit": every '&' is removed.
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return button;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& text)
{
    return choice<QRadioButton>(parent, name, text);
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text)
{
    return choice<QCheckBox>(parent, name, text);
}

QLabel* picture(QWidget* parent, const char* name, const QString& spoken)
{
    auto* box = new QLabel(parent);
    MainWindowControls::name(box, name);
    box->setFont(windowFont());
    // With no text to read, the caller's description is spoken instead of the object name.
    box->setAccessibleName(spoken);
    return box;
}

QComboBox* list(QWidget* parent, const char* name, const QColor& background)
{
    auto* combo = new DropDownList(parent);
    MainWindowControls::name(combo, name);
    combo->setFont(windowFont());
    // Each call sets its three roles in one palette change; the background and the black text
    // cover the closed box and its field alike.
    colour(combo, {QPalette::Base, QPalette::Button, QPalette::Window}, background);
    colour(combo, {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}, Qt::black);
    return combo;
}

void styleFrame(CaptionFrame* frame, const char* name, const QFont& font)
{
    MainWindowControls::name(frame, name);
    frame->setFont(font);
    // WindowText and Window are what CaptionFrame paints the caption, Flat border, outlines and
    // caption patch with.
    colour(frame, PaleYellow, DarkSlate);
}

CaptionFrame* frame(QWidget* parent, const char* name, const QString& caption,
                    CaptionFrame::Border border, const QFont& font)
{
    // The parent owns the frame; caption and border are fixed once made.
    auto* result = new CaptionFrame(caption, border, parent);
    styleFrame(result, name, font);
    return result;
}

} // namespace MainWindowControls
