#pragma once

#include <QByteArray>
#include <QCoreApplication>

// hushctl watch-sharing: in the foreground, hides the Desktop while the
// screen is shared and brings it back afterwards, as the tray program does
// with "Hide while sharing the screen" on. One line per event on standard
// output; it runs until it is ended (Ctrl+C, a signal).
class WatchSharing {
    Q_DECLARE_TR_FUNCTIONS(WatchSharing)

public:
    // Watches for the Desktop folder desktop (raw bytes). Returns only when
    // it cannot start: 1 when PipeWire cannot be watched (the reason on
    // standard error), 2 when the Desktop folder cannot be used.
    static int Run(const QByteArray &desktop);
};
