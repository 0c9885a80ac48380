#pragma once

#include "rune/RuneCard.h"
#include "settings/SettingsPanel.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class CaptionFrame;
class Clock;
class DateText;
class LinkLabel;
class MessageBoxes;
class PageLauncher;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class RandomSource;
class RuneOperations;
class SettingsStore;
class StartupEntry;
class TimedDisplay;
class TrayIcon;

// The main window: the rune card and the settings panel sharing one rectangle, the menus and
// the bottom strip. Its rules live in the rune and settings libraries; this class wires them to
// the controls and owns the window's states (shown, in the tray, popped up).
class frmMain : public QMainWindow, public RuneCard, public SettingsPanel {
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
        QStringList arguments; // without the program's own path
        QString exeBaseName;
        QString exeFolder;
        std::function<void()> checkUpdateReminder;
        std::function<void()> showExitScreen;
    };

    enum class CloseReason { User, Program, SystemShutdown };

    explicit frmMain(Dependencies dependencies);
    ~frmMain() override;

    // Runs once, right after construction, before the window is first shown.
    void Load();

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

    // SettingsPanel
    bool isRunAtStartupSelected() const override;
    bool isSysTrayChecked() const override;
    int selectedSetOption() const override;
    void selectRunAtStartup(bool run) override;
    void setSysTrayChecked(bool checked) override;
    void selectSetOption(int option) override;
    void selectTimeItems(const QString& hour, const QString& minute,
                         const QString& second) override;

    RuneOperations& runes() { return *m_runes; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Controls, under their names; tests find them by those names. Those of the settings panel
    // and the date lists exist once the panel has been shown (buildSettingsPanel).
    CaptionFrame* fraRune = nullptr;
    CaptionFrame* fraSettings = nullptr;
    CaptionFrame* Frame1 = nullptr;
    CaptionFrame* Frame3 = nullptr;
    CaptionFrame* Frame4 = nullptr;
    CaptionFrame* Frame5 = nullptr;
    QLabel* picCard = nullptr;
    QLabel* picCard2 = nullptr;
    QLabel* lblCardName = nullptr;
    QLabel* lblCardDesc = nullptr;
    QLabel* lblKeywards = nullptr;
    QLabel* lblAlternativeName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    LinkLabel* Label61 = nullptr;
    LinkLabel* lblCobrand = nullptr;
    LinkLabel* lblFullBrand = nullptr;
    QRadioButton* optGold = nullptr;
    QRadioButton* optIce = nullptr;
    QRadioButton* optJade = nullptr;
    QRadioButton* optSpirit = nullptr;
    QRadioButton* optStone = nullptr;
    QRadioButton* optRun = nullptr;
    QRadioButton* optDontRun = nullptr;
    QCheckBox* chkSysTray = nullptr;
    QComboBox* cboHour = nullptr;
    QComboBox* cboMinute = nullptr;
    QComboBox* cboSecond = nullptr;
    QComboBox* cboDate = nullptr;
    QComboBox* cboMonth = nullptr;
    QComboBox* cboYear = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdSettings = nullptr;
    QPushButton* cmdCalculateMoonPhase = nullptr;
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

    // What the settings panel shows, kept whether or not its controls exist: a start that opens
    // on the card never builds them, yet loads, saves and changes these choices.
    struct PanelChoices {
        bool runAtStartup = false;
        bool sysTray = false;
        int setOption = 0;
        std::array<int, 3> time{-1, -1, -1}; // hour, minute, second: item positions, -1 for none
        std::array<int, 3> date{0, 0, 0};    // day, month, year
    };

    void buildLayout();
    void buildMenus();
    void connectHandlers();
    void showSettingsPanel();
    void buildSettingsPanel();
    void connectPanel();
    void fillLists();
    void showChoices();
    void selectTime(int list, int index);
    void ShowOmenday();
    void ConfirmExit();
    void unload();
    void bringToFront();
    void rememberPlace();
    QList<QRadioButton*> setOptions() const;
    std::array<QComboBox*, 3> timeLists() const { return {cboHour, cboMinute, cboSecond}; }
    std::array<QComboBox*, 3> dateLists() const { return {cboDate, cboMonth, cboYear}; }

    Dependencies m_deps;
    std::unique_ptr<RuneOperations> m_runes;
    std::unique_ptr<TimedDisplay> m_timedDisplay;
    TrayIcon* m_tray = nullptr;
    CloseReason m_closeReason = CloseReason::User;
    bool m_unloaded = false;
    PanelChoices m_choices;
    bool m_panelBuilt = false;
    QPixmap m_cardPicture;
    QRect m_place; // where the window goes when shown again, by its client area
    QMargins m_frameMargins;
};
