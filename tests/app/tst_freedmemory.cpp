#include "app/FreedMemory.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <latch>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {
long residentKiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int heapCount()
{
    char* text = nullptr;
    std::size_t size = 0;
    FILE* stream = ::open_memstream(&text, &size);
    ::malloc_info(0, stream);
    std::fclose(stream);
    const int count = QByteArray(text, qsizetype(size)).count("<heap nr=");
    std::free(text);
    return count;
}
} // namespace

// The allocator's settings, seen on this process's own heap. A sanitizer brings an allocator of
// its own, which they do not reach.
class FreedMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator stands in for the C library's");
#endif
    }

    void threadsAddOneHeapToTheMainOne()
    {
        // Any thread may be served from either heap; only their number is the setting's.
        std::latch allocated(3);
        std::latch done(1);
        std::vector<void*> blocks(3);
        std::vector<std::thread> threads;
        for (void*& block : blocks) {
            threads.emplace_back([&block, &allocated, &done] {
                block = std::malloc(4096);
                allocated.count_down();
                done.wait(); // all at once, so none hands its heap on to the next
            });
        }
        allocated.wait();
        const int heaps = heapCount();
        done.count_down();
        for (std::thread& thread : threads)
            thread.join();
        for (void* block : blocks)
            std::free(block);
        QCOMPARE(heaps, 2);
    }

    void freedBlocksGoBackToTheSystem()
    {
        // Freed blocks below one still in use stay with the allocator until handed back.
        constexpr std::size_t blockSize = 8 * 1024;
        std::vector<char*> blocks(4096);
        for (char*& block : blocks) {
            block = static_cast<char*>(std::malloc(blockSize));
            std::memset(block, 1, blockSize);
        }
        // The last one, above the others, keeps them from being handed back when freed.
        char* const kept = blocks.back();
        blocks.pop_back();
        for (char* block : blocks)
            std::free(block);

        const long before = residentKiB();
        returnFreedMemory();
        const long handedBack = before - residentKiB();
        std::free(kept);
        QVERIFY2(handedBack >= 16 * 1024, qPrintable(QString::number(handedBack)));
    }
};

int main(int argc, char* argv[])
{
    limitHeaps(); // before the test's own watchdog thread starts
    QCoreApplication app(argc, argv);
    FreedMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_freedmemory.moc"
