#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <memory>

// One action of the program on a key combination that works wherever the
// keyboard focus is. How it is had depends on the session:
// - on X11 the program grabs a key combination on the root window, one the
//   person chose (none until then: a grab would take the keys from every
//   other program);
// - on Wayland the desktop's portal (org.freedesktop.portal.GlobalShortcuts)
//   binds it: the desktop asks the person in a dialog of its own and keeps
//   the binding;
// - elsewhere there is none, and the person binds a command to keys in the
//   desktop's own settings.
class GlobalShortcut : public QObject {
    Q_OBJECT

public:
    enum class Mechanism { KeyGrab, DesktopPortal, None };

    // The shortcut's name for the desktop (letters, digits and "-") and what
    // it does, in the person's language.
    struct Action {
        QString id;
        QString description;
        // The keys the desktop is asked for first, written as the
        // GlobalShortcuts portal reads them ("LOGO+ALT+h"); only the portal
        // uses it.
        QString preferredTrigger;
    };

    // The way this session offers, for action.
    static std::unique_ptr<GlobalShortcut> ForThisSession(const Action &action,
                                                          QObject *parent = nullptr);

    using QObject::QObject;
    ~GlobalShortcut() override = default;

    virtual Mechanism Kind() const = 0;

    // What triggers the action now, as the person reads it ("Ctrl+Alt+H");
    // empty while nothing does.
    virtual QString Trigger() const = 0;

    // Why the session's way does not work after all (a portal that named a
    // backend it cannot reach, say); empty while it works or may yet.
    virtual QString Problem() const { return {}; }

    // KeyGrab: the key combination held (empty while none).
    virtual QKeySequence Keys() const { return {}; }
    // KeyGrab: takes keys instead of the combination held; empty keys let it
    // go. False, with the reason in *why, when the keys cannot be had (another
    // program holds them, no key of the keyboard makes them); the combination
    // held before stays then.
    virtual bool SetKeys(const QKeySequence &keys, QString *why = nullptr);

    // DesktopPortal: connects to the portal and keeps its session for the
    // program's life. With bind, binds the action in it: the desktop asks
    // the person (its own dialog) when it has no binding for the program
    // yet, else takes the one it kept. Without, only learns the binding.
    virtual void Start(bool bind);
    // DesktopPortal: asks the desktop for a binding now, also when it has
    // one (the desktop may let the person change it).
    virtual void Ask();

signals:
    // The keys were pressed.
    void Activated();
    // Trigger() changed.
    void TriggerChanged();
    // Something went wrong: the reason.
    void Failed(const QString &reason);
    // DesktopPortal: the desktop bound the action (Trigger() tells the keys),
    // or the person declined in its dialog.
    void Bound();
    void Declined();
};
