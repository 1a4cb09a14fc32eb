#pragma once

#include "platform/drawing/PointerDriver.h"

#include <QPoint>
#include <cstdint>
#include <functional>

// A pointer driver for the scroll bar's press loops in tests: the button is
// already up when a loop first asks, unless a test holds it for a number of
// polls; a hook runs on the first poll so a test can act while the list is
// blocked inside the bar's press.
class FakePointerDriver : public PointerDriver {
public:
    FakePointerDriver() = default;

    QPoint position;
    int heldPolls = 0;
    bool contextual = false;
    std::function<void()> duringLoop;
    int loops = 0;

    QPoint PointerPosition() override { return position; }
    bool MouseButtonDown() override {
        if (duringLoop) {
            auto hook = std::move(duringLoop);
            duringLoop = nullptr;
            hook();
        }
        if (heldPolls > 0) {
            --heldPolls;
            return true;
        }
        return false;
    }
    std::int64_t Ticks() override { return mTicks++; }
    bool IsContextualClick() override { return contextual; }
    QAction *PopUpMenu(QMenu & /*menu*/) override { return nullptr; }
    void BeginPointerLoop() override { ++loops; }
    void EndPointerLoop() override {}
    void Wait() override {}

private:
    std::int64_t mTicks = 0;
};
