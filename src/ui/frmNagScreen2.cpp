/*
 * Builds the exit screen, a fixed-size window that stays on top and deletes itself once closed.
 * The constructor makes the controls, chains the tab order and then loads the caption, icon, a
 * random promotion and a centred place; load() must come last because it needs the controls. The
 * refer-a-friend boxes start out showing placeholder texts recorded in m_placeholders. One event
 * filter clears a placeholder on focus, restores it when the box is left empty and refuses spaces
 * in the two address boxes. Every way of closing the window leads to endProgram.
 */
#include "ui/frmNagScreen2.h"

#include "services/MessageBoxes.h"
#include "services/RandomSource.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/frmNagScreen2Texts.h"
#include "web/PageLauncher.h"
#include "web/Referral.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>

using namespace Look;

namespace {

// Each entry names a control and gives four numbers for its place. The boxes, cmdSubmit and
// txtMessage are measured inside Frame2, and Label3 and lblGoToHome inside Frame6, because
// buildControls passes those frames as their parents.
constexpr std::array<Place, 15> Places{{
    {"picNagscreen2Icon", 360, 120, 540, 540},
    {"lblNagScreen2Caption", 1080, 240, 720, 435},
    {"Label2", 120, 840, 6975, 1095},
    {"Check1", 30, 2040, 7185, 555},
    {"cmdClose", 6000, 2760, 1245, 375},
    {"Frame2", 120, 3240, 7065, 1455},
    {"txtName", 85, 360, 3375, 285},
    {"txtEmail", 3600, 360, 3375, 285},
    {"txtFriendName", 85, 720, 3375, 285},
    {"txtFriendEmail", 3600, 720, 3375, 285},
    {"cmdSubmit", 1920, 1080, 3375, 285},
    {"txtMessage", 4800, 3600, 1815, 495},
    {"Frame6", 7320, 120, 3735, 4575},
    {"Label3", 120, 360, 3495, 3855},
    {"lblGoToHome", 75, 4250, 3585, 210},
}};

const QSize ClientSize(px(11115), px(4725));

} // namespace

