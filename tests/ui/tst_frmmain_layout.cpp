/*
 * Checks frmMain against the design table in MainWindowLayout.h and against its own figures. For
 * each control it covers parent, place, text, combo contents, colours, font, alignment, cursor,
 * focus and accessible name; for the window, its fixed size, centring and painted colours. It also
 * covers the stacking of children, the tab chain both as linked and as walked with the Tab key,
 * the menus and the Alt access keys. Each test function builds its own MainWindow, so no state
 * passes between them, and initTestCase stops the run when the dpi or font differs from what the
 * pixel figures assume.
 */
#include "MainWindowLayout.h"

// Where the controls stand, how they look, their order and the menus.
class TestMainWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { checkFonts(); }
    void controls_data();
    void controls();
    void window();
    void zOrder();
    void tabOrder();
    void menuTree();
    void accessKeys();
};

void TestMainWindowLayout::controls_data()
{
    QTest::addColumn<int>("row");
    // One data row per table entry, named after the control so a failure shows which one it was;
    // the test reads the row back by index.
    for (int row = 0; row < int(std::size(::controls)); ++row)
        QTest::newRow(::controls[row].name) << row;
}

void TestMainWindowLayout::controls()
{
    QFETCH(int, row);
    const Control& expected = ::controls[row];
    MainWindow main;
    const QWidget* control = main.control(expected.name);
    QVERIFY(control);

    // "client" names the central widget, which has no table row of its own; any other container is
    // looked up by name.
    const QWidget* container = QLatin1String(expected.container) == QLatin1String("client")
                                   ? main.client()
                                   : main.control(expected.container);
    QCOMPARE(control->parentWidget(), container);

    const QRect place = pixels(expected.twips);
    // Rows sized to their text carry 0 for width and height, so only the top-left corner is
    // compared and the size must equal the widget's own sizeHint.
    if (expected.look & SizedToText) {
        QCOMPARE(control->pos(), place.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        QCOMPARE(control->geometry(), place);
    }

    const QString text = shownText(control);
    // anchoredPattern makes the pattern match the whole text, so the empty pattern of a combo box
    // matches only an empty string; the text found is printed on failure.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(expected.text)))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        // Filled as the panel is made: the first item, the last, and how many there are.
        static const QMap<QString, std::tuple<QString, QString, int>> items = {
            {"cboDate", {"1", "31", 31}},       {"cboMonth", {"January", "December", 12}},
            {"cboYear", {"1901", "2050", 150}}, {"cboHour", {"0", "23", 24}},
            {"cboMinute", {"0", "59", 60}},     {"cboSecond", {"0", "59", 60}}};
        QCOMPARE(std::tuple(list->itemText(0), list->itemText(list->count() - 1), list->count()),
                 items.value(QLatin1String(expected.name)));
    }

    const QPalette palette = control->palette();
    if (expected.foreground.isValid())
        QCOMPARE(palette.color(QPalette::Active, foregroundRole(control)), expected.foreground);
    // The control must fill its background, with its Window role set to the application palette's
    // Button colour.
    if (expected.background == buttonFace) {
        QVERIFY(control->autoFillBackground());
        QCOMPARE(palette.color(QPalette::Active, QPalette::Window),
                 QApplication::palette().color(QPalette::Active, QPalette::Button));
    } else if (expected.background.isValid()) {
        QCOMPARE(palette.color(QPalette::Active, backgroundRole(control)), expected.background);
        // Buttons and combo boxes paint their own face, so only other widgets must fill their
        // background for the colour to show.
        if (!qobject_cast<const QPushButton*>(control) && !qobject_cast<const QComboBox*>(control))
            QVERIFY(control->autoFillBackground());
    } else if (qobject_cast<const QLabel*>(control)) {
        QVERIFY2(!control->autoFillBackground(), "transparent");
    }

    const QFont font = control->font();
    QCOMPARE(font.family(), familyAskedFor("Verdana"));
    QCOMPARE(font.pointSizeF(), expected.points);
    // Weight is compared exactly: a bold look means QFont::Bold and anything else QFont::Normal.
    QCOMPARE(font.weight(), (expected.look & Bold) ? QFont::Bold : QFont::Normal);
    QCOMPARE(font.underline(), bool(expected.look & Underlined));

    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), bool(expected.look & Centred));
        QCOMPARE(label->wordWrap(), bool(expected.look & Wraps));
    }
    // A control that is not a link must not have a cursor of its own set, so it shows its parent's
    // cursor.
    if (expected.look & Link)
        QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
    else
        QVERIFY(!control->testAttribute(Qt::WA_SetCursor));

    // Rows with tab -1 must take no focus at all; others need the TabFocus bit, which StrongFocus
    // also includes.
    if (expected.tab < 0)
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    else
        QVERIFY(control->focusPolicy() & Qt::TabFocus);

    // queryAccessibleInterface takes a non-const QObject pointer; every control, labels and frames
    // included, must have a non-blank accessible name.
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control));
    QVERIFY(accessible);
    QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(), "no accessible name");
}

