// Costs of the paths the program runs while it sits idle or starts: the once-a-second tick
// away from the display second, showing a rune card, and what a start decodes and reads.
#include "rune/RuneOperations.h"
#include "rune/RuneSet.h"
#include "settings/SettingsStore.h"
#include "support/ProgramFixture.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QPixmapCache>
#include <QTest>

namespace {
// A program past its first start, so it opens on the card as every later start does; display
// time 07:00:00, clock at noon.
struct Started : ProgramFixture {
    Started()
    {
        start();
        program.reset();
        start();
    }
    frmMain& window() const { return *program->mainWindow(); }
    SettingsStore& settings() const { return *program->store(); }
};

// A line run.sh picks out of the output for its table.
void figure(const QByteArray& name, int value)
{
    qInfo("figure: %s = %d", name.constData(), value);
}
} // namespace

class BenchTick : public QObject {
    Q_OBJECT

private slots:
    // What a start and a tick touch; counted once, outside the timed loops, which Qt Test
    // may run more than once.
    void counts()
    {
        for (const bool first : {true, false}) {
            ProgramFixture f;
            if (!first) {
                QVERIFY(f.start());
                f.program.reset();
            }
            const int decodes = RuneSets::decodeCount();
            QVERIFY(f.start());
            const QByteArray which = first ? "first start" : "later start";
            figure("picture decodes, " + which, RuneSets::decodeCount() - decodes);
            figure("settings reads, " + which, f.program->store()->readCount());
            figure("WriteSetting calls, " + which, f.program->store()->writeCount());
        }

        Started s;
        const int reads = s.settings().readCount();
        const int writes = s.settings().writeCount();
        const int decodes = RuneSets::decodeCount();
        s.clock.advanceSeconds(1);
        s.window().onTimerTick();
        figure("settings reads per tick", s.settings().readCount() - reads);
        figure("WriteSetting calls per tick", s.settings().writeCount() - writes);
        figure("picture decodes per tick", RuneSets::decodeCount() - decodes);
    }

    void tickOffTheDisplaySecond()
    {
        Started s;
        const QDateTime noon = s.clock.now();
        int second = 0;
        // Each tick a second later, as the timer delivers them; an hour's worth, then again.
        QBENCHMARK
        {
            s.clock.set(noon.addSecs(++second % 3600));
            s.window().onTimerTick();
        }
    }

    void showRuneCard_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::newRow("picture decoded") << false;
        QTest::newRow("picture in the pixmap cache") << true;
    }

    void showRuneCard()
    {
        QFETCH(bool, cached);
        Started s;
        RuneOperations& runes = s.window().runes();
        int index = 0;
        QBENCHMARK
        {
            if (!cached)
                QPixmapCache::clear();
            runes.ShowRuneCard(index % 25 + 1);
            ++index;
        }
    }

    void start_data()
    {
        QTest::addColumn<bool>("first");
        QTest::newRow("first start, settings panel") << true;
        QTest::newRow("later start, rune card") << false;
    }

    // Construction and load of the main window, without showing it.
    void start()
    {
        QFETCH(bool, first);
        ProgramFixture f;
        QBENCHMARK
        {
            if (first)
                QFile::remove(f.settingsPath());
            f.start();
            f.program.reset();
        }
    }
};

int main(int argc, char* argv[])
{
    // The fixture clears $XDG_CONFIG_HOME/autostart: it must never be the user's own.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = home.filePath(QLatin1String(folder));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        qputenv(folder, QFile::encodeName(path));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    BenchTick bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_tick.moc"
