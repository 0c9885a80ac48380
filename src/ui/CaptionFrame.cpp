/*
 * Paints an optional border half a text line down, the caption on a window-coloured patch from x 8
 * cutting into it, then any added outlines; children paint over all of it.
 */
#include "ui/CaptionFrame.h"

#include <QPainter>

CaptionFrame::CaptionFrame(const QString& caption, Border border, QWidget* parent)
    : QFrame(parent)
    , m_caption(caption)
    , m_border(border)
{
    setAutoFillBackground(true);
    setAccessibleName(caption);
}

void CaptionFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // Without a caption the border starts at the top edge.
    const int top = m_caption.isEmpty() ? 0 : metrics.height() / 2;
    const QRect box = rect().adjusted(0, top, -1, -1);

    if (m_border == Border::Etched) {
        painter.setPen(palette().color(QPalette::Dark));
        // A dark rectangle and a light one a pixel lower and to the right give the etched look.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(box.adjusted(1, 1, 0, 0));
    } else if (m_border == Border::Flat) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(box);
    }

    if (!m_caption.isEmpty()) {
        const QRect captionRect(8, 0, metrics.horizontalAdvance(m_caption) + 4, metrics.height());
        painter.fillRect(captionRect, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(captionRect, Qt::AlignCenter, m_caption);
    }

    QPen outlinePen(palette().color(QPalette::WindowText), 2);
    outlinePen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outlinePen);
    for (const QRect& outline : m_outlines)
        painter.drawRect(outline.adjusted(1, 1, -1, -1));
}