void TestMainWindowLayout::window()
{
    MainWindow main;
    frmMain& window = main.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Zell Omenday v1.25"));
    QCOMPARE(window.font().family(), familyAskedFor("Verdana"));
    QCOMPARE(window.font().pointSizeF(), 8.25);
    QCOMPARE(window.font().weight(), QFont::Normal);

    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QVERIFY(main.showActive());
    const QRect client(main.client()->mapTo(&window, QPoint(0, 0)), main.client()->size());
    // The client area is 458 by 458 pixels and starts on the row just below the menu bar.
    QCOMPARE(client.size(), QSize(458, 458));
    QCOMPARE(client.top(), window.menuBar()->geometry().bottom() + 1);
    // The window is as wide as the client area and ends at its bottom, so it holds only the menu
    // bar and the client area.
    QCOMPARE(window.size(), QSize(458, client.bottom() + 1));
    QCOMPARE(window.minimumSize(), window.size());
    QCOMPARE(window.maximumSize(), window.size());

    // The frame's centre may be off the centre of the screen's available area by two pixels,
    // summed over x and y.
    const QPoint offCentre =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));

    // Bare client area, and the outline around the card picture.
    const QImage seen = window.grab().toImage();
    QCOMPARE(seen.pixelColor(client.topLeft() + QPoint(2, 2)), darkSlate);
    auto* rune = qobject_cast<CaptionFrame*>(main.control("fraRune"));
    // Each CaptionFrame reports one outline: {195, 675, 2205, 2655} twips give (13, 45, 147, 177)
    // pixels, and the settings frame's outline is 600 twips (40 pixels) lower, as picCard2 sits
    // 600 twips below picCard.
    QCOMPARE(rune->outlines(), QList<QRect>{pixels({195, 675, 2205, 2655})});
    auto* settings = qobject_cast<CaptionFrame*>(main.control("fraSettings"));
    QCOMPARE(settings->outlines(), QList<QRect>{pixels({195, 1275, 2205, 2655})});
    const QRect outline = rune->outlines().constFirst();
    const QImage card = rune->grab().toImage();
    // The outline is drawn as a line, not filled: one pixel inside its left edge is pale yellow
    // while its middle keeps the frame's colour.
    QCOMPARE(card.pixelColor(outline.left() + 1, outline.center().y()), paleYellow);
    QCOMPARE(card.pixelColor(outline.center()), darkSlate);

    // The menu bar keeps the system's look; only the client area is dark slate.
    QVERIFY(window.menuBar()->palette().color(QPalette::Window) != darkSlate);
}

void TestMainWindowLayout::zOrder()
{
    MainWindow main;
    QMap<QString, QStringList> labels, windows;
    for (const Control& control : ::controls) {
        // Labels other than pic* controls count as drawn on their container's surface; every other
        // control counts as a child window.
        const bool drawn = qobject_cast<QLabel*>(main.control(control.name)) &&
                           !QByteArray(control.name).startsWith("pic");
        (drawn ? labels : windows)[QLatin1String(control.container)] << control.name;
    }
    for (const QString& container : labels.keys() + windows.keys()) {
        const QWidget* parent = container == QLatin1String("client")
                                    ? main.client()
                                    : main.control(container.toLatin1().constData());
        QStringList stacked;
        // children() lists a widget's children back to front, so it gives the stacking order; Qt's
        // own qt_ children and unnamed ones are left out.
        for (const QObject* child : parent->children()) {
            if (child->isWidgetType() && !child->objectName().isEmpty() &&
                !child->objectName().startsWith(QLatin1String("qt_")))
                stacked << child->objectName();
        }
        // Labels are painted on the container's surface, behind every child window; each kind
        // keeps its design order.
        QCOMPARE(stacked, labels.value(container) + windows.value(container));
    }
}

