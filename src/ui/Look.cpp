#include "Look.h"

#include <QWidget>

namespace Look {

QFont verdana(qreal points, int style) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    font.setBold(style & Bold);
    font.setUnderline(style & Underlined);
    return font;
}

void colour(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    if (background.isValid()) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            palette.setColor(role, background);
    }
    widget->setPalette(palette);
}

} // namespace Look
