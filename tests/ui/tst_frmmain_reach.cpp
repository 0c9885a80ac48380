/*
 * Tests the main window as it appears on screen: which controls keyboard focus and the mouse can
 * reach, and whether texts fit the controls that hold them. Each test builds its own MainWindow
 * and looks up controls by object name through control(). Tests that depend on focus or
 * hit-testing show the window active first. Reach is judged by hit-testing a control's global
 * centre with QApplication::widgetAt and checking which widget answers, so overlapping panels are
 * told apart by stacking order rather than by visibility. Fit is judged with font metrics of each
 * control's own font, after checkFonts runs once in initTestCase.
 */
#include "MainWindowLayout.h"

// What the mouse and keys reach in the window, and texts that fit their controls.
class TestMainWindowReach : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { checkFonts(); }
    void dateListsWorkFromTheKeyboard();
    void coveredPanelIsOutOfMouseReach_data();
    void coveredPanelIsOutOfMouseReach();
    void settingsButtonOnlyRaisesThePanel();
    void onlyTheFrontOfferIsReached();
    void textsFitTheirControls();
    void catalogueTextsFitTheCard();
    void cardNameGrowsToTheRight();
};

// Tab from the calculate button must land on the year list first. Keys then move each list one
// step: Down gives the year 1902, End takes the day list to its last item 31, and Down gives the
// month February. This proves the year, day, month tab order and that each list reacts to keys.
void TestMainWindowReach::dateListsWorkFromTheKeyboard()
{
    MainWindow main;
    QVERIFY(main.showActive());
    auto* year = qobject_cast<QComboBox*>(main.control("cboYear"));
    auto* day = qobject_cast<QComboBox*>(main.control("cboDate"));
    auto* month = qobject_cast<QComboBox*>(main.control("cboMonth"));
    for (const QComboBox* list : {year, day, month}) {
        QVERIFY(list->isVisible());
        QVERIFY2(!main.client()->rect().intersects(list->geometry()), "below the client area");
    }

    main.control("cmdCalculateMoonPhase")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), year);
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(year->currentText(), QStringLiteral("1902"));
    QTest::keyClick(year, Qt::Key_Tab);
    QTest::keyClick(day, Qt::Key_End);
    QCOMPARE(day->currentText(), QStringLiteral("31"));
    QTest::keyClick(day, Qt::Key_Tab);
    QTest::keyClick(month, Qt::Key_Down);
    QCOMPARE(month->currentText(), QStringLiteral("February"));
    // Pick-only lists: typing selects an item, never edits one.
    QVERIFY(!month->isEditable() && !day->isEditable() && !year->isEditable());
}

// The two rows swap roles, so fraRune and fraSettings are each checked once as the front panel and
// once as the covered one.
void TestMainWindowReach::coveredPanelIsOutOfMouseReach_data()
{
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("covered");
    QTest::newRow("rune card in front") << "fraRune"
                                        << "fraSettings";
    QTest::newRow("settings in front") << "fraSettings"
                                       << "fraRune";
}

void TestMainWindowReach::coveredPanelIsOutOfMouseReach()
{
    QFETCH(QString, front);
    QFETCH(QString, covered);
    MainWindow main;
    QVERIFY(main.showActive());
    QWidget* frontPanel = main.control(qPrintable(front));
    QWidget* coveredPanel = main.control(qPrintable(covered));
    frontPanel->raise();
    // Both panels must share one rectangle; otherwise a covered control could be hit outside the
    // front panel, and the hit test would prove nothing about stacking.
    QCOMPARE(frontPanel->geometry(), coveredPanel->geometry());

    const QList<QWidget*> hidden = coveredPanel->findChildren<QWidget*>();
    QVERIFY(!hidden.isEmpty());
    for (const QWidget* control : hidden) {
        // Unnamed internal children and hidden controls are skipped, because widgetAt never
        // returns a hidden widget and would fail them for the wrong reason.
        if (control->objectName().isEmpty() || !control->isVisible())
            continue;
        // widgetAt answers with the topmost visible widget under the point, so the answer must be
        // the front panel itself or one of its descendants.
        const QWidget* hit = QApplication::widgetAt(globalCentre(control));
        QVERIFY2(hit && isDescendantOf(hit, frontPanel),
                 qPrintable(control->objectName() + " reached"));
    }
    // The covered panel's own caption strip is covered too.
    QVERIFY(isDescendantOf(QApplication::widgetAt(coveredPanel->mapToGlobal(QPoint(20, 4))),
                           frontPanel));
    // The front panel's controls are reached.
    const QWidget* button =
        main.control(front == QLatin1String("fraRune") ? "cmdSettings" : "cmdCalculateMoonPhase");
    // The probe button belongs to whichever panel is raised: cmdSettings on the rune card,
    // cmdCalculateMoonPhase on the settings panel. It must be hit exactly, not just its panel.
    QCOMPARE(QApplication::widgetAt(globalCentre(button)), button);
}

void TestMainWindowReach::settingsButtonOnlyRaisesThePanel()
{
    MainWindow main;
    QVERIFY(main.showActive());
    QWidget* rune = main.control("fraRune");
    QWidget* settings = main.control("fraSettings");
    rune->raise();
    const QWidget* button = main.control("cmdSettings");
    // The click goes to whatever widget lies at the button's centre, as a real mouse would.
    // Afterwards the settings button must be on top, while both panels stay visible, enabled and
    // in their shared place.
    QTest::mouseClick(QApplication::widgetAt(globalCentre(button)), Qt::LeftButton);

    const QWidget* inFront = main.control("cmdCalculateMoonPhase");
    QCOMPARE(QApplication::widgetAt(globalCentre(inFront)), inFront);
    for (const QWidget* panel : {rune, settings}) {
        QVERIFY(panel->isVisible());
        QVERIFY(panel->isEnabled());
        QCOMPARE(panel->geometry(), pixels({60, 600, 6765, 4965}));
    }
}

