#pragma once

#include "ui/CaptionFrame.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class LinkLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The main window's controls as they were designed: one table of places, and one maker for each
// kind of control with its font and colours. The window, its rune card and its settings panel
// all make their controls here.
namespace MainWindowControls {

// The window's own font, for every control the layout gives no font of its own; frames would
// otherwise hand down their caption's font.
QFont windowFont();

// A control's place in its container, in pixels.
QRect placeOf(const char* name);
// Names `widget`, puts it at that name's place and gives it its name as the spoken one until
// it gets a better one.
void name(QWidget* widget, const char* name);

enum class LabelKind {
    Plain,
    // Draws its lines a little closer together when the text would run past its bottom edge,
    // instead of cutting the last ones off; the font keeps its size.
    Paragraph,
};
QLabel* label(QWidget* parent, const char* name, const QString& text, const QColor& colour,
              const QFont& font, Qt::Alignment alignment = Qt::AlignLeft,
              LabelKind kind = LabelKind::Plain);
LinkLabel* linkLabel(QWidget* parent, const char* name, const QString& caption,
                     const QColor& colour, const QFont& font);
// The label's width follows its text; its left edge stays where it is.
void sizeToText(QLabel* label);
QPushButton* greyButton(QWidget* parent, const char* name, const QString& text);
QRadioButton* option(QWidget* parent, const char* name, const QString& text);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text);
QLabel* picture(QWidget* parent, const char* name, const QString& spoken);
QComboBox* list(QWidget* parent, const char* name, const QColor& background);
// Places and colours a frame made by the caller, which may be a frame of its own kind.
void styleFrame(CaptionFrame* frame, const char* name, const QFont& font);
CaptionFrame* frame(QWidget* parent, const char* name, const QString& caption,
                    CaptionFrame::Border border, const QFont& font);

} // namespace MainWindowControls
