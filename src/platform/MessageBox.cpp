/*
 * Shows a text in a modal warning box titled with the application name, or passes it to the
 * handler a test has set.
 */
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace MessageBox {

namespace {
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
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

void SetHandlerForTesting(std::function<void(const QString &)> handler) {
    // An empty function switches back to the box.
    testHandler() = std::move(handler);
}

} // namespace MessageBox
