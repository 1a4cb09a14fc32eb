// The item list's paint: a full paint of the panel's list (291 x 234, 20
// rows, scroll bar shown), a repaint after a pointer move or a cursor key,
// and as the yardstick the blit of the same finished picture.

#include "ui/list/ItemList.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The panel's list with 20 rows, the pointer inside (scroll bar shown) and
// row 1 under the pointer.
std::unique_ptr<ItemList> PanelList() {
    auto list = std::make_unique<ItemList>();
    list->resize(291, 234);
    list->rowAlternated = true;
    list->rowDivisor = true;
    list->rowColor = Colour(255, 255, 255);
    list->rowColorAlternated = Colour(162, 227, 180);
    list->rowColorSelected = Colour(179, 233, 255);
    list->rowColorDivisor = Colour(192, 192, 192);
    for (int i = 0; i < 20; ++i)
        list->AddRow(QStringLiteral("Desktop item number %1.pdf").arg(i), i % 3 != 0, i % 4 == 0,
                     nullptr);
    return list;
}

QImage Surface(const ItemList &list, qreal dpr) {
    QImage image(qRound(list.width() * dpr), qRound(list.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

void PaintInto(ItemList &list, QImage &surface) {
    QPainter painter(&surface);
    list.Paint(painter);
}

void MovePointer(ItemList &list, QPointF pos) {
    QMouseEvent event(QEvent::MouseMove, pos, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &event);
}

// Shows the scroll bar as the pointer's entry does, after a first paint
// has measured the rows.
void EnterList(ItemList &list, QImage &surface) {
    PaintInto(list, surface);
    QEnterEvent enter(QPointF(100, 40), QPointF(100, 40), QPointF(100, 40));
    QCoreApplication::sendEvent(&list, &enter);
    MovePointer(list, QPointF(100, 40));
    surface.fill(Qt::transparent);
    PaintInto(list, surface);
}

// A full paint with nothing reused: the row pictures are dropped before
// every paint by switching the hover tint between two colours.
void BM_ListFullPaintCold(benchmark::State &state) {
    const auto dpr = static_cast<qreal>(state.range(0));
    auto list = PanelList();
    QImage surface = Surface(*list, dpr);
    EnterList(*list, surface);
    bool flip = false;
    for ([[maybe_unused]] auto _ : state) {
        list->rowColorSelected = flip ? Colour(179, 233, 255) : Colour(180, 233, 255);
        flip = !flip;
        PaintInto(*list, surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_ListFullPaintCold)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same with names too long for their rows: each row picture made anew
// shortens its name in the middle.
void BM_ListFullPaintColdLongNames(benchmark::State &state) {
    const auto dpr = static_cast<qreal>(state.range(0));
    auto list = PanelList();
    for (ItemRow &row : list->rows)
        row.Text = QStringLiteral("A rather long name of a Desktop item that does not fit, %1.pdf")
                       .arg(&row - list->rows.data());
    QImage surface = Surface(*list, dpr);
    EnterList(*list, surface);
    bool flip = false;
    for ([[maybe_unused]] auto _ : state) {
        list->rowColorSelected = flip ? Colour(179, 233, 255) : Colour(180, 233, 255);
        flip = !flip;
        PaintInto(*list, surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_ListFullPaintColdLongNames)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A full paint of an unchanged list, as after an expose.
void BM_ListFullPaint(benchmark::State &state) {
    const auto dpr = static_cast<qreal>(state.range(0));
    auto list = PanelList();
    QImage surface = Surface(*list, dpr);
    EnterList(*list, surface);
    for ([[maybe_unused]] auto _ : state) {
        PaintInto(*list, surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_ListFullPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The pointer moves from one row to the next and the list repaints: two
// rows change their look, the others are reused.
void BM_ListRepaintAfterMove(benchmark::State &state) {
    const auto dpr = static_cast<qreal>(state.range(0));
    auto list = PanelList();
    QImage surface = Surface(*list, dpr);
    EnterList(*list, surface);
    bool flip = false;
    for ([[maybe_unused]] auto _ : state) {
        MovePointer(*list, QPointF(100, flip ? 40 : 72));
        flip = !flip;
        PaintInto(*list, surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_ListRepaintAfterMove)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The worst move: onto a row never hovered before, off a row never shown
// unhovered before (both rows drawn anew, the other six reused).
void BM_ListRepaintAfterMoveToNewRow(benchmark::State &state) {
    const auto dpr = static_cast<qreal>(state.range(0));
    auto list = PanelList();
    QImage surface = Surface(*list, dpr);
    EnterList(*list, surface);
    bool flip = false;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        // A new tint drops every row picture; one paint then draws the page
        // with row 1 hovered.
        list->rowColorSelected = flip ? Colour(179, 233, 255) : Colour(180, 233, 255);
        flip = !flip;
        MovePointer(*list, QPointF(100, 40));
        PaintInto(*list, surface);
        state.ResumeTiming();
        MovePointer(*list, QPointF(100, 72));
        PaintInto(*list, surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_ListRepaintAfterMoveToNewRow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A key moving the keyboard cursor one row, in a list that has the focus:
// the two rows whose cursor look changed are taken from the row pictures
// kept for earlier moves, like the pointer's hover.
void BM_ListRepaintAfterCursorKey(benchmark::State &state) {
    const auto dpr = static_cast<qreal>(state.range(0));
    auto list = PanelList();
    list->show();
    list->activateWindow();
    const QDeadlineTimer deadline(5000);
    while (QApplication::activeWindow() != list.get() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    list->setFocus(Qt::TabFocusReason);
    if (!list->hasFocus()) {
        state.SkipWithError("the list did not get the focus");
        return;
    }
    QImage surface = Surface(*list, dpr);
    EnterList(*list, surface);
    bool down = true;
    for ([[maybe_unused]] auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(list.get(), &key);
        down = !down;
        PaintInto(*list, surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_ListRepaintAfterCursorKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The yardstick: blitting the finished picture of the same list.
void BM_ListBlitFinishedImage(benchmark::State &state) {
    const auto dpr = static_cast<qreal>(state.range(0));
    auto list = PanelList();
    QImage finished = Surface(*list, dpr);
    EnterList(*list, finished);
    QImage surface = Surface(*list, dpr);
    for ([[maybe_unused]] auto _ : state) {
        QPainter painter(&surface);
        painter.drawImage(QPointF(0, 0), finished);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_ListBlitFinishedImage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
