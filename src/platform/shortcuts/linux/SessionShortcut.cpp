// Which way this session offers a global shortcut.
#include "platform/shortcuts/GlobalShortcut.h"
#include "platform/shortcuts/NoGlobalShortcut.h"
#include "platform/shortcuts/linux/PortalShortcut.h"
#include "platform/shortcuts/linux/X11KeyGrab.h"

#include <QDBusConnection>
#include <QGuiApplication>

std::unique_ptr<GlobalShortcut> GlobalShortcut::ForThisSession(const Action &action,
                                                               QObject *parent) {
    // On X11 any client may grab keys on the root window, whatever the
    // desktop; elsewhere only the desktop hands keys out, through its portal.
    if (auto *x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        if (x11->connection())
            return std::make_unique<X11KeyGrab>(x11->connection(), parent);
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (PortalShortcut::Available(bus))
        return std::make_unique<PortalShortcut>(bus, action, parent);
    return std::make_unique<NoGlobalShortcut>(parent);
}

// The moc output of NoGlobalShortcut, whose class is all in its header: kept
// out of the layer's shared moc object, which hushctl links.
// NOLINTNEXTLINE(bugprone-suspicious-include): the moc output is meant to be included so.
#include "platform/shortcuts/moc_NoGlobalShortcut.cpp"
