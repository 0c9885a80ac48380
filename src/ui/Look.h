#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QRect>

#include <initializer_list>
#include <span>

class QLabel;
class QWidget;

// Colours, fonts and units shared by the windows.
namespace Look {
inline const QColor DarkSlate{0x24, 0x49, 0x62};
inline const QColor PaleYellow{0xFF, 0xFF, 0x80};
inline const QColor Cream{0xFF, 0xFF, 0xC0};
inline const QColor Orange{0xFF, 0x80, 0x00};
inline const QColor Green{0x00, 0xFF, 0x00};
inline const QColor Yellow{0xFF, 0xFF, 0x00};
inline const QColor Blue{0x00, 0x00, 0xFF};
inline const QColor LightGrey{0xC0, 0xC0, 0xC0};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor LinkBlue{0x00, 0x00, 0xC0};

// 15 twips are one pixel at 96 dpi.
constexpr int px(int twips)
{
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}
inline QRect twips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// One row of a window's place table: a control's place in twips, relative to its container's
// client area.
struct Place {
    const char* control;
    int left, top, width, height;
};
// The place of `control` in `places`, in pixels; an empty rectangle for a control not listed.
QRect placeOf(std::span<const Place> places, const char* control);
// Names `widget` and puts it at that name's place.
void place(QWidget* widget, const char* name, std::span<const Place> places);
// A new control of `parent`, named and at its place.
template <typename Control>
Control* placed(QWidget* parent, const char* name, std::span<const Place> places)
{
    auto* control = new Control(parent);
    place(control, name, places);
    return control;
}

// The font of the closest metrics, in place of a family the system is missing.
inline constexpr char StandInFamily[] = "DejaVu Sans";

enum Style { Regular = 0, Bold = 1, Underlined = 2 };
// A family the start found missing, and substituted, is asked for by the stand-in's name.
QFont font(const QString& family, qreal points, int style = Regular);
QFont verdana(qreal points, int style = Regular);

// A label sized to its text that would run past `right` (in its parent) is set in a
// condensed form of its font: the font standing in for Verdana can be wider than Verdana.
void sizeToTextWithin(QLabel* label, int right);

// The program icon of every window and of the tray entry.
QIcon programIcon();

// Text colour and, where given, background colour of a widget's palette.
void colour(QWidget* widget, const QColor& text, const QColor& background = QColor());
// One role, or several, of a widget's palette, in every colour group or in `group` alone.
void colour(QWidget* widget, QPalette::ColorRole role, const QColor& value);
void colour(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& value);
void colour(QWidget* widget, QPalette::ColorGroup group, QPalette::ColorRole role,
            const QColor& value);
} // namespace Look
