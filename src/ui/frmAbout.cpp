#include "ui/frmAbout.h"

#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/frmAboutTexts.h"
#include "web/PageLauncher.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

using namespace Look;

namespace {
template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                 const QColor& colour)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Labels that follow their text keep only their top-left corner; the font that stands in for
// Verdana may be a little wider or narrower.
void placeSizedToText(QLabel* label, int left, int top)
{
    label->move(left, top);
    label->adjustSize();
}
} // namespace

frmAbout::frmAbout(PageLauncher& pages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(frmAboutTexts::Caption);
    const QIcon icon = programIcon();
    setWindowIcon(icon);
    setFixedSize(407, 267);
    setFont(verdana(8.25));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DarkSlate);
    setPalette(palette);
    setAutoFillBackground(true);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(8, 10, 32, 32);
    picIcon->setPixmap(icon.pixmap(32, 32));

    Label2 = makeLabel(this, QStringLiteral("Label2"), frmAboutTexts::Label2, verdana(14.25, Bold),
                       PaleYellow);
    placeSizedToText(Label2, 54, 15);

    Label1 = makeLabel(this, QStringLiteral("Label1"), frmAboutTexts::Label1(pages.siteBase()),
                       verdana(8.25), Qt::white);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(14, 64, 383, 73);

    lblHomePage = makeLabel<LinkLabel>(this, QStringLiteral("lblHomePage"),
                                       frmAboutTexts::lblHomePage(pages.siteBase()),
                                       verdana(8.25, Bold | Underlined), Yellow);
    placeSizedToText(lblHomePage, 88, 144);

    Label6 = makeLabel(this, QStringLiteral("Label6"), frmAboutTexts::Label6, verdana(8.25, Bold),
                       Qt::white);
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->setGeometry(16, 176, 377, 41);

    Label5 = makeLabel<LinkLabel>(this, QStringLiteral("Label5"), frmAboutTexts::Label5,
                                  verdana(8.25, Bold | Underlined), Yellow);
    placeSizedToText(Label5, 224, 216);

    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::NoFrame);
    Line2->setGeometry(-4, 234, 411, 1); // -4 to 406, both ends drawn
    QPalette linePalette = Line2->palette();
    linePalette.setColor(QPalette::Window, PaleYellow);
    Line2->setPalette(linePalette);
    Line2->setAutoFillBackground(true);

    cmdOK = new QPushButton(frmAboutTexts::cmdOK, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(314, 240, 84, 23);
    cmdOK->setFont(verdana(8.25, Bold));
    QPalette buttonPalette = cmdOK->palette();
    buttonPalette.setColor(QPalette::Button, LightGrey);
    buttonPalette.setColor(QPalette::ButtonText, Qt::black);
    cmdOK->setPalette(buttonPalette);
    // Enter presses it as the default button; Escape and the close box reject the dialog,
    // which closes it the same way.
    cmdOK->setDefault(true);
    cmdOK->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The links leave the window open.
    connect(lblHomePage, &LinkLabel::clicked, this,
            [&pages] { pages.OpenPage(PageKeys::HomePage); });
    connect(Label5, &LinkLabel::clicked, this,
            [&pages] { pages.OpenPage(PageKeys::FullyBranded); });
}

void frmAbout::showModal(PageLauncher& pages)
{
    auto* window = new frmAbout(pages);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}
