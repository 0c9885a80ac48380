// The program in a real X server with a real XEmbed tray host, driven by mouse and keyboard.
#include "e2e/support/DesktopSession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

namespace {
// Every wait in these tests gives up after this many milliseconds.
constexpr int WaitMs = 10000;
// The exit screen carries this same title, so it is found by title with the main window left out.
const QString MainCaption = QStringLiteral("Zell Omenday v1.25");

// One line of text in a picture of a menu: where it lies and how thick its strokes are (the
// dark pixels of the line over the dark runs they form): bold type has stems about twice as
// thick as regular type of the same size.
struct TextLine {
    // The row halfway between the line's first and last dark rows, in the picture's own
    // coordinates.
    int centreY = 0;
    // The line's dark pixels divided by the dark runs they form, averaged over all its rows.
    double strokeWidth = 0;
};

// Scans the rows inside the frame and joins consecutive rows that hold any dark pixel into one
// line, which closes at the first row with none. For example, dark rows 10 to 19 with row 20 blank
// give centreY (10 + 20 - 1) / 2 = 14, and 40 dark pixels in 20 runs give strokeWidth 2.
QList<TextLine> textLines(const GreyPicture& picture)
{
    constexpr int Frame = 3;           // the menu's border
    constexpr std::uint8_t Dark = 170; // the core of a stroke and its darker edges
    QList<TextLine> lines;
    int top = -1;
    int darkPixels = 0;
    int darkRuns = 0;
    // The loop runs one row past the last scanned row, and the inner condition keeps that row
    // empty, so a line still open at the bottom is closed too.
    for (int y = Frame; y <= picture.height - Frame; ++y) {
        int rowPixels = 0;
        int rowRuns = 0;
        for (int x = Frame; y < picture.height - Frame && x < picture.width - Frame; ++x) {
            if (picture.at(x, y) < Dark) {
                ++rowPixels;
                // A run starts at the first column or where the pixel to its left is light.
                if (x == Frame || picture.at(x - 1, y) >= Dark)
                    ++rowRuns;
            }
        }
        if (rowPixels > 0) {
            if (top < 0)
                top = y;
            darkPixels += rowPixels;
            darkRuns += rowRuns;
        } else if (top >= 0) {
            // A row with dark pixels has at least one run, so darkRuns is never 0 here.
            lines.append({(top + y - 1) / 2, double(darkPixels) / darkRuns});
            top = -1;
            darkPixels = darkRuns = 0;
        }
    }
    return lines;
}
} // namespace

class TrayHost : public QObject {
    Q_OBJECT

    std::unique_ptr<DesktopSession> m_desktop;
    QProcess* m_program = nullptr;
    qint64 m_pid = 0;
    XWindow m_main = 0;

    XDisplay& x() { return m_desktop->x(); }
    // The centre in the icon window's own coordinates, as the clicks on it take them.
    QPoint iconCentre()
    {
        const QRect icon = x().geometry(m_desktop->trayIcon(m_pid));
        return {icon.width() / 2, icon.height() / 2};
    }
    // Waits for the menu and for both its lines to be drawn.
    QList<TextLine> openTrayMenu(XWindow& menu)
    {
        // Button 3 is the right button; a failed click gives no lines.
        if (!m_desktop->click(m_desktop->trayIcon(m_pid), iconCentre(), 3))
            return {};
        QDeadlineTimer deadline(WaitMs);
        QList<TextLine> lines;
        // The menu can be mapped before its text is drawn, so it is grabbed anew every 20 ms until
        // exactly two lines show. On timeout the last lines seen are returned, and callers check
        // that there are two.
        while (!deadline.hasExpired() && lines.size() != 2) {
            QTest::qWait(20);
            menu = m_desktop->popupMenu(m_pid);
            lines = menu ? textLines(x().grab(menu)) : QList<TextLine>{};
        }
        return lines;
    }

private slots:
    // Each test starts with a fresh session, the window shown and no icon docked.
    void init()
    {
        m_desktop = std::make_unique<DesktopSession>();
        QVERIFY(m_desktop->isReady());
        QVERIFY(m_desktop->startTrayHost());
        m_program = &m_desktop->startProgram();
        m_pid = m_program->processId();
        QTRY_VERIFY_WITH_TIMEOUT((m_main = m_desktop->mainWindow(m_pid)) && x().isViewable(m_main),
                                 WaitMs);
        QVERIFY(!m_desktop->isDocked(m_pid));
    }

    void cleanup() { m_desktop.reset(); }

