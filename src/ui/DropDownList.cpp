/*
 * Routes font changes to QWidget while no item view exists, skipping QComboBox's early popup
 * creation.
 */
#include "ui/DropDownList.h"

#include <QAbstractItemView>
#include <QEvent>

void DropDownList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && !findChild<QAbstractItemView*>()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}
