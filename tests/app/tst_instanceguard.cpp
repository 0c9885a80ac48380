#include "platform/InstanceGuard.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

class TestInstanceGuard : public QObject {
    Q_OBJECT

private slots:
    // Copies that start while others end, over and over: at no moment do two hold the lock,
    // including a copy that opened the file just before its holder removed it. A flock belongs
    // to each open file, so threads that open it on their own stand for processes.
    void copiesStartingAsOthersEndNeverHoldItTogether()
    {
        QTemporaryDir dir;
        constexpr int Copies = 4;
        constexpr int Turns = 2000;   // starts that take the lock, all copies together
        constexpr int Tries = 300000; // each copy's bound, should no start ever take it
        std::atomic<int> holding = 0;
        std::atomic<int> together = 0;
        std::atomic<int> turns = 0;
        std::vector<std::thread> copies;
        for (int copy = 0; copy < Copies; ++copy) {
            copies.emplace_back([&] {
                for (int start = 0; start < Tries && turns < Turns; ++start) {
                    InstanceGuard guard(dir.path(), QStringLiteral("ZellFreeOmenday"));
                    if (guard.tryAcquire() != InstanceGuard::Outcome::Acquired)
                        continue;
                    ++turns;
                    if (++holding > 1)
                        ++together;
                    std::this_thread::yield();
                    --holding;
                }
            });
        }
        for (std::thread& copy : copies)
            copy.join();
        QVERIFY(turns >= Turns);
        QCOMPARE(together.load(), 0);
        QVERIFY(!QFile::exists(dir.filePath("ZellFreeOmenday.lock")));
    }
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instanceguard.moc"