    void theCloseBoxDocksTheIconAndUnmapsTheWindow()
    {
        // The file is read before the close so that the close can be shown to rewrite nothing.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_desktop->settingsPath()), WaitMs);
        const QByteArray before = [this] {
            QFile file(m_desktop->settingsPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        x().requestClose(m_main);

        QTRY_VERIFY_WITH_TIMEOUT(m_desktop->isDocked(m_pid), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!x().isViewable(m_main), WaitMs);
        QCOMPARE(m_program->state(), QProcess::Running);
        QFile after(m_desktop->settingsPath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    void aSingleClickDoesNothingADoubleClickRestoresCentred()
    {
        // Moved off centre so that the centring on restore can be seen.
        QVERIFY(m_desktop->moveWindow(m_main, QPoint(37, 29)));
        QTRY_COMPARE_WITH_TIMEOUT(x().geometry(m_main).topLeft(), QPoint(37, 29), WaitMs);
        x().requestClose(m_main);
        QTRY_VERIFY_WITH_TIMEOUT(m_desktop->isDocked(m_pid), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!x().isViewable(m_main), WaitMs);

        const XWindow icon = m_desktop->trayIcon(m_pid);
        QVERIFY(m_desktop->click(icon, iconCentre(), 1));
        // The menu can only come up after the click before it was handled.
        XWindow menu = 0;
        // The menu coming up proves the single click was handled, and the window stayed hidden.
        QCOMPARE(openTrayMenu(menu).size(), 2);
        QVERIFY(!x().isViewable(m_main));
        QVERIFY(m_desktop->isDocked(m_pid));
        QVERIFY(m_desktop->pressKey(menu, QStringLiteral("Escape")));
        // The menu is closed before the double click so that the click reaches the icon.
        QTRY_COMPARE_WITH_TIMEOUT(m_desktop->popupMenu(m_pid), XWindow(0), WaitMs);

        QVERIFY(m_desktop->click(icon, iconCentre(), 1, 2));

        QTRY_VERIFY_WITH_TIMEOUT(x().isViewable(m_main), WaitMs);
        const QSize screen = x().screenSize();
        const QSize size = x().geometry(m_main).size();
        // Integer halves of the free space: a 1024x768 screen and a 400x300 window give (312,
        // 234).
        const QPoint centred((screen.width() - size.width()) / 2,
                             (screen.height() - size.height()) / 2);
        QTRY_COMPARE_WITH_TIMEOUT(x().geometry(m_main).topLeft(), centred, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_desktop->isDocked(m_pid), WaitMs);
    }

    void theRightButtonOffersShowInBoldThenExit()
    {
        x().requestClose(m_main);
        QTRY_VERIFY_WITH_TIMEOUT(m_desktop->isDocked(m_pid), WaitMs);

        XWindow menu = 0;
        const QList<TextLine> lines = openTrayMenu(menu);
        QCOMPARE(lines.size(), 2);
        // Bold stems are about twice as thick, so 1.4 leaves room for antialiasing while still
        // telling bold from regular.
        QVERIFY2(lines[0].strokeWidth > 1.4 * lines[1].strokeWidth,
                 qPrintable(QStringLiteral("strokes %1 and %2")
                                .arg(lines[0].strokeWidth)
                                .arg(lines[1].strokeWidth)));

        // The middle column of the menu at the height of the first line, which is Show.
        QVERIFY(
            m_desktop->click(menu, QPoint(x().geometry(menu).width() / 2, lines[0].centreY), 1));

        QTRY_VERIFY_WITH_TIMEOUT(x().isViewable(m_main), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_desktop->isDocked(m_pid), WaitMs);
    }

    void trayMenuExitAsksNothingAndShowsOnlyTheExitScreen()
    {
        x().requestClose(m_main);
        QTRY_VERIFY_WITH_TIMEOUT(m_desktop->isDocked(m_pid), WaitMs);
        QVERIFY(m_desktop->setting(QStringLiteral("AutorunStartUp")).isEmpty());
        XWindow menu = 0;
        const QList<TextLine> lines = openTrayMenu(menu);
        QCOMPARE(lines.size(), 2);
        // Watching starts just before the click, so only windows mapped by Exit are counted.
        x().watchTopLevelMaps();

        QVERIFY(
            m_desktop->click(menu, QPoint(x().geometry(menu).width() / 2, lines[1].centreY), 1));

        XWindow exitScreen = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            (exitScreen = m_desktop->viewableWindowTitled(m_pid, MainCaption, {m_main})), WaitMs);
        // Exit maps the exit screen alone and never the main window.
        QVERIFY(!x().takeTopLevelMaps().contains(m_main));
        QVERIFY(!x().isViewable(m_main));
        QVERIFY(!m_desktop->isDocked(m_pid));
        // Exit stores the settings before the exit screen is closed.
        QCOMPARE(m_desktop->setting(QStringLiteral("AutorunStartUp")), QStringLiteral("False"));
        QCOMPARE(m_program->state(), QProcess::Running);

        // Closing the exit screen is what ends the program.
        x().requestClose(exitScreen);

        QVERIFY(m_program->waitForFinished(WaitMs));
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TrayHost)
#include "tst_trayhost.moc"
