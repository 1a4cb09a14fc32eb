/*
 * Checks that FreeMemory::ReturnToSystem hands freed heap pages back to the system, measured
 * through the process's resident size. The test is skipped off glibc and under AddressSanitizer.
 */
#include "TestFreeMemory.h"

#include "platform/FreeMemory.h"

#include <QFile>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Parses a line such as "VmRSS:   51234 kB" to 51234, and gives -1 when the file or line is
// missing.
long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
// True under AddressSanitizer, detected by GCC's macro or by Clang's __has_feature.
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
    // 48 × 1024 blocks of 1000 bytes come to about 47 MiB; memset touches every page so that it
    // counts as resident.
    constexpr std::size_t kBlockBytes = 1000;
    std::vector<char *> blocks(kBlocks);
    for (char *&block : blocks) {
        block = static_cast<char *>(std::malloc(kBlockBytes));
        QVERIFY(block);
        std::memset(block, 1, kBlockBytes);
    }
    char *fence = static_cast<char *>(std::malloc(kBlockBytes));
    QVERIFY(fence);
    std::memset(fence, 1, kBlockBytes);
    for (char *block : blocks)
        std::free(block);

    // fence is freed only after the second reading, so the trim runs while the freed pages still
    // lie below a live block.
    const long held = ResidentKb();
    FreeMemory::ReturnToSystem();
    const long after = ResidentKb();
    std::free(fence);

    // Requires a drop of more than 32 × 1024 kB, about two thirds of what was freed.
    QVERIFY2(held - after > 32 * 1024,
             qPrintable(QStringLiteral("resident %1 kB before, %2 kB after").arg(held).arg(after)));
}