// The two offers overlap, and at first fullBrand answers even at cobrand's centre.
// bringCobrandToFront(true) puts cobrand on top, so the first click records the CoBrand page.
// After bringCobrandToFront(false), the same point reaches fullBrand, so the second click records
// FullyBranded, in that order.
void TestMainWindowReach::onlyTheFrontOfferIsReached()
{
    MainWindow main;
    QVERIFY(main.showActive());
    QWidget* cobrand = main.control("lblCobrand");
    QWidget* fullBrand = main.control("lblFullBrand");
    // Before anything is brought forward the full-branding offer lies in front.
    QCOMPARE(QApplication::widgetAt(globalCentre(cobrand)), fullBrand);

    main.window.bringCobrandToFront(true);
    QCOMPARE(QApplication::widgetAt(globalCentre(fullBrand)), cobrand);
    QTest::mouseClick(QApplication::widgetAt(globalCentre(cobrand)), Qt::LeftButton);
    main.window.bringCobrandToFront(false);
    QTest::mouseClick(QApplication::widgetAt(globalCentre(cobrand)), Qt::LeftButton);
    QCOMPARE(main.browser.addresses(),
             QStringList({main.pages.pageAddress(PageKeys::CoBrand),
                          main.pages.pageAddress(PageKeys::FullyBranded)}));

    // The strip's upper 750 twips are seen; the offers' text keeps inside the part that is seen
    // (and inside its own room, see textsFitTheirControls).
    const QRect seen = main.client()->rect();
    // 750 twips are checked as 50 visible pixels, which is 15 twips per pixel.
    QCOMPARE(main.control("Frame5")->geometry().intersected(seen).height(), 50);
    for (const QWidget* offer : {cobrand, fullBrand}) {
        // contentsRect is in the offer's own coordinates; shifting it by the offer's origin mapped
        // into the client puts it in the same frame as seen.
        const QRect room =
            offer->contentsRect().translated(offer->mapTo(main.client(), QPoint(0, 0)));
        QVERIFY2(seen.contains(room), qPrintable(offer->objectName()));
    }
}

// Walks every named widget except Qt's internal qt_ children. Non-empty labels must have nothing
// cut off by overflow(). Buttons need their size hint width and one font line of height.
// CaptionFrame captions need their text width plus 16 pixels. Every other widget type is skipped.
void TestMainWindowReach::textsFitTheirControls()
{
    MainWindow main;
    // Only geometry and fonts are read, so the window is shown without waiting for activation.
    main.window.show();
    int checked = 0;
    for (const QWidget* widget : main.window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QFontMetrics metrics(widget->font());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty())
                continue;
            const QString cut = overflow(label);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        } else if (qobject_cast<const QAbstractButton*>(widget)) {
            QVERIFY2(widget->sizeHint().width() <= widget->width(), qPrintable(name));
            QVERIFY2(metrics.height() <= widget->height(), qPrintable(name));
        } else if (const auto* frame = qobject_cast<const CaptionFrame*>(widget)) {
            QVERIFY2(metrics.horizontalAdvance(frame->caption()) + 16 <= frame->width(),
                     qPrintable(name));
        } else {
            continue;
        }
        ++checked;
    }
    // At least 30 controls must be checked, so a loop that matched nothing cannot pass.
    QVERIFY(checked >= 30);
}

// Each catalogue entry from First to Last inclusive is put on the card. No description, keyword or
// alternative-name label may overflow, and the name label must end left of the description column.
void TestMainWindowReach::catalogueTextsFitTheCard()
{
    MainWindow main;
    const auto* name = qobject_cast<QLabel*>(main.control("lblCardName"));
    const QRect rightColumn = main.control("lblCardDesc")->geometry();
    for (int index = RuneCatalogue::First; index <= RuneCatalogue::Last; ++index) {
        main.window.setCardTexts(RuneCatalogue::at(index));
        const QString rune = QString::fromLatin1(RuneCatalogue::at(index).name);
        for (const char* labelName : {"lblCardDesc", "lblKeywards", "lblAlternativeName"}) {
            const QString cut = overflow(qobject_cast<QLabel*>(main.control(labelName)));
            QVERIFY2(cut.isEmpty(), qPrintable(rune + ": " + cut));
        }
        QVERIFY2(name->geometry().right() < rightColumn.left(), qPrintable(rune));
    }
}

// A short name sets a baseline width. A longer name must widen the label without moving its left
// edge from pixels({660, 3600, 0, 0}), fit its whole text, and stay one size-hint line high.
void TestMainWindowReach::cardNameGrowsToTheRight()
{
    MainWindow main;
    auto* name = qobject_cast<QLabel*>(main.control("lblCardName"));
    const QPoint left = pixels({660, 3600, 0, 0}).topLeft();
    RuneEntry rune = RuneCatalogue::at(1);

    rune.name = "Ur";
    main.window.setCardTexts(rune);
    const int shortWidth = name->width();
    rune.name = "Wunjo Wunjo Wunjo";
    main.window.setCardTexts(rune);
    QCOMPARE(name->pos(), left);
    QVERIFY(name->width() > shortWidth);
    QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(name->text()));
    QCOMPARE(name->height(), name->sizeHint().height());
}

QTEST_MAIN(TestMainWindowReach)
#include "tst_frmmain_reach.moc"
