#pragma once

#include <QDialog>

class LinkLabel;
class PageLauncher;
class QFrame;
class QLabel;
class QPushButton;

// The About window: the program's name and version, a short description and two links to the
// maker's site. It exists only while it is shown, so every opening starts from the same state.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(PageLauncher& pages, QWidget* parent = nullptr);

    // Creates the window, holds up the caller until it is closed, then deletes it. It has no
    // owner window and blocks input to every other window of the program meanwhile.
    static void showModal(PageLauncher& pages);

private:
    QLabel* picIcon;
    QLabel* Label2;
    QLabel* Label1;
    LinkLabel* lblHomePage;
    QLabel* Label6;
    LinkLabel* Label5;
    QFrame* Line2;
    QPushButton* cmdOK;
};
