#include "ui/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

LinkLabel::LinkLabel(QWidget* parent)
    : LinkLabel(QString(), parent)
{}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release goes to the label that took the press wherever the pointer is by then.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
