#include "platform/shortcuts/GlobalShortcut.h"

#include <QCoreApplication>

bool GlobalShortcut::SetKeys(const QKeySequence & /*keys*/, QString *why) {
    if (why)
        *why = QCoreApplication::translate("GlobalShortcut",
                                           "This session has no key grab for the program.");
    return false;
}

void GlobalShortcut::Start(bool /*bind*/) {}

void GlobalShortcut::Ask() {}
