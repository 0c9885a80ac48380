/*
 * Builds the settings panel and ties each control to the settings store or the startup entry. The
 * constructor makes the date lists on the client area, then the frames with their options and the
 * time lists, and sets their defaults before connectHandlers runs. As a result, the defaults store
 * nothing. A time list's change, or the tray box's, writes its setting, and either run option
 * changes the startup entry. fillLists comes later and fills the lists under signal blockers. The
 * SettingsPanel methods work the controls themselves, so their handlers run as for a user.
 */
#include "ui/SettingsPanelView.h"

#include "settings/PictureSets.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/StartupEntry.h"
#include "ui/Look.h"
#include "ui/MainWindowControls.h"
#include "ui/frmMainTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace Look;
using namespace MainWindowControls;

namespace {
// A time list's row of the settings table: its key, and its range, whose numbers are its items.
const SettingsTable::Setting& timeSetting(int list)
{
    // `list` must be 0 to 2, in timeLists' order: 0 is the hour, 1 the minute, 2 the second.
    return SettingsTable::row(
        std::array{SettingsKeys::Hour, SettingsKeys::Minute, SettingsKeys::Second}[list]);
}

// Both ends are included: numbers(1, 3) gives "1", "2", "3", and first > last gives an empty list.
QStringList numbers(int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    return items;
}
} // namespace

SettingsPanelView::SettingsPanelView(QWidget* client, Dependencies dependencies)
    : CaptionFrame(frmMainTexts::fraSettings, CaptionFrame::Border::Flat, client)
    , m_deps(std::move(dependencies))
{
    styleFrame(this, "fraSettings", verdana(9, Bold));

    // These lists have `client` as parent, not the panel, so they lie outside the frame.
    cboMonth = list(client, "cboMonth", Qt::white);
    cboDate = list(client, "cboDate", Qt::white);
    cboYear = list(client, "cboYear", Qt::white);
    cboDate->setAccessibleName(frmMainTexts::Spoken::cboDate);
    cboMonth->setAccessibleName(frmMainTexts::Spoken::cboMonth);
    cboYear->setAccessibleName(frmMainTexts::Spoken::cboYear);

    // Back to front.
    Frame1 = frame(this, "Frame1", frmMainTexts::Frame1, CaptionFrame::Border::Flat,
                   verdana(8.25, Bold));
    picCard2 = picture(this, "picCard2", frmMainTexts::Spoken::picCard2);
    Frame3 =
        frame(this, "Frame3", frmMainTexts::Frame3, CaptionFrame::Border::Flat, verdana(9, Bold));
    cmdCalculateMoonPhase =
        greyButton(this, "cmdCalculateMoonPhase", frmMainTexts::cmdCalculateMoonPhase);
    Frame4 =
        frame(this, "Frame4", frmMainTexts::Frame4, CaptionFrame::Border::Flat, verdana(9, Bold));
    addOutline(placeOf("Shape2"));
    Label1 = label(this, "Label1", frmMainTexts::Label1, Green, windowFont(), Qt::AlignHCenter);
    Label1->setWordWrap(true);
    Label1->lower(); // drawn behind the panel's controls, as the card's labels are

    optGold = option(Frame1, "optGold", frmMainTexts::optGold);
    optIce = option(Frame1, "optIce", frmMainTexts::optIce);
    optJade = option(Frame1, "optJade", frmMainTexts::optJade);
    optSpirit = option(Frame1, "optSpirit", frmMainTexts::optSpirit);
    optStone = option(Frame1, "optStone", frmMainTexts::optStone);
    // Options that share a parent exclude each other, so Frame1's five form one group and Frame3's
    // two run options another, with the check box apart.
    optGold->setChecked(true);

    optRun = option(Frame3, "optRun", frmMainTexts::optRun);
    chkSysTray = checkBox(Frame3, "chkSysTray", frmMainTexts::chkSysTray);
    optDontRun = option(Frame3, "optDontRun", frmMainTexts::optDontRun);
    // These defaults come before connectHandlers, so they change no startup entry and write
    // nothing.
    optDontRun->setChecked(true);
    chkSysTray->setEnabled(false);

    const QFont timeHeading = verdana(8.25, Underlined);
    Label5 = label(Frame4, "Label5", frmMainTexts::Label5, Cream, timeHeading);
    Label7 = label(Frame4, "Label7", frmMainTexts::Label7, Cream, timeHeading);
    Label6 = label(Frame4, "Label6", frmMainTexts::Label6, Cream, timeHeading);
    for (QLabel* heading : {Label5, Label7, Label6})
        sizeToText(heading);
    cboHour = list(Frame4, "cboHour", Cream);
    cboMinute = list(Frame4, "cboMinute", Cream);
    cboSecond = list(Frame4, "cboSecond", Cream);
    cboHour->setAccessibleName(frmMainTexts::Spoken::cboHour);
    cboMinute->setAccessibleName(frmMainTexts::Spoken::cboMinute);
    cboSecond->setAccessibleName(frmMainTexts::Spoken::cboSecond);

    // Connected only now, so nothing set above reached the store or the startup entry.
    connectHandlers();
}

