/*
 * Checks LocalZone against a zone file of its own in a temporary folder. After refreshIfChanged,
 * local time must follow that file as it is swapped for another zone, and a TZ the user set must
 * stay as it is and win. offsetHours reads the local offset through Qt, and placeZone swaps the
 * file in place.
 */
#include "app/LocalZone.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {
// A winter instant: no daylight saving in either zone.
int offsetHours()
{
    // offsetFromUtc counts seconds: 3600 in Berlin gives 1, and -18000 in New York gives -5.
    return QDateTime::fromSecsSinceEpoch(1797120000, Qt::LocalTime).offsetFromUtc() / 3600;
}

bool placeZone(const QString& zoneName, const QString& target)
{
    // Replaced by a rename, as a change of the system's zone replaces its link.
    const QString beside = target + QStringLiteral(".new");
    // Clears a leftover from an earlier run, since QFile::copy does not overwrite an existing
    // file.
    QFile::remove(beside);
    return QFile::copy(QStringLiteral("/usr/share/zoneinfo/") + zoneName, beside) &&
           std::rename(QFile::encodeName(beside).constData(),
                       QFile::encodeName(target).constData()) == 0;
}
} // namespace

class LocalZoneTest : public QObject {
    Q_OBJECT

private slots:
    // TZ overrides the zone file, so each test starts and ends without it, and the TZ set by one
    // test cannot reach the next.
    void init() { ::unsetenv("TZ"); }
    void cleanup() { ::unsetenv("TZ"); }

    void followsAReplacedZoneFile()
    {
        QTemporaryDir dir;
        const QString zoneFile = dir.filePath(QStringLiteral("localtime"));
        QVERIFY(placeZone(QStringLiteral("Europe/Berlin"), zoneFile));
        LocalZone zone(zoneFile);
        zone.refreshIfChanged();
        QCOMPARE(offsetHours(), 1);

        for (const auto& [name, hours] : {std::pair{"Asia/Tokyo", 9}, {"America/New_York", -5}}) {
            QVERIFY(placeZone(QLatin1String(name), zoneFile));
            // QTRY_COMPARE repeats the comma expression, refresh first and then the offset, until
            // it matches or times out, so a change that is noticed late still passes.
            QTRY_COMPARE((zone.refreshIfChanged(), offsetHours()), hours);
        }
    }

    void leavesTheUsersTzAlone()
    {
        ::setenv("TZ", "JST-9", 1);
        QTemporaryDir dir;
        const QString zoneFile = dir.filePath(QStringLiteral("localtime"));
        QVERIFY(placeZone(QStringLiteral("Europe/Berlin"), zoneFile));
        LocalZone zone(zoneFile);
        zone.refreshIfChanged();
        QCOMPARE(qgetenv("TZ"), QByteArray("JST-9"));
        QCOMPARE(offsetHours(), 9);
    }
};

QTEST_GUILESS_MAIN(LocalZoneTest)
#include "tst_localzone.moc"
