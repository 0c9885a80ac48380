#include "Launchers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// The real program from start to exit under valgrind's memcheck: no block of ours definitely
// lost, and no memory error in our code. A frame is ours when its file is one of src/ in
// OMENDAY_SOURCE_DIR or OMENDAY_BINARY_DIR (generated code).
namespace {
bool isOurFrame(const QString& line)
{
    // "by 0x...: function (/path/to/file.cpp:12)". Built through the compiler cache, the path is
    // relative to the folder the object was first compiled in, perhaps another clone's: the part
    // from src/ on says which file it is.
    static const QRegularExpression location(QStringLiteral(R"(\((/[^():]+):\d+\)$)"));
    const QRegularExpressionMatch match = location.match(line);
    if (!match.hasMatch())
        return false;
    const QString path = QDir::cleanPath(match.captured(1));
    const qsizetype at = path.lastIndexOf(QStringLiteral("/src/"));
    if (at < 0)
        return false;
    const QString file = path.mid(at + 1);
    // main() sits at the bottom of every stack, Qt's own leaks included; it says nothing.
    if (file == QLatin1String("src/app/main.cpp"))
        return false;
    return QFileInfo::exists(QStringLiteral(OMENDAY_SOURCE_DIR "/") + file) ||
           QFileInfo::exists(QStringLiteral(OMENDAY_BINARY_DIR "/") + file);
}

// The records of a memcheck log, each its heading and its stack frames.
QList<QStringList> records(const QString& log)
{
    static const QRegularExpression prefix(QStringLiteral("^==\\d+== ?"));
    QList<QStringList> result;
    QStringList current;
    for (QString line : log.split(QLatin1Char('\n'))) {
        line.remove(prefix);
        if (line.trimmed().isEmpty()) {
            if (!current.isEmpty())
                result.append(current);
            current.clear();
        } else {
            current.append(line);
        }
    }
    if (!current.isEmpty())
        result.append(current);
    return result;
}

bool isLeakOrError(const QString& heading)
{
    static const QRegularExpression kinds(QStringLiteral(
        "definitely lost in loss record|^Invalid (read|write|free)|^Mismatched free|"
        "^Conditional jump|^Use of uninitialised|^Syscall param|^Source and destination overlap"));
    return kinds.match(heading).hasMatch();
}

QStringList faultsOfOurs(const QString& log)
{
    QStringList faults;
    for (const QStringList& record : records(log)) {
        if (!isLeakOrError(record.first()))
            continue;
        if (std::any_of(record.cbegin() + 1, record.cend(), isOurFrame))
            faults << record.join(QLatin1Char('\n'));
    }
    return faults;
}
} // namespace

class TestValgrind : public QObject {
    Q_OBJECT

private slots:
    void startToExitLeaksNothingOfOurs()
    {
        ProgramFolders folders;
        QTemporaryDir logs;
        // The first start writes the defaults; the second draws the day's rune.
        for (const char* run : {"first start", "later start"}) {
            const QString logPath = logs.filePath(QString::fromLatin1(run) + ".log");
            ProgramProcess program =
                startOn(folders, "offscreen", {},
                        {"valgrind", "--tool=memcheck", "--leak-check=full", "--num-callers=50",
                         "--fullpath-after=",
                         "--suppressions=" OMENDAY_VALGRIND_SUPPRESSIONS,
                         "--log-file=" + logPath});
            QVERIFY2(program->waitForStarted(), "valgrind (Debian package valgrind) is needed");
            QVERIFY2(waitUntilHoldingTheLock(*program, folders, 180000),
                     qPrintable(program->readAll()));
            sendSignal(*program, SIGTERM);
            QVERIFY2(waitForEnd(*program, 180000), run);
            QCOMPARE(program->exitStatus(), QProcess::NormalExit);
            QVERIFY2(program->exitCode() == 0, qPrintable(program->readAll()));

            QFile file(logPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString log = QString::fromUtf8(file.readAll());
            QVERIFY2(log.contains("HEAP SUMMARY"), qPrintable(log));
            const QStringList faults = faultsOfOurs(log);
            QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(run) + ":\n" +
                                                  faults.join(QStringLiteral("\n\n"))));
        }
    }
};

QTEST_GUILESS_MAIN(TestValgrind)
#include "tst_valgrind.moc"
