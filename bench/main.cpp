#include "platform/session/FreeMemory.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Widgets and pictures need an application object; benchmarks render
// offscreen unless a display is asked for explicitly.
int main(int argc, char **argv) {
    // The allocator is set up as the tray program sets it up.
    FreeMemory::ReturnLargeBlocksAtOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
