#include "TestFolderItem.h"
#include "TestFolderWatcher.h"
#include "TestFreeMemory.h"
#include "TestHideRecord.h"
#include "TestHidingWarnings.h"
#include "TestIconPlaces.h"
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
        TestFolderItem test;
        failed += QTest::qExec(&test, argc, argv);
    }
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
        TestFolderWatcher test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestFreeMemory test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestIconPlaces test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestHidingWarnings test;
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
