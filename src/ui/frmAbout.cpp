/*
 * Builds the About dialog from a table of control places and shows it modally. makeLabel places,
 * fonts and colours a label as plain text. makeSizedLabel shrinks it to its text, and
 * makeParagraph wraps it at its place's width. Both link labels open one of the site's pages and
 * leave the dialog open. showModal creates a parentless dialog, blocks in exec and lets the dialog
 * delete itself once closed.
 */
#include "ui/frmAbout.h"

#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/frmAboutTexts.h"
#include "web/PageLauncher.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <array>

using namespace Look;

namespace {

// Labels sized to their text use only the top-left corner of their place: the font that stands
// in for Verdana may be a little wider or narrower.
constexpr std::array<Place, 8> Places{{
    {"picIcon", 120, 150, 480, 480},
    {"Label2", 810, 225, 3360, 345},
    {"Label1", 210, 960, 5745, 1095},
    {"lblHomePage", 1320, 2160, 4650, 195},
    {"Label6", 240, 2640, 5655, 615},
    {"Label5", 3360, 3240, 2610, 195},
    {"Line2", -60, 3510, 6165, 15}, // from -60 to 6090, both ends drawn
    {"cmdOK", 4710, 3600, 1260, 345},
}};

// The fixed client size, in the same units as the table's numbers, which px turns into pixels.
const QSize ClientSize(px(6105), px(4005));

template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                 const QColor& textColour)
{
    // `Label` can be LinkLabel as well as QLabel; placed looks up the name in Places.
    auto* label = placed<Label>(parent, name, Places);
    label->setText(text);
    label->setFont(font);
    colour(label, QPalette::WindowText, textColour);
    // Plain text, so characters such as "<" or "&" in a text show as they are.
    label->setTextFormat(Qt::PlainText);
    return label;
}

template <typename Label = QLabel>
Label* makeSizedLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                      const QColor& textColour)
{
    auto* label = makeLabel<Label>(parent, name, text, font, textColour);
    // The label's size becomes its text's own, whatever width and height the table gives.
    label->adjustSize();
    return label;
}

template <typename Label = QLabel>
Label* makeParagraph(QWidget* parent, const char* name, const QString& text, const QFont& font)
{
    auto* label = makeLabel<Label>(parent, name, text, font, Qt::white);
    // The text wraps at its place's width and starts at the top-left corner.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
} // namespace

frmAbout::frmAbout(PageLauncher& pages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(frmAboutTexts::Caption);
    const QIcon icon = programIcon();
    setWindowIcon(icon);
    // The size is fixed, and the window flags ask for a fixed-size frame on Windows.
    setFixedSize(ClientSize);
    setFont(verdana(8.25));
    colour(this, QPalette::Window, DarkSlate);
    setAutoFillBackground(true);

    picIcon = placed<QLabel>(this, "picIcon", Places);
    // The program icon is shown at 32×32, whatever sizes the icon holds.
    picIcon->setPixmap(icon.pixmap(32, 32));

    Label2 =
        makeSizedLabel(this, "Label2", frmAboutTexts::Label2, verdana(14.25, Bold), PaleYellow);
    // The description and the home page link both name the site base taken from `pages`.
    Label1 = makeParagraph(this, "Label1", frmAboutTexts::Label1(pages.siteBase()), verdana(8.25));
    lblHomePage =
        makeSizedLabel<LinkLabel>(this, "lblHomePage", frmAboutTexts::lblHomePage(pages.siteBase()),
                                  verdana(8.25, Bold | Underlined), Yellow);
    Label6 = makeParagraph(this, "Label6", frmAboutTexts::Label6, verdana(8.25, Bold));
    Label5 = makeSizedLabel<LinkLabel>(this, "Label5", frmAboutTexts::Label5,
                                       verdana(8.25, Bold | Underlined), Yellow);

    // The line is a borderless frame filled with the line's colour, 15 units tall.
    Line2 = placed<QFrame>(this, "Line2", Places);
    Line2->setFrameShape(QFrame::NoFrame);
    colour(Line2, QPalette::Window, PaleYellow);
    Line2->setAutoFillBackground(true);

    cmdOK = placed<QPushButton>(this, "cmdOK", Places);
    cmdOK->setText(frmAboutTexts::cmdOK);
    cmdOK->setFont(verdana(8.25, Bold));
    colour(cmdOK, QPalette::Button, LightGrey);
    colour(cmdOK, QPalette::ButtonText, Qt::black);
    // Enter presses it as the default button; Escape and the close box reject the dialog,
    // which closes it the same way.
    cmdOK->setDefault(true);
    // Focus is set before the dialog is shown and takes effect when it appears.
    cmdOK->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The links leave the window open.
    connect(lblHomePage, &LinkLabel::clicked, this,
            [&pages] { pages.OpenPage(PageKeys::HomePage); });
    // `pages` is held by reference, so it must outlive the dialog; showModal ensures this by
    // blocking until the dialog has closed.
    connect(Label5, &LinkLabel::clicked, this,
            [&pages] { pages.OpenPage(PageKeys::FullyBranded); });
}

void frmAbout::showModal(PageLauncher& pages)
{
    // No parent window: it is application-modal on its own.
    auto* window = new frmAbout(pages);
    // Closing deletes the dialog, so nothing may touch `window` after exec returns.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}
