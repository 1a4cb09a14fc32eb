/*
 * Scripts pointer input for tests. The builders queue Steps, and each Wait pops one and applies
 * its ticks, position, offset and button state, then runs its action. The counters record waits,
 * pop-ups and loops for the test to check.
 */
#include "platform/drawing/ScriptedPointerDriver.h"

void ScriptedPointerDriver::Hold(std::int64_t ticks) {
    for (std::int64_t i = 0; i < ticks; ++i)
        Then(Step{});
}

void ScriptedPointerDriver::MoveTo(QPoint p, std::int64_t ticks) {
    Step step;
    step.ticks = ticks;
    step.position = p;
    Then(std::move(step));
}

void ScriptedPointerDriver::MoveBy(int dx, int dy, std::int64_t ticks) {
    Step step;
    step.ticks = ticks;
    step.offset = QPoint(dx, dy);
    Then(std::move(step));
}

void ScriptedPointerDriver::Release(std::int64_t ticks) {
    Step step;
    step.ticks = ticks;
    step.buttonDown = false;
    Then(std::move(step));
}

QAction *ScriptedPointerDriver::PopUpMenu(QMenu &menu) {
    ++mPopUps;
    // Without a chooser, nullptr stands for a dismissed menu; the pop-up is counted either way.
    return mChoose ? mChoose(menu) : nullptr;
}

void ScriptedPointerDriver::BeginPointerLoop() {
    ++mLoopDepth;
    ++mLoopsRun;
}

void ScriptedPointerDriver::EndPointerLoop() {
    if (mLoopDepth > 0)
        --mLoopDepth;
}

void ScriptedPointerDriver::Wait() {
    ++mWaits;
    // With the script used up, the button is released so a loop polling MouseButtonDown ends; the
    // ticks and position stay as they were.
    if (mSteps.empty()) {
        mButtonDown = false;
        return;
    }
    Step step = std::move(mSteps.front());
    mSteps.pop_front();
    mTicks += step.ticks;
    if (step.position)
        mPosition = *step.position;
    // The offset is added after any absolute position, so a step with both lands at position plus
    // offset.
    mPosition += step.offset;
    if (step.buttonDown)
        mButtonDown = *step.buttonDown;
    // The action runs last, so it sees the state this step set.
    if (step.action)
        step.action();
}
