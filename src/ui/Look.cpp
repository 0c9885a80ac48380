#include "ui/Look.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace Look {

QRect placeOf(std::span<const Place> places, const char* control)
{
    const auto place = std::find_if(places.begin(), places.end(), [control](const Place& p) {
        return qstrcmp(p.control, control) == 0;
    });
    Q_ASSERT_X(place != places.end(), "placeOf", control);
    return place == places.end() ? QRect()
                                 : twips(place->left, place->top, place->width, place->height);
}

void place(QWidget* widget, const char* name, std::span<const Place> places)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(placeOf(places, name));
}

QFont font(const QString& family, qreal points, int style)
{
    // Asked for a family it does not have, the toolkit works out a whole list of fallbacks before
    // it turns to the substitute: a ninth of the main thread's work at start.
    const bool missing = !QFont::substitutes(family).isEmpty();
    QFont font(missing ? QString::fromLatin1(StandInFamily) : family);
    font.setPointSizeF(points);
    font.setBold(style & Bold);
    font.setUnderline(style & Underlined);
    return font;
}

QFont verdana(qreal points, int style)
{
    return font(QStringLiteral("Verdana"), points, style);
}

void sizeToTextWithin(QLabel* label, int right)
{
    label->adjustSize();
    const int room = right - label->x();
    if (label->width() <= room || room <= 0)
        return;
    // Stretch does not scale every advance in proportion, so narrow it step by step.
    QFont condensed = label->font();
    for (int stretch = 100 * room / label->width(); stretch >= 70 && label->width() > room;
         --stretch) {
        condensed.setStretch(stretch);
        label->setFont(condensed);
        label->adjustSize();
    }
}

QIcon programIcon()
{
    // The icon file's own picture, stored as PNG: reading it needs no image plugin loaded.
    // From a pixmap: a file name would have Qt look through its icon-engine plugins first.
    return QIcon(QPixmap(QStringLiteral(":/icons/omenday-window.png")));
}

void colour(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    const auto textRoles = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
    for (QPalette::ColorRole role : textRoles)
        palette.setColor(role, text);
    if (background.isValid()) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            palette.setColor(role, background);
        // A disabled control's text halfway to its background, so the state can be seen.
        const QColor dimmed((text.red() + background.red()) / 2,
                            (text.green() + background.green()) / 2,
                            (text.blue() + background.blue()) / 2);
        for (QPalette::ColorRole role : textRoles)
            palette.setColor(QPalette::Disabled, role, dimmed);
    }
    widget->setPalette(palette);
}

void colour(QWidget* widget, QPalette::ColorRole role, const QColor& value)
{
    colour(widget, QPalette::All, role, value);
}

// One change of palette for all the roles: each change goes through the widget and its children.
void colour(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& value)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, value);
    widget->setPalette(palette);
}

void colour(QWidget* widget, QPalette::ColorGroup group, QPalette::ColorRole role,
            const QColor& value)
{
    QPalette palette = widget->palette();
    palette.setColor(group, role, value);
    widget->setPalette(palette);
}

} // namespace Look