frmNagScreen2::frmNagScreen2(RandomSource& random, MessageBoxes& messages, PageLauncher& pages,
                             std::function<void()> unloadAllAndEnd, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
    , m_random(random)
    , m_messages(messages)
    , m_pages(pages)
    , m_unloadAllAndEnd(std::move(unloadAllAndEnd))
{
    setObjectName(QStringLiteral("frmNagScreen2"));
    // Qt deletes the window once it has closed, so no plain pointer to it may be used after the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    chainTabOrder();
    load();
}

void frmNagScreen2::buildControls()
{
    setFixedSize(ClientSize);
    setFont(verdana(8.25));
    setAutoFillBackground(true);
    colour(this, QPalette::Window, Qt::white);

    picNagscreen2Icon = placed<QLabel>(this, "picNagscreen2Icon", Places);

    lblNagScreen2Caption = placed<QLabel>(this, "lblNagScreen2Caption", Places);
    lblNagScreen2Caption->setFont(Look::font(QStringLiteral("MS Sans Serif"), 18));

    Label2 = placed<QLabel>(this, "Label2", Places);
    Label2->setFont(verdana(9.75, Bold));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Index 1 is only a starting text; load() replaces it with a random pick.
    Label2->setText(frmNagScreen2Texts::Label2.at(1));

    // A checkable push button drawn as a link. Check1_Click unchecks it at once, so each click
    // opens the home page exactly once.
    Check1 = placed<QPushButton>(this, "Check1", Places);
    Check1->setCheckable(true);
    Check1->setText(frmNagScreen2Texts::Check1);
    Check1->setFont(verdana(14.25));
    Check1->setCursor(Qt::PointingHandCursor);
    colour(Check1, QPalette::ButtonText, LinkBlue);
    connect(Check1, &QPushButton::toggled, this, &frmNagScreen2::Check1_Click);

    cmdClose = placed<QPushButton>(this, "cmdClose", Places);
    cmdClose->setText(frmNagScreen2Texts::cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &frmNagScreen2::cmdClose_Click);

    Frame2 = placed<QGroupBox>(this, "Frame2", Places);
    Frame2->setTitle(frmNagScreen2Texts::Frame2);
    Frame2->setFont(verdana(9.75, Bold));
    Frame2->setAutoFillBackground(true);
    colour(Frame2, QPalette::Window, Navy);
    colour(Frame2, QPalette::WindowText, Qt::white);

    const QFont boxFont = verdana(8.25);
    // Each box shows its placeholder as real text and is registered in m_placeholders, which is
    // what lets the event filter handle it.
    auto makeBox = [&](const char* name, const QString& placeholder) {
        auto* box = placed<QLineEdit>(Frame2, name, Places);
        box->setFont(boxFont);
        box->setText(placeholder);
        m_placeholders.insert(box, placeholder);
        box->installEventFilter(this);
        return box;
    };
    txtName = makeBox("txtName", ProgramTexts::NamePlaceholder);
    txtEmail = makeBox("txtEmail", ProgramTexts::EmailPlaceholder);
    txtFriendName = makeBox("txtFriendName", ProgramTexts::FriendNamePlaceholder);
    txtFriendEmail = makeBox("txtFriendEmail", ProgramTexts::FriendEmailPlaceholder);

    cmdSubmit = placed<QPushButton>(Frame2, "cmdSubmit", Places);
    cmdSubmit->setText(frmNagScreen2Texts::cmdSubmit);
    cmdSubmit->setFont(verdana(8.25, Bold));
    connect(cmdSubmit, &QPushButton::clicked, this, &frmNagScreen2::cmdSubmit_Click);

    // Lies below the frame's edge, so it is never seen; Tab still reaches it.
    txtMessage = placed<QPlainTextEdit>(Frame2, "txtMessage", Places);
    txtMessage->setFont(boxFont);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage->setTabChangesFocus(true);
    setBoxText(txtMessage, frmNagScreen2Texts::txtMessage);
    // Its placeholder differs from the text it starts with. The first focus therefore clears it
    // only if the two match after trimming. Once the box is emptied, leaving it brings the
    // placeholder back.
    m_placeholders.insert(txtMessage, ProgramTexts::MessagePlaceholder);
    txtMessage->installEventFilter(this);

    Frame6 = placed<QGroupBox>(this, "Frame6", Places);
    Frame6->setTitle(frmNagScreen2Texts::Frame6);
    Frame6->setFont(verdana(9.75, Bold));
    Frame6->setAutoFillBackground(true);
    colour(Frame6, QPalette::Window, Navy);
    colour(Frame6, QPalette::WindowText, Qt::white);

    Label3 = placed<QLabel>(Frame6, "Label3", Places);
    Label3->setFont(verdana(9));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setText(frmNagScreen2Texts::Label3);

    lblGoToHome = placed<LinkLabel>(Frame6, "lblGoToHome", Places);
    lblGoToHome->setFont(verdana(9, Bold | Underlined));
    lblGoToHome->setText(frmNagScreen2Texts::lblGoToHome);
    sizeToTextWithin(lblGoToHome, Frame6->width() - 2);
    colour(lblGoToHome, QPalette::WindowText, Yellow);
    connect(lblGoToHome, &LinkLabel::clicked, this,
            [this] { m_pages.OpenPage(PageKeys::QuorvaneSoftwares); });
}

void frmNagScreen2::chainTabOrder()
{
    // This is not the on-screen order. From cmdClose, Tab goes to Check1, the name box, cmdSubmit
    // and then the address boxes, with the hidden message box last.
    const QList<QWidget*> order{cmdClose, Check1,         txtName,       cmdSubmit,
                                txtEmail, txtFriendEmail, txtFriendName, txtMessage};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void frmNagScreen2::load()
{
    setWindowTitle(frmNagScreen2Texts::Caption);
    lblNagScreen2Caption->setText(frmNagScreen2Texts::lblNagScreen2Caption);
    lblNagScreen2Caption->adjustSize();

    const QIcon icon = programIcon();
    setWindowIcon(icon);
    picNagscreen2Icon->setPixmap(icon.pixmap(32, 32));

    m_random.reseed();
    // The value from next() is scaled to an index from 0 to 3. The clamp keeps the index in range
    // even if next() returns 1.0: 1.0 gives 4, which is clamped to 3, while 0.6 gives 2.
    const int pick = std::clamp(int(m_random.next() * 4), 0, 3);
    Label2->setText(frmNagScreen2Texts::Label2.at(pick));

    // screen() can be null, and then the platform's own placement is kept. The centred rectangle
    // is the client area only, with no room allowed for the frame.
    if (const QScreen* display = screen()) {
        QRect client(QPoint(), size());
        client.moveCenter(display->availableGeometry().center());
        setGeometry(client);
    }
    cmdClose->setFocus();
}

void frmNagScreen2::closeEvent(QCloseEvent* event)
{
    // The close is always accepted, so the close box can't keep the window open.
    event->accept();
    endProgram();
}

void frmNagScreen2::endProgram()
{
    // The callback unloads every window, this one too, whose close comes back here.
    if (m_ending)
        return;
    // The flag is set before the callback runs. The callback closes this window again, and that
    // nested close returns at once.
    m_ending = true;
    // The callback may delete this window, which turns the guarded pointer null. m_ending is
    // cleared only while the object still exists.
    const QPointer<frmNagScreen2> self(this);
    m_unloadAllAndEnd();
    if (self)
        m_ending = false;
}

void frmNagScreen2::cmdClose_Click()
{
    endProgram();
}

void frmNagScreen2::Check1_Click(bool checked)
{
    // toggled also fires when the button is unchecked, including by the reset below, and that call
    // ends here.
    if (!checked)
        return;
    Check1->setChecked(false);
    m_pages.OpenPage(PageKeys::HomePage);
}

void frmNagScreen2::cmdSubmit_Click()
{
    // The values are passed in the order name, email, message, friend name, friend email. A box
    // still showing its placeholder sends that placeholder text.
    Referral::SubmitReferral({txtName->text(), txtEmail->text(), boxText(txtMessage),
                              txtFriendName->text(), txtFriendEmail->text()},
                             m_messages, m_pages);
}

void frmNagScreen2::textBoxGotFocus(QWidget* box)
{
    // The box is cleared only when its text, trimmed by ReferralValues::trimSpaces, still equals
    // the placeholder, so anything the user typed stays.
    if (ReferralValues::trimSpaces(boxText(box)) == m_placeholders.value(box))
        setBoxText(box, QString());
}

void frmNagScreen2::textBoxLostFocus(QWidget* box)
{
    // A box left empty, or holding only spaces, gets its placeholder back.
    if (ReferralValues::trimSpaces(boxText(box)).isEmpty())
        setBoxText(box, m_placeholders.value(box));
}

bool frmNagScreen2::emailKeyPress(QLineEdit* box, const QKeyEvent* key)
{
    // Only a typed space is refused. Returning true swallows that key, and every other key reaches
    // the box.
    if (key->text() != QLatin1String(" "))
        return false;
    m_messages.show(frmNagScreen2Texts::NoSpaceInEmail, MessageStyle::OkStop);
    box->setFocus();
    return true;
}

bool frmNagScreen2::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QWidget*>(watched);
    if (!box || !m_placeholders.contains(box))
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Switching to another window, or a message box popping up, is no move between boxes.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus changes of these kinds leave the text alone, so coming back from another window
        // neither clears typed text nor restores a placeholder.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (event->type() == QEvent::FocusIn)
            textBoxGotFocus(box);
        else
            textBoxLostFocus(box);
        break;
    }
    case QEvent::KeyPress:
        if (box == txtEmail || box == txtFriendEmail)
            return emailKeyPress(static_cast<QLineEdit*>(box), static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QString frmNagScreen2::boxText(QWidget* box) const
{
    if (box == txtMessage)
        return txtMessage->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return static_cast<QLineEdit*>(box)->text();
}

void frmNagScreen2::setBoxText(QWidget* box, const QString& text)
{
    if (box == txtMessage)
        txtMessage->setPlainText(text);
    else
        static_cast<QLineEdit*>(box)->setText(text);
}
