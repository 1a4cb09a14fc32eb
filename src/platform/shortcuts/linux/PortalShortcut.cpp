#include "platform/shortcuts/linux/PortalShortcut.h"

#include "platform/shortcuts/linux/PortalRequest.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <algorithm>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// A portal that does not answer at once is not counted on.
constexpr int kProbeTimeoutMs = 3000;
// Opening a session asks the person nothing: a portal that takes longer has
// no working backend.
constexpr int kSessionWaitMs = 10000;

QList<PortalShortcut::Entry> EntriesOf(const QVariant &value) {
    QList<PortalShortcut::Entry> entries;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> entries;
    return entries;
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut::Entry &entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut::Entry &entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

bool PortalShortcut::Available(const QDBusConnection &bus) {
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, kProbeTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

PortalShortcut::PortalShortcut(QDBusConnection bus, Action action, QObject *parent)
    : GlobalShortcut(parent), mBus(std::move(bus)), mAction(std::move(action)) {
    qDBusRegisterMetaType<Entry>();
    qDBusRegisterMetaType<QList<Entry>>();
    // The signals' arguments are read from the message: Qt 6.4's QtDBus
    // refuses to connect slots typed for these signals (Activated's was
    // (QDBusObjectPath, QString, qulonglong, QVariantMap)).
    mSessionWait.setSingleShot(true);
    mSessionWait.setInterval(kSessionWaitMs);
    connect(&mSessionWait, &QTimer::timeout, this, [this] {
        mStarted = false;
        SetProblem(QCoreApplication::translate(
            "GlobalShortcut", "The desktop's portal did not open a shortcut session in time."));
    });
    mBus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                 SLOT(OnActivated(QDBusMessage)));
    mBus.connect(kService, kPath, kInterface, QStringLiteral("ShortcutsChanged"), this,
                 SLOT(OnShortcutsChanged(QDBusMessage)));
}

PortalShortcut::~PortalShortcut() {
    // The portal would end the session with the connection anyway; closing
    // it says so at once.
    if (!mSession.isEmpty()) {
        mBus.call(QDBusMessage::createMethodCall(kService, mSession,
                                                 QStringLiteral("org.freedesktop.portal.Session"),
                                                 QStringLiteral("Close")),
                  QDBus::NoBlock);
    }
}

void PortalShortcut::Start(bool bind) {
    if (mStarted)
        return;
    mStarted = true;
    mBindAtStart = bind;
    // A portal that names a backend it cannot reach (one installed for
    // another desktop) never answers.
    mSessionWait.start();
    QVariantMap options;
    options.insert(QStringLiteral("session_handle_token"), PortalRequest::NewToken());
    Request(QStringLiteral("CreateSession"), {}, options,
            [this](uint response, const QVariantMap &results) {
                mSessionWait.stop();
                mSession = results.value(QStringLiteral("session_handle")).toString();
                if (response != 0 || mSession.isEmpty()) {
                    mSession.clear();
                    mStarted = false;
                    SetProblem(QCoreApplication::translate(
                        "GlobalShortcut", "The desktop did not open a shortcut session."));
                    return;
                }
                mProblem.clear();
                // The desktop keeps a binding per program and asks the person
                // only for one it does not know yet; a session has the
                // action only once it was bound in it.
                if (mBindAtStart || mAskPending)
                    Bind();
                else
                    List();
            });
}

void PortalShortcut::SetProblem(const QString &why) {
    mProblem = why;
    emit Failed(why);
}

void PortalShortcut::Ask() {
    if (mSession.isEmpty()) {
        // The session comes first; the question follows it.
        mAskPending = true;
        Start(false);
        return;
    }
    Bind();
}

void PortalShortcut::List() {
    Request(QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(mSession))}, {},
            [this](uint response, const QVariantMap &results) {
                if (response == 0)
                    TakeTrigger(EntriesOf(results.value(QStringLiteral("shortcuts"))));
            });
}

void PortalShortcut::Bind() {
    mAskPending = false;
    Entry entry;
    entry.id = mAction.id;
    entry.properties.insert(QStringLiteral("description"), mAction.description);
    if (!mAction.preferredTrigger.isEmpty())
        entry.properties.insert(QStringLiteral("preferred_trigger"), mAction.preferredTrigger);
    const QList<Entry> shortcuts{entry};
    Request(
        QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(mSession)), QVariant::fromValue(shortcuts), QString()},
        {}, [this](uint response, const QVariantMap &results) {
            if (response == 0) {
                const QList<Entry> bound = EntriesOf(results.value(QStringLiteral("shortcuts")));
                const bool ours =
                    std::any_of(bound.begin(), bound.end(),
                                [this](const Entry &listed) { return listed.id == mAction.id; });
                if (!ours) {
                    // Plasma 5.27's portal answers yes and binds nothing (it
                    // takes shortcuts only when the session is made, which
                    // xdg-desktop-portal 1.16 does not pass on).
                    SetProblem(QCoreApplication::translate(
                        "GlobalShortcut", "The desktop did not bind the shortcut."));
                    return;
                }
                mProblem.clear();
                TakeTrigger(bound);
                emit Bound();
            } else if (response == 1) {
                emit Declined();
            } else {
                emit Failed(QCoreApplication::translate("GlobalShortcut",
                                                        "The desktop did not bind the shortcut."));
            }
        });
}

void PortalShortcut::Request(const QString &method, QList<QVariant> args, QVariantMap options,
                             const std::function<void(uint, const QVariantMap &)> &answer) {
    const QString token = PortalRequest::NewToken();
    options.insert(QStringLiteral("handle_token"), token);
    auto *request = new PortalRequest(mBus, token, answer, this);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    args.append(options);
    call.setArguments(args);
    auto *watcher = new QDBusPendingCallWatcher(mBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, request, method](QDBusPendingCallWatcher *finished) {
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                finished->deleteLater();
                if (reply.isError()) {
                    request->deleteLater();
                    //: %1 is the portal's method, %2 the error the portal gave.
                    const QString why = QCoreApplication::translate(
                                            "GlobalShortcut", "The desktop's portal refused %1: %2")
                                            .arg(method, reply.error().message());
                    if (mSession.isEmpty()) {
                        mSessionWait.stop();
                        mStarted = false;
                        SetProblem(why);
                    } else {
                        emit Failed(why);
                    }
                    return;
                }
                request->Follow(reply.value().path());
            });
}

void PortalShortcut::TakeTrigger(const QList<Entry> &shortcuts) {
    for (const Entry &entry : shortcuts) {
        if (entry.id != mAction.id)
            continue;
        const QString trigger =
            entry.properties.value(QStringLiteral("trigger_description")).toString();
        if (trigger != mTrigger) {
            mTrigger = trigger;
            emit TriggerChanged();
        }
        return;
    }
}

void PortalShortcut::OnActivated(const QDBusMessage &message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2)
        return;
    if (args.at(0).value<QDBusObjectPath>().path() == mSession && !mSession.isEmpty() &&
        args.at(1).toString() == mAction.id)
        emit Activated();
}

void PortalShortcut::OnShortcutsChanged(const QDBusMessage &message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2 || args.at(0).value<QDBusObjectPath>().path() != mSession)
        return;
    TakeTrigger(EntriesOf(args.at(1)));
}

// Its own moc output: kept out of the layer's shared moc object, which
// hushctl links (it has no shortcut, and loads neither QtGui nor XCB).
// NOLINTNEXTLINE(bugprone-suspicious-include): the moc output is meant to be included so.
#include "moc_PortalShortcut.cpp"
