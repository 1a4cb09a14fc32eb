#pragma once

#include "platform/shortcuts/GlobalShortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>
#include <QTimer>
#include <QVariantMap>

// The shortcut through the desktop's portal (org.freedesktop.portal.
// GlobalShortcuts): one session for the program's life, the action bound in
// it, and the portal's Activated signal. The desktop keeps the binding and
// shows the person its own dialog to choose the keys.
class PortalShortcut : public GlobalShortcut {
    Q_OBJECT

public:
    // One shortcut as the portal speaks of it: (sa{sv}).
    struct Entry {
        QString id;
        QVariantMap properties;
    };

    // Whether the session bus has a portal with GlobalShortcuts: a desktop
    // portal answers for its version only when it has a backend for it.
    static bool Available(const QDBusConnection &bus);

    PortalShortcut(QDBusConnection bus, Action action, QObject *parent = nullptr);
    ~PortalShortcut() override;

    Mechanism Kind() const override { return Mechanism::DesktopPortal; }
    QString Trigger() const override { return mTrigger; }
    QString Problem() const override { return mProblem; }
    void Start(bool bind) override;
    void Ask() override;

private slots:
    // Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
    void OnActivated(const QDBusMessage &message);
    // ShortcutsChanged(o session_handle, a(sa{sv}) shortcuts)
    void OnShortcutsChanged(const QDBusMessage &message);

private:
    // Calls method of the portal with args, options last (its handle_token
    // added); answer gets the request's Response.
    void Request(const QString &method, QList<QVariant> args, QVariantMap options,
                 const std::function<void(uint, const QVariantMap &)> &answer);
    // Asks for the bindings the session has, without a question to the person.
    void List();
    void Bind();
    // The session cannot be had: why, said once.
    void SetProblem(const QString &why);
    // Takes the action's trigger from a list of shortcuts the portal gave.
    void TakeTrigger(const QList<Entry> &shortcuts);

    QDBusConnection mBus;
    Action mAction;
    QString mSession;
    QString mTrigger;
    QString mProblem;
    QTimer mSessionWait;
    bool mStarted = false;
    bool mBindAtStart = false;
    bool mAskPending = false;
};

Q_DECLARE_METATYPE(PortalShortcut::Entry)

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut::Entry &entry);
const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut::Entry &entry);
