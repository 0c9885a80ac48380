/*
 * Declares the exit-screen window, a QWidget that takes its services by reference and the shutdown
 * callback by value.
 */
#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

class LinkLabel;
class MessageBoxes;
class PageLauncher;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RandomSource;

// The exit screen: shown once the main window has gone, a promotional text, links to the maker's
// site and the refer-a-friend form. Closing it in any way ends the program.
class frmNagScreen2 : public QWidget {
    Q_OBJECT
public:
    frmNagScreen2(RandomSource& random, MessageBoxes& messages, PageLauncher& pages,
                  std::function<void()> unloadAllAndEnd, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void chainTabOrder();
    void load();

    void cmdClose_Click();
    void Check1_Click(bool checked);
    void cmdSubmit_Click();
    void textBoxGotFocus(QWidget* box);
    void textBoxLostFocus(QWidget* box);
    bool emailKeyPress(QLineEdit* box, const QKeyEvent* key);
    void endProgram();

    QString boxText(QWidget* box) const;
    void setBoxText(QWidget* box, const QString& text);

    // The services are held by reference, so each one must outlive the window.
    RandomSource& m_random;
    MessageBoxes& m_messages;
    PageLauncher& m_pages;
    // endProgram calls this to unload every window and end the program, and it closes this window
    // too.
    std::function<void()> m_unloadAllAndEnd;
    // True while that callback runs, so the close it causes does not call the callback a second
    // time.
    bool m_ending = false;
    // Maps each refer-a-friend box to its placeholder; the event filter acts only on the boxes
    // listed here.
    QHash<QWidget*, QString> m_placeholders;

    QLabel* picNagscreen2Icon = nullptr;
    QLabel* lblNagScreen2Caption = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Check1 = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtFriendName = nullptr;
    QLineEdit* txtFriendEmail = nullptr;
    QPushButton* cmdSubmit = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label3 = nullptr;
    LinkLabel* lblGoToHome = nullptr;
};
