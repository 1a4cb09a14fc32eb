/*
 * Shows a warning with one Ok button, titled with the application's display name, and blocks in
 * exec() until the user dismisses it. When a test handler is set, it receives the text instead and
 * no box opens.
 */
#include "platform/session/MessageBox.h"

#include "platform/windowing/WindowPlacement.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace MessageBox {

namespace {
// A function-local static, so the handler exists on first use and stays empty until a test sets
// one.
std::function<void(const QString &)> &testHandler() {
    static std::function<void(const QString &)> handler;
    return handler;
}
} // namespace

void Show(const QString &text, QWidget *parent) {
    if (testHandler()) {
        testHandler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    // Opened from the floating panel: in front of it, beside its list.
    WindowPlacement::KeepBeside(&box, parent != nullptr ? parent->window() : nullptr);
    box.exec();
}

void SetHandlerForTesting(std::function<void(const QString &)> handler) {
    testHandler() = std::move(handler);
}

} // namespace MessageBox
