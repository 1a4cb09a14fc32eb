/*
 * Runs the free-memory test under a QCoreApplication and exits 1 if any check fails.
 */
#include "TestFreeMemory.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int failed = 0;
    {
        TestFreeMemory test;
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
