#pragma once

#include <QLabel>

// A label that opens something when clicked, with the hand-shaped pointer. A click is a left
// button let go over the label: a press dragged off the label and let go elsewhere is none.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
