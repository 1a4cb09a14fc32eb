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

// Its own moc output: kept out of the layer's shared moc object, which
// hushctl links (it has no shortcut, and loads neither QtGui nor XCB).
// NOLINTNEXTLINE(bugprone-suspicious-include): the moc output is meant to be included so.
#include "platform/shortcuts/moc_GlobalShortcut.cpp"
