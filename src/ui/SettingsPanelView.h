#pragma once

#include "settings/SettingsPanel.h"
#include "ui/CaptionFrame.h"

#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPixmap;
class QPushButton;
class QRadioButton;
class SettingsStore;
class StartupEntry;

// The settings panel, fraSettings: the picture set, the start at login and the display time,
// each control with its change handling. The date lists belong to it but lie on the window's
// client area, below what can be seen, reached by the keyboard only.
class SettingsPanelView : public CaptionFrame, public SettingsPanel {
    Q_OBJECT
public:
    struct Dependencies {
        SettingsStore& store;
        StartupEntry& startup;
        QString exeBaseName;
        QString exeFolder;
    };

    // `client` carries the date lists.
    SettingsPanelView(QWidget* client, Dependencies dependencies);

    // The lists' items. The time lists then have no item selected until one is selected for
    // them; the date lists open at day 1, January, 1901. Nothing is stored.
    void fillLists();
    void setPreview(const QPixmap& picture);
    // The day (1 to 31) and month (1 to 12) the date lists show.
    int chosenDay() const;
    int chosenMonth() const;
    std::array<QComboBox*, 3> dateLists() const { return {cboMonth, cboDate, cboYear}; }
    // The panel's first control in the window's tab order.
    QWidget* firstControl() const;

    // SettingsPanel
    bool isRunAtStartupSelected() const override;
    bool isSysTrayChecked() const override;
    int selectedSetOption() const override;
    void selectRunAtStartup(bool run) override;
    void setSysTrayChecked(bool checked) override;
    void selectSetOption(int option) override;
    void selectTimeItems(const QString& hour, const QString& minute,
                         const QString& second) override;

signals:
    void showOmendayRequested();

private:
    void connectHandlers();
    void runAtStartupChanged(bool run);
    QList<QRadioButton*> setOptions() const;
    std::array<QComboBox*, 3> timeLists() const { return {cboHour, cboMinute, cboSecond}; }

    Dependencies m_deps;
    QComboBox* cboMonth;
    QComboBox* cboDate;
    QComboBox* cboYear;
    CaptionFrame* Frame1;
    QLabel* picCard2;
    CaptionFrame* Frame3;
    QPushButton* cmdCalculateMoonPhase;
    CaptionFrame* Frame4;
    QLabel* Label1;
    QRadioButton* optGold;
    QRadioButton* optIce;
    QRadioButton* optJade;
    QRadioButton* optSpirit;
    QRadioButton* optStone;
    QRadioButton* optRun;
    QCheckBox* chkSysTray;
    QRadioButton* optDontRun;
    QLabel* Label5;
    QLabel* Label7;
    QLabel* Label6;
    QComboBox* cboHour;
    QComboBox* cboMinute;
    QComboBox* cboSecond;
};
