#pragma once

#include "rune/RuneCard.h"
#include "settings/SettingsPanel.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <memory>

class CaptionFrame;
class Clock;
class DateText;
class LinkLabel;
class MessageBoxes;
class PageLauncher;
class QAction;
class QMenu;
class QPushButton;
class RandomSource;
class RuneCardView;
class RuneOperations;
class SettingsPanelView;
class SettingsStore;
class StartupEntry;
class TimedDisplay;
class TrayIcon;

// The main window: the rune card and the settings panel sharing one rectangle, the menus and
// the bottom strip. Its rules live in the rune and settings libraries; this class wires them to
// the controls and owns the window's states (shown, in the tray, popped up). The start sequence
// decides what the window opens with.
class frmMain : public QMainWindow, public RuneCard {
    Q_OBJECT
public:
    struct Dependencies {
        SettingsStore& store;
        const Clock& clock;
        RandomSource& random;
        MessageBoxes& messages;
        PageLauncher& pages;
        StartupEntry& startup;
        const DateText& dates;
        QString exeBaseName;
        QString exeFolder;
        std::function<void()> showExitScreen;
    };

    enum class CloseReason { User, Program, SystemShutdown };

    explicit frmMain(Dependencies dependencies);
    ~frmMain() override;

    // The window's own part of the start: fills the lists. Runs once, before the window is first
    // shown.
    void Load();

    // Brings the settings panel or the rune card to the front, with the keyboard focus on its
    // first control, so no key works a control that cannot be seen.
    void showSettingsPanel();
    void showRuneCard();
    SettingsPanel& panel();
    // The picture the window was made with, when the start showed none (no set chosen).
    void showFirstPictureIfNone();

    // The window's place, by its client area, when it and the given frame are centred on its
    // screen.
    QRect centredPlace(const QMargins& frame) const;

    void MinimizeToTray();
    void RemoveTrayIcon();
    void RestoreFromTray();
    bool isTrayIconPresent() const;
    bool isInTray() const;

    // Brings lblCobrand (true) or lblFullBrand to the front of the bottom strip.
    void bringCobrandToFront(bool cobrand);

    // Closes the window for a reason other than the user's close box; the unload follows.
    void unloadWindow(CloseReason reason);

    // The tick handling of Timer1; public so tests can drive it on their clock.
    void onTimerTick();

    // RuneCard
    void setCardPicture(const QPixmap& picture) override;
    void setCardTexts(const RuneEntry& rune) override;

    RuneOperations& runes() { return *m_runes; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Controls, under their names; tests find them by those names.
    RuneCardView* fraRune = nullptr;
    SettingsPanelView* fraSettings = nullptr;
    CaptionFrame* Frame5 = nullptr;
    LinkLabel* Label61 = nullptr;
    LinkLabel* lblCobrand = nullptr;
    LinkLabel* lblFullBrand = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuCalculateMoonPhase = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuSettings = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuOnline = nullptr;
    QAction* mnuVisit = nullptr;
    QAction* mnuUpdate = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuDonate = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuPop = nullptr;
    QAction* mnuExit1 = nullptr;

    void buildLayout();
    void orderTabs();
    void buildMenus();
    void connectHandlers();
    void ShowOmenday();
    void ConfirmExit();
    void unload();
    void bringToFront();
    void rememberPlace();
    void moveIntoTray();
    void restoreTitleBarFlags();

    Dependencies m_deps;
    std::unique_ptr<RuneOperations> m_runes;
    std::unique_ptr<TimedDisplay> m_timedDisplay;
    TrayIcon* m_tray = nullptr;
    CloseReason m_closeReason = CloseReason::User;
    bool m_unloaded = false;
    bool m_cardPictureSet = false;
    QRect m_place; // where the window goes when shown again, by its client area
    QMargins m_frameMargins;
};
