#pragma once

#include "platform/shortcuts/GlobalShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

// The shortcut on X11: a passive grab of one key with its modifiers on every
// root window, through Qt's own XCB connection, so that the X server sends
// the key press to this program wherever the focus is. The grab is made for
// each state of Caps Lock and Num Lock too, else the keys would do nothing
// while either is on.
class X11KeyGrab : public GlobalShortcut, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // connection: Qt's XCB connection.
    explicit X11KeyGrab(xcb_connection_t *connection, QObject *parent = nullptr);
    ~X11KeyGrab() override;

    Mechanism Kind() const override { return Mechanism::KeyGrab; }
    QString Trigger() const override;
    QKeySequence Keys() const override { return mKeys; }
    bool SetKeys(const QKeySequence &keys, QString *why = nullptr) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab {
        std::uint8_t keycode = 0;
        std::uint16_t modifiers = 0;
    };

    // The keycode and X modifiers of keys; false when no key of the keyboard
    // makes them.
    bool Resolve(const QKeySequence &keys, Grab *grab) const;
    // Grabs on every root window in every lock state; false when another
    // client holds any of them (then none of them is held).
    bool TakeGrab(const Grab &grab);
    void ReleaseGrab(const Grab &grab);

    xcb_connection_t *mConnection;
    QKeySequence mKeys;
    Grab mGrab;
    bool mHeld = false;
    // A held key repeats: presses closer than this to the last one are the
    // same press.
    QElapsedTimer mSinceLastPress;
};
