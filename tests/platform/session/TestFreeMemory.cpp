/*
 * Checks that FreeMemory::ReturnToSystem shrinks the process's resident memory after heap blocks
 * are freed. The test fills the heap with small malloc'd blocks, keeps one live block above them,
 * frees the rest, and reads VmRSS from /proc/self/status just before and just after the call. It
 * is skipped off glibc and under AddressSanitizer.
 */
#include "TestFreeMemory.h"

#include "platform/session/FreeMemory.h"

#include <QFile>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line reads like "VmRSS:  12345 kB": dropping the six-character tag, trimming, and
        // taking the first word leaves the kilobytes.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

struct FreeBlock {
    void operator()(char *block) const { std::free(block); }
};
using Block = std::unique_ptr<char, FreeBlock>;

Block Allocate() {
    constexpr std::size_t kBlockBytes = 1000;
    Block block(static_cast<char *>(std::malloc(kBlockBytes)));
    // Writing every byte makes the pages resident, so they count in VmRSS.
    if (block)
        std::memset(block.get(), 1, kBlockBytes);
    return block;
}

} // namespace

void TestFreeMemory::givesBackPagesBetweenLiveBlocks() {
#if !defined(__GLIBC__)
    QSKIP("only glibc's allocator keeps freed pages that a trim gives back");
#endif
    if (kOwnAllocator)
        QSKIP("the sanitizer's allocator is not the one trimmed");

    // 48 MB in small blocks, then one block that stays: once the others are
    // freed they lie below a block in use, where freeing alone never gives
    // pages back.
    constexpr int kBlocks = 48 * 1024;
    std::vector<Block> blocks;
    blocks.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(Allocate());
        QVERIFY(blocks.back());
    }
    const Block fence = Allocate();
    QVERIFY(fence);
    blocks.clear();

    const long held = ResidentKb();
    FreeMemory::ReturnToSystem();
    const long after = ResidentKb();

    // 49152 blocks of 1000 bytes is 48000 kB freed; at least 32768 kB of that must leave the
    // resident set.
    QVERIFY2(held - after > 32L * 1024,
             qPrintable(QStringLiteral("resident %1 kB before, %2 kB after").arg(held).arg(after)));
}
