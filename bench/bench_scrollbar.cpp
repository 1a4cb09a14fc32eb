// The overlay scroll bar: the picture handed to the owner on every repaint,
// a full rebuild, and the processor time of a two-second handle drag that
// runs through the real Qt pointer driver.

#include "platform/drawing/QtPointerDriver.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

namespace {

// The list's bar over 1000 pixels of content in a 234-pixel list.
std::unique_ptr<OverlayScrollBar> ListBar(std::shared_ptr<PointerDriver> driver) {
    auto bar = std::make_unique<OverlayScrollBar>(std::move(driver));
    bar->SetHeight(234);
    bar->SetMaximum(766);
    bar->SetVisible(true);
    bar->GetImage();
    return bar;
}

struct StoredImage {
    QImage image;
};

// What the cached path is measured against: handing out a stored picture.
__attribute__((noinline)) QImage ReturnStored(const StoredImage &stored) {
    return stored.image;
}

void BM_ScrollBar_GetImage_StoredQImageBaseline(benchmark::State &state) {
    StoredImage stored{ListBar(QtPointerDriver::Instance())->GetImage()};
    for ([[maybe_unused]] auto _ : state) {
        QImage image = ReturnStored(stored);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_ScrollBar_GetImage_StoredQImageBaseline);

void BM_ScrollBar_GetImage_Cached(benchmark::State &state) {
    auto bar = ListBar(QtPointerDriver::Instance());
    for ([[maybe_unused]] auto _ : state) {
        QImage image = bar->GetImage();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_ScrollBar_GetImage_Cached);

void BM_ScrollBar_GetImage_FullRebuild(benchmark::State &state) {
    auto bar = ListBar(QtPointerDriver::Instance());
    for ([[maybe_unused]] auto _ : state) {
        bar->SetLockRefresh(true); // a refresh request: all three pictures stale
        QImage image = bar->GetImage();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_ScrollBar_GetImage_FullRebuild)->Unit(benchmark::kMicrosecond);

// The owner: paints the bar over a dark panel, as the list does.
class OwnerWidget : public QWidget {
public:
    OverlayScrollBar *bar = nullptr;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), QColor(30, 30, 30));
        if (bar) {
            const QImage image = bar->GetImage();
            if (!image.isNull())
                p.drawImage(QPoint(int(bar->Left), int(bar->Top)), image);
        }
    }
};

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A two-second press on the handle. The fake pointer posts a mouse move
// every `moveIntervalMs` (0: it holds still) along a slow wave, then
// releases. Reports the process's processor time as a share of one core.
void RunDrag(benchmark::State &state, bool live, int moveIntervalMs) {
    auto driver = std::make_shared<QtPointerDriver>();
    OwnerWidget owner;
    owner.resize(40, 260);
    owner.show();
    QCoreApplication::processEvents();

    auto bar = ListBar(driver);
    bar->Left = 10;
    bar->Top = 10;
    bar->LiveScroll = live;
    owner.bar = bar.get();
    bar->RefreshMe = [&owner](OverlayScrollBar &) { owner.update(); };
    int changes = 0;
    bar->ValueChanged = [&changes](OverlayScrollBar &) { ++changes; };

    double cpuShare = 0;
    int moves = 0;
    for ([[maybe_unused]] auto _ : state) {
        bar->SetValue(0);
        owner.paints = 0;
        changes = 0;
        moves = 0;
        const QPoint start(400, 300);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(18, 16), QPointF(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&owner, &press);

        const auto began = std::chrono::steady_clock::now();
        QTimer feeder;
        feeder.setTimerType(Qt::PreciseTimer);
        QObject::connect(&feeder, &QTimer::timeout, &owner, [&] {
            const double t =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            const QPoint at = start + QPoint(0, int(std::lround(100 * std::sin(t * 3.0))));
            if (t >= 2.0) {
                feeder.stop();
                QCoreApplication::postEvent(&owner, new QMouseEvent(QEvent::MouseButtonRelease,
                                                                    QPointF(18, 16), QPointF(at),
                                                                    Qt::LeftButton, Qt::NoButton,
                                                                    Qt::NoModifier));
                return;
            }
            if (moveIntervalMs > 0) {
                ++moves;
                QCoreApplication::postEvent(
                    &owner, new QMouseEvent(QEvent::MouseMove, QPointF(18, 16), QPointF(at),
                                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
            }
        });
        feeder.start(moveIntervalMs > 0 ? moveIntervalMs : 50);

        const double cpu0 = ProcessCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        bar->SimulateMouseClick(8, 6); // on the 13-pixel handle
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = ProcessCpuSeconds() - cpu0;
        cpuShare = 100.0 * cpu / wall;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_pct_of_core"] = cpuShare;
    state.counters["moves"] = moves;
    state.counters["value_changes"] = changes;
    state.counters["repaints"] = owner.paints;
}

void BM_ScrollBar_DragTwoSeconds_Live(benchmark::State &state) {
    RunDrag(state, true, 8);
}
BENCHMARK(BM_ScrollBar_DragTwoSeconds_Live)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ScrollBar_DragTwoSeconds_NotLive(benchmark::State &state) {
    RunDrag(state, false, 8);
}
BENCHMARK(BM_ScrollBar_DragTwoSeconds_NotLive)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ScrollBar_HoldStillTwoSeconds(benchmark::State &state) {
    RunDrag(state, true, 0);
}
BENCHMARK(BM_ScrollBar_HoldStillTwoSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
