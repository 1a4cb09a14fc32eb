/*
 * Tells whether translucent windows are blended: always on Wayland, on X11 only when some client
 * owns screen 0's compositing manager selection, and never on other platforms. The X11 check makes
 * two blocking round trips on Qt's XCB connection and frees each reply once its value is copied.
 */
#include "platform/windowing/Compositor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace Compositor {

namespace {
bool x11CompositorRunning() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t *connection = x11->connection();
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const QByteArray name = "_NET_WM_CM_S0";
    // With only_if_exists set to 1 the atom is not created; a name no client has interned comes
    // back as XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner)
        return false;
    const bool running = owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return running;
}
} // namespace

bool IsActive() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true; // every Wayland compositor composites
    if (platform == QLatin1String("xcb"))
        return x11CompositorRunning();
    return false;
}

} // namespace Compositor
