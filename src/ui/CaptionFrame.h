#pragma once

#include <QFrame>
#include <QList>
#include <QRect>

// A frame with its caption set into the top border, as the windows of this program draw them.
// It also draws outline shapes on its own surface, behind its child controls.
class CaptionFrame : public QFrame {
    Q_OBJECT
public:
    enum class Border { Etched, Flat, None };

    CaptionFrame(const QString& caption, Border border, QWidget* parent);

    QString caption() const { return m_caption; }
    void addOutline(const QRect& rect) { m_outlines.append(rect); }
    QList<QRect> outlines() const { return m_outlines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    Border m_border;
    QList<QRect> m_outlines;
};
