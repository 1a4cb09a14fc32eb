/*
 * Runs each test class in turn with QTest::qExec on the same command line and adds up their
 * failure counts. Each object is destroyed before the next one starts. The process exits with 1 if
 * any class failed and 0 otherwise.
 */
#include "TestHideRecord.h"
#include "TestHidingWarnings.h"
#include "TestListing.h"
#include "TestNameOrder.h"
#include "TestRecordText.h"
#include "TestVisibility.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int failed = 0;
    {
        TestVisibility test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestListing test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestNameOrder test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestHideRecord test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestRecordText test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestHidingWarnings test;
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
