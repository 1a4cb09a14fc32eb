/*
 * Runs both icon-place test classes in one process with the same arguments, and exits 1 if either
 * one reported a failure.
 */
#include "TestIconPlaces.h"
#include "TestPlasmaPlaces.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int failed = 0;
    {
        TestIconPlaces test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestPlasmaPlaces test;
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