void TestMainWindowLayout::tabOrder()
{
    MainWindow main;
    // A QMap sorts by key, so values() lists names in ascending tab index, cmdCalculateMoonPhase
    // (0), cboYear (4), cboDate (5) and so on; the indexes need not be consecutive.
    QMap<int, QString> byTab;
    for (const Control& control : ::controls) {
        if (control.tab >= 0)
            byTab.insert(control.tab, QLatin1String(control.name));
    }
    const QStringList expected = byTab.values();

    QWidget* first = main.control(qPrintable(expected.constFirst()));
    QStringList chain;
    QWidget* widget = first;
    // Walks the focus chain from the first stop, keeping named tab-focusable widgets; it stops
    // back at the start or once it holds more names than expected, so a chain that never returns
    // still ends.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_")))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() <= expected.size());
    QCOMPARE(chain, expected);

    // With the keys: each option group is one stop (the selected button), the disabled check box
    // is skipped, and the last stop leads back to the first.
    QVERIFY(main.showActive());
    first->setFocus(Qt::TabFocusReason);
    QStringList visited{first->objectName()};
    // Eleven Tab presses over the eleven stops give twelve names, the last of which must be the
    // first again.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"cmdCalculateMoonPhase", "cboYear", "cboDate", "cboMonth",
                                   "cboSecond", "cboMinute", "cboHour", "optDontRun", "cmdExit",
                                   "optGold", "cmdSettings", "cmdCalculateMoonPhase"}));
}

void TestMainWindowLayout::menuTree()
{
    MainWindow main;
    QMenuBar* bar = main.window.menuBar();
    QStringList top;
    for (const QAction* action : bar->actions())
        top << action->text();
    QCOMPARE(top, QStringList({"&File", "&Tools", "&Help", "&Donate"}));
    // The last entry on the bar has no menu, so choosing it acts directly.
    QCOMPARE(bar->actions().constLast()->menu(), nullptr);

    const auto menu = [&](const char* name) {
        return main.window.findChild<QMenu*>(QLatin1String(name));
    };
    QCOMPARE(bar->actions().at(0)->menu(), menu("mnuFile"));
    QCOMPARE(entries(menu("mnuFile")), QStringList({"Show &Omenday", "-", "E&xit"}));
    QCOMPARE(bar->actions().at(1)->menu(), menu("mnuTools"));
    QCOMPARE(entries(menu("mnuTools")), QStringList({"&Settings"}));
    QCOMPARE(bar->actions().at(2)->menu(), menu("mnuHelp"));
    QCOMPARE(entries(menu("mnuHelp")),
             QStringList({"&Online Help", "&Visit Us Online", "-", "Check for Software &Update",
                          "-", "&About Software"}));

    QMenu* popUp = menu("mnuPopUp");
    QVERIFY(popUp);
    // The pop-up menu is a child of the window but has no entry on the menu bar.
    QVERIFY(!bar->actions().contains(popUp->menuAction()));
    QCOMPARE(entries(popUp), QStringList({"Show", "Exit"}));
    QCOMPARE(popUp->defaultAction()->text(), QStringLiteral("Show"));

    // Every action in every menu, the pop-up included, must have no shortcut key, must not be
    // checkable, and must be enabled and visible.
    for (const QMenu* each : main.window.findChildren<QMenu*>()) {
        for (const QAction* action : each->actions()) {
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(!action->isCheckable());
            QVERIFY(action->isEnabled());
            QVERIFY(action->isVisible());
        }
    }
}

void TestMainWindowLayout::accessKeys()
{
    MainWindow main;
    QVERIFY(main.showActive());
    auto* file = main.window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    // Alt+F opens File through the & in its title.
    QTest::keyClick(&main.window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, Qt::Key_Escape);
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());

    // Donate acts at once from the bar; inside an open menu the letter alone chooses.
    QTest::keyClick(&main.window, Qt::Key_D, Qt::AltModifier);
    auto* help = main.window.findChild<QMenu*>(QStringLiteral("mnuHelp"));
    QTest::keyClick(&main.window, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_O);
    // Alt+D opened the Donate page and O chose Online Help in the open Help menu, so the browser
    // records those two pages in that order.
    QCOMPARE(main.browser.addresses(),
             QStringList({main.pages.pageAddress(PageKeys::Donate),
                          main.pages.pageAddress(PageKeys::HelpWebPage)}));
}

QTEST_MAIN(TestMainWindowLayout)
#include "tst_frmmain_layout.moc"
