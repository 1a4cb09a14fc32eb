#pragma once

#include "platform/shortcuts/GlobalShortcut.h"

// A session that offers no global shortcut to a program (a Wayland desktop
// whose portal has no GlobalShortcuts, no display at all): the person binds
// a command to keys in the desktop's own settings.
class NoGlobalShortcut : public GlobalShortcut {
    Q_OBJECT

public:
    using GlobalShortcut::GlobalShortcut;

    Mechanism Kind() const override { return Mechanism::None; }
    QString Trigger() const override { return {}; }
};
