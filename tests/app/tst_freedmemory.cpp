#include "app/FreedMemory.h"

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {
long residentKiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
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
        shareOneHeap(); // before this process starts any thread
    }

    void aThreadAllocatesFromTheSharedHeap()
    {
        // The shared heap grows by moving the program break; a heap of a thread's own is mapped
        // far above it.
        void* block = nullptr;
        std::thread([&block] { block = std::malloc(4096); }).join();
        QVERIFY(block != nullptr);
        const bool belowBreak = static_cast<char*>(block) < static_cast<char*>(::sbrk(0));
        std::free(block);
        QVERIFY(belowBreak);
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

QTEST_GUILESS_MAIN(FreedMemoryTest)
#include "tst_freedmemory.moc"
