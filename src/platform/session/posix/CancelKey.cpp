#include "platform/session/CancelKey.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace CancelKey {

namespace {
constexpr qint64 kPollIntervalMs = 30;
// The X keycode of Escape on every keyboard map in use (evdev and the older
// xfree86 map agree on 9).
constexpr int kEscapeKeycode = 9;

bool queryEscape() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t *connection = x11->connection();
    xcb_query_keymap_reply_t *keymap =
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (!keymap)
        return false;
    const bool down = (keymap->keys[kEscapeKeycode / 8] >> (kEscapeKeycode % 8)) & 1;
    free(keymap);
    return down;
}
} // namespace

bool IsPressed() {
    static QElapsedTimer sinceLastQuery;
    static bool lastAnswer = false;
    if (sinceLastQuery.isValid() && sinceLastQuery.elapsed() < kPollIntervalMs)
        return lastAnswer;
    sinceLastQuery.start();
    lastAnswer = queryEscape();
    return lastAnswer;
}

} // namespace CancelKey
