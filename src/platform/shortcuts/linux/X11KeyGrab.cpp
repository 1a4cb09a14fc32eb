#include "platform/shortcuts/linux/X11KeyGrab.h"

#include <QCoreApplication>
#include <array>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr int kRepeatMs = 400;

// The lock states a grab is made for: none, Caps Lock, Num Lock (Mod2 on
// every common keyboard map), both.
constexpr std::array<std::uint16_t, 4> kLockStates = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                      XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

constexpr std::uint16_t kModifiersThatCount =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};

// The X keysym of a Qt key without modifiers; 0 when there is none.
std::uint32_t KeysymOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::uint32_t('a' + (key - Qt::Key_A)); // the unshifted letter
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + std::uint32_t(key - Qt::Key_F1);
    if (key >= 0x20 && key <= 0x7e)
        return std::uint32_t(key); // Latin-1 keysyms are the characters
    switch (key) {
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Tab:
        return 0xff09;
    case Qt::Key_Backspace:
        return 0xff08;
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Enter:
        return 0xff8d;
    case Qt::Key_Insert:
        return 0xff63;
    case Qt::Key_Delete:
        return 0xffff;
    case Qt::Key_Pause:
        return 0xff13;
    case Qt::Key_Print:
        return 0xff61;
    case Qt::Key_Home:
        return 0xff50;
    case Qt::Key_End:
        return 0xff57;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_PageUp:
        return 0xff55;
    case Qt::Key_PageDown:
        return 0xff56;
    default:
        return 0;
    }
}

// Keys that stand alone as a shortcut: no program types with them.
bool IsFreeStandingKey(int key) {
    return (key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Pause ||
           key == Qt::Key_Print;
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

} // namespace

X11KeyGrab::X11KeyGrab(xcb_connection_t *connection, QObject *parent)
    : GlobalShortcut(parent), mConnection(connection) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyGrab::~X11KeyGrab() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (mHeld) {
        ReleaseGrab(mGrab);
        xcb_flush(mConnection);
    }
}

QString X11KeyGrab::Trigger() const {
    return mHeld ? mKeys.toString(QKeySequence::NativeText) : QString();
}

bool X11KeyGrab::SetKeys(const QKeySequence &keys, QString *why) {
    if (keys.isEmpty()) {
        if (mHeld)
            ReleaseGrab(mGrab);
        xcb_flush(mConnection);
        mHeld = false;
        mKeys = QKeySequence();
        emit TriggerChanged();
        return true;
    }
    const QString named = keys.toString(QKeySequence::NativeText);
    Grab grab;
    if (!Resolve(keys, &grab)) {
        if (why)
            //: %1 is a key combination such as Ctrl+Alt+H.
            *why = QCoreApplication::translate(
                       "GlobalShortcut",
                       "%1 cannot be used as a shortcut: it needs Ctrl, Alt or Super and "
                       "one other key that this keyboard has.")
                       .arg(named);
        return false;
    }
    if (mHeld && grab.keycode == mGrab.keycode && grab.modifiers == mGrab.modifiers) {
        mKeys = keys;
        return true;
    }
    if (!TakeGrab(grab)) {
        if (why)
            //: %1 is a key combination such as Ctrl+Alt+H.
            *why = QCoreApplication::translate("GlobalShortcut",
                                               "Another program already uses %1 as a shortcut.")
                       .arg(named);
        return false;
    }
    if (mHeld)
        ReleaseGrab(mGrab);
    xcb_flush(mConnection);
    mGrab = grab;
    mKeys = keys;
    mHeld = true;
    emit TriggerChanged();
    return true;
}

bool X11KeyGrab::Resolve(const QKeySequence &keys, Grab *grab) const {
    // One combination: the first of a sequence.
    if (keys.count() < 1)
        return false;
    const QKeyCombination combination = keys[0];
    const int key = int(combination.key());
    if (IsModifierKey(key))
        return false;
    // A letter or Escape alone would be taken from every program the person
    // types in.
    const Qt::KeyboardModifiers held = combination.keyboardModifiers() &
                                       (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::NoModifier && !IsFreeStandingKey(key))
        return false;
    const std::uint32_t keysym = KeysymOf(key);
    if (keysym == 0)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(mConnection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeDeleter> mapping(
        xcb_get_keyboard_mapping_reply(
            mConnection,
            xcb_get_keyboard_mapping(mConnection, xcb_keycode_t(first), std::uint8_t(count)),
            nullptr));
    if (!mapping)
        return false;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    // The key that gives the keysym unshifted is the key the person means;
    // only where none does, one that gives it in another column.
    int found = -1;
    for (int column = 0; column < perCode && found < 0; ++column) {
        for (int code = 0; code < count; ++code) {
            if (syms[code * perCode + column] == keysym) {
                found = first + code;
                break;
            }
        }
    }
    if (found < 0)
        return false;
    std::uint16_t modifiers = 0;
    const Qt::KeyboardModifiers qtModifiers = combination.keyboardModifiers();
    if (qtModifiers & Qt::ShiftModifier)
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (qtModifiers & Qt::ControlModifier)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (qtModifiers & Qt::AltModifier)
        modifiers |= XCB_MOD_MASK_1;
    if (qtModifiers & Qt::MetaModifier)
        modifiers |= XCB_MOD_MASK_4;
    grab->keycode = std::uint8_t(found);
    grab->modifiers = modifiers;
    return true;
}

bool X11KeyGrab::TakeGrab(const Grab &grab) {
    std::vector<xcb_window_t> roots;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mConnection)); it.rem;
         xcb_screen_next(&it))
        roots.push_back(it.data->root);
    std::vector<std::pair<xcb_window_t, std::uint16_t>> taken;
    bool refused = false;
    for (xcb_window_t root : roots) {
        for (std::uint16_t lock : kLockStates) {
            const xcb_void_cookie_t cookie =
                xcb_grab_key_checked(mConnection, 1, root, grab.modifiers | lock, grab.keycode,
                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            // BadAccess: another client grabbed the same key and modifiers.
            std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(
                xcb_request_check(mConnection, cookie));
            if (error) {
                refused = true;
                break;
            }
            taken.emplace_back(root, grab.modifiers | lock);
        }
        if (refused)
            break;
    }
    if (!refused)
        return true;
    for (const auto &[root, modifiers] : taken)
        xcb_ungrab_key(mConnection, grab.keycode, root, modifiers);
    xcb_flush(mConnection);
    return false;
}

void X11KeyGrab::ReleaseGrab(const Grab &grab) {
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mConnection)); it.rem;
         xcb_screen_next(&it)) {
        for (std::uint16_t lock : kLockStates)
            xcb_ungrab_key(mConnection, grab.keycode, it.data->root, grab.modifiers | lock);
    }
}

bool X11KeyGrab::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (!mHeld || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *press = static_cast<const xcb_key_press_event_t *>(message);
    if (press->detail != mGrab.keycode || (press->state & kModifiersThatCount) != mGrab.modifiers)
        return false;
    // Every repeat of a held key starts the wait anew: holding the keys acts
    // once.
    const bool repeat = mSinceLastPress.isValid() && mSinceLastPress.elapsed() < kRepeatMs;
    mSinceLastPress.start();
    if (!repeat)
        emit Activated();
    return true;
}

// Its own moc output: kept out of the layer's shared moc object, which
// hushctl links (it has no shortcut, and loads neither QtGui nor XCB).
// NOLINTNEXTLINE(bugprone-suspicious-include): the moc output is meant to be included so.
#include "moc_X11KeyGrab.cpp"