void SettingsPanelView::fillLists()
{
    // A list selects its first item as it gets it: no handling runs for that.
    for (int list = 0; list < int(timeLists().size()); ++list) {
        QComboBox* times = timeLists()[list];
        // addItems on an empty list selects item 0 and signals it; blocked, that writes no
        // setting. The blocker ends with each pass, after the index is cleared to -1.
        const QSignalBlocker quiet(times);
        times->addItems(numbers(timeSetting(list).min, timeSetting(list).max));
        times->setCurrentIndex(-1);
    }
    // The date lists have no change handlers, so they need no blocker; each opens at its first
    // item, and the year list holds 150 years.
    cboDate->addItems(numbers(1, 31));
    cboMonth->addItems(frmMainTexts::cboMonth);
    cboYear->addItems(numbers(1901, 2050));
}

void SettingsPanelView::connectHandlers()
{
    for (int list = 0; list < int(timeLists().size()); ++list) {
        QComboBox* times = timeLists()[list];
        // An index of -1, as a cleared or emptied list reports, writes nothing.
        connect(times, &QComboBox::currentIndexChanged, this, [this, list, times](int index) {
            if (index >= 0)
                m_deps.store.WriteSetting(timeSetting(list).key, times->itemText(index));
        });
    }
    connect(chkSysTray, &QCheckBox::toggled, this, [this](bool checked) {
        m_deps.store.WriteSetting(SettingsKeys::RunAtSysTray, SettingsKeys::fromBool(checked));
    });
    // Switching options toggles both buttons, the old one with false; acting only on true makes
    // one change per switch.
    connect(optRun, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            runAtStartupChanged(true);
    });
    connect(optDontRun, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            runAtStartupChanged(false);
    });
    connect(cmdCalculateMoonPhase, &QPushButton::clicked, this,
            &SettingsPanelView::showOmendayRequested);
}

void SettingsPanelView::runAtStartupChanged(bool run)
{
    // The startup entry changes first; the tray box is then usable only while the program runs at
    // login.
    m_deps.startup.SetRunAtStartup(m_deps.exeBaseName, m_deps.exeFolder, run);
    chkSysTray->setEnabled(run);
    // Unchecking signals toggled(false), whose handler stores the tray setting as off.
    if (!run) // the tray choice only goes with a start at login
        chkSysTray->setChecked(false);
}

void SettingsPanelView::setPreview(const QPixmap& picture)
{
    picCard2->setPixmap(picture);
    picCard2->resize(picture.deviceIndependentSize().toSize());
}

int SettingsPanelView::chosenDay() const
{
    // With no item selected currentIndex is -1, so the day comes out 0. Index 0 is the item "1",
    // so the day is the index plus one; the month works the same way, index 0 being January.
    return cboDate->currentIndex() + 1;
}

int SettingsPanelView::chosenMonth() const
{
    return cboMonth->currentIndex() + 1;
}

QWidget* SettingsPanelView::firstControl() const
{
    return cmdCalculateMoonPhase;
}

QList<QRadioButton*> SettingsPanelView::setOptions() const
{
    // One option button a picture set, named after it, in the table's order.
    QList<QRadioButton*> options;
    // findChild searches the whole tree, so it finds the buttons inside Frame1 by the names name()
    // gave them: a set named Gold finds optGold.
    for (const PictureSet& set : PictureSets::Table)
        options << findChild<QRadioButton*>(QStringLiteral("opt") + set.name);
    return options;
}

// SettingsPanel: the controls themselves, so every change runs its handling as a user's would.

bool SettingsPanelView::isRunAtStartupSelected() const
{
    return optRun->isChecked();
}

bool SettingsPanelView::isSysTrayChecked() const
{
    return chkSysTray->isChecked();
}

// The result is the index, in the table's order, of the first checked option; with none checked it
// is 0.
int SettingsPanelView::selectedSetOption() const
{
    const QList<QRadioButton*> options = setOptions();
    for (int option = 0; option < options.size(); ++option) {
        if (options[option]->isChecked())
            return option;
    }
    return 0;
}

// Checking a button that is already checked signals nothing, so the startup entry only changes on
// a real switch.
void SettingsPanelView::selectRunAtStartup(bool run)
{
    (run ? optRun : optDontRun)->setChecked(true);
}

void SettingsPanelView::setSysTrayChecked(bool checked)
{
    // Only a change of state signals, and so stores the setting.
    chkSysTray->setChecked(checked);
}

void SettingsPanelView::selectSetOption(int option)
{
    const QList<QRadioButton*> options = setOptions();
    // An index outside the options changes nothing.
    if (option >= 0 && option < options.size())
        options[option]->setChecked(true);
}

void SettingsPanelView::selectTimeItems(const QString& hour, const QString& minute,
                                        const QString& second)
{
    // The three texts are in timeLists' order, hour first.
    const std::array<QString, 3> texts{hour, minute, second};
    for (int list = 0; list < int(texts.size()); ++list) {
        // An exact search: a hand-edited " 7" or "07" is no item.
        const int item = timeLists()[list]->findText(texts[list], Qt::MatchExactly);
        // A text that is no item leaves that list as it was. A new index signals the change, which
        // stores the item's text.
        if (item >= 0)
            timeLists()[list]->setCurrentIndex(item);
    }
}
