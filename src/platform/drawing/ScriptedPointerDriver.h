#pragma once

#include "platform/drawing/PointerDriver.h"

#include <QPoint>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

// A pointer driver for tests: no real time, no real input. The pointer, the
// button and the tick counter change only when a test sets them or when a
// pointer loop reaches Wait(), which plays the next scripted step. When the
// script runs out, Wait() releases the button so that every loop ends.
class ScriptedPointerDriver final : public PointerDriver {
public:
    struct Step {
        std::int64_t ticks = 1;         // added to the tick counter
        std::optional<QPoint> position; // new pointer position
        QPoint offset;                  // then moved by this much
        std::optional<bool> buttonDown; // new button state
        std::function<void()> action;   // run after the changes above
    };

    ScriptedPointerDriver() = default;

    void SetPosition(QPoint p) { mPosition = p; }
    void SetButtonDown(bool down) { mButtonDown = down; }
    void SetTicks(std::int64_t ticks) { mTicks = ticks; }
    void SetContextualClick(bool contextual) { mContextual = contextual; }
    // Chooses the pop-up menu's answer; without one the menu is dismissed.
    void SetMenuChoice(std::function<QAction *(QMenu &)> choose) { mChoose = std::move(choose); }

    // Script building, one step per Wait(). Hold: `ticks` steps that only let
    // one tick pass each. MoveBy moves from wherever the pointer is when the
    // step plays.
    void Then(Step step) { mSteps.push_back(std::move(step)); }
    void Hold(std::int64_t ticks);
    void MoveTo(QPoint p, std::int64_t ticks = 1);
    void MoveBy(int dx, int dy, std::int64_t ticks = 1);
    void Release(std::int64_t ticks = 1);

    std::size_t StepsLeft() const { return mSteps.size(); }
    int Waits() const { return mWaits; }
    int PopUps() const { return mPopUps; }
    int LoopDepth() const { return mLoopDepth; }
    int LoopsRun() const { return mLoopsRun; }

    QPoint PointerPosition() override { return mPosition; }
    bool MouseButtonDown() override { return mButtonDown; }
    std::int64_t Ticks() override { return mTicks; }
    bool IsContextualClick() override { return mContextual; }
    QAction *PopUpMenu(QMenu &menu) override;
    void BeginPointerLoop() override;
    void EndPointerLoop() override;
    void Wait() override;

private:
    QPoint mPosition;
    bool mButtonDown = false;
    std::int64_t mTicks = 0;
    bool mContextual = false;
    std::function<QAction *(QMenu &)> mChoose;
    std::deque<Step> mSteps;
    int mWaits = 0;
    int mPopUps = 0;
    int mLoopDepth = 0;
    int mLoopsRun = 0;
};
