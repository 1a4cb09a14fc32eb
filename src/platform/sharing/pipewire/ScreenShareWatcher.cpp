#include "platform/sharing/ScreenShareWatcher.h"

#include "platform/files/FileNameText.h"
#include "platform/sharing/ScreenCastConsumers.h"
#include "platform/sharing/ScreenCastNodes.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <pipewire/impl-module.h>
#include <pipewire/pipewire.h>
#include <set>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// After the socket appears, PipeWire binds it a moment before it listens:
// a refused connection is tried again this often, this many times.
constexpr int kRetryMs = 100;
constexpr int kRetries = 30;

// Once per process: PipeWire's own set-up, and its log kept to errors (its
// warnings about real-time scheduling and an empty configuration mean
// nothing to someone using Hushtray). PIPEWIRE_DEBUG still has the last word.
void InitPipeWire() {
    static std::once_flag once;
    std::call_once(once, [] {
        pw_init(nullptr, nullptr);
        if (qEnvironmentVariableIsEmpty("PIPEWIRE_DEBUG"))
            pw_log_set_level(SPA_LOG_LEVEL_ERROR);
    });
}

// Where PipeWire's client library looks for the daemon's socket: the
// folder from PIPEWIRE_RUNTIME_DIR, else XDG_RUNTIME_DIR, and the name from
// PIPEWIRE_REMOTE, else "pipewire-0" (an absolute name is the whole path).
struct SocketPlace {
    QByteArray folder;
    QByteArray name;
    QByteArray Path() const { return folder + '/' + name; }
};

std::optional<SocketPlace> PipeWireSocket() {
    QByteArray remote = qgetenv("PIPEWIRE_REMOTE");
    if (remote.isEmpty())
        remote = "pipewire-0";
    if (remote.startsWith('/')) {
        const qsizetype slash = remote.lastIndexOf('/');
        return SocketPlace{slash == 0 ? QByteArray("/") : remote.left(slash),
                           remote.mid(slash + 1)};
    }
    QByteArray folder = qgetenv("PIPEWIRE_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return std::nullopt;
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return SocketPlace{folder, remote};
}

// A notifier may be dropped from within its own signal: it is switched off
// at once and deleted once the event loop is back (or with its parent).
void Drop(QSocketNotifier *&notifier) {
    if (notifier == nullptr)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

QString Shown(const QByteArray &path) {
    return FileNameText::Decode(path);
}

QString NoRuntimeFolder() {
    return QCoreApplication::translate("ScreenShareWatcher",
                                       "PipeWire cannot be reached: XDG_RUNTIME_DIR is not set.");
}

// Why a connection to the socket failed with error.
QString Refusal(const SocketPlace &place, int error) {
    const QString path = Shown(place.Path());
    if (error == ENOENT)
        return QCoreApplication::translate("ScreenShareWatcher",
                                           "PipeWire is not running (there is no socket \"%1\").")
            .arg(path);
    if (error == ECONNREFUSED)
        return QCoreApplication::translate("ScreenShareWatcher",
                                           "PipeWire is not running (nothing answers at \"%1\").")
            .arg(path);
    return QCoreApplication::translate("ScreenShareWatcher",
                                       "PipeWire cannot be reached at \"%1\" (%2).")
        .arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// 0 when something listens at the socket, else the error of connect().
int TryConnect(const SocketPlace &place) {
    const QByteArray path = place.Path();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
    const int result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

struct ScreenShareWatcher::State {
    explicit State(ScreenShareWatcher *owner) : q(owner) {}

    // One bound video producer node: PipeWire announces a node with a few
    // of its properties; the rest (media.name among them) come with its
    // info, and so do its state changes.
    struct Node {
        State *state = nullptr;
        std::uint32_t id = 0;
        pw_proxy *proxy = nullptr;
        spa_hook listener{};
        // Whether its properties match a screen cast rule.
        bool isScreenCast = false;
        ScreenCastConsumers consumers;
    };

    ScreenShareWatcher *q;
    bool started = false;
    QString unavailable = QCoreApplication::translate("ScreenShareWatcher", "Not watching yet.");

    // While connected.
    pw_loop *loop = nullptr;
    pw_context *context = nullptr;
    pw_core *core = nullptr;
    pw_registry *registry = nullptr;
    spa_hook coreListener{};
    spa_hook registryListener{};
    QSocketNotifier *loopNotifier = nullptr;
    std::map<std::uint32_t, std::unique_ptr<Node>> nodes;
    // The links out of those nodes: link id to its output node's id.
    std::map<std::uint32_t, std::uint32_t> links;
    std::set<std::uint32_t> shares;
    bool lost = false;

    // While waiting for PipeWire's socket.
    int inotifyFd = -1;
    QByteArray watchedFolder;
    QByteArray watchedName;
    QSocketNotifier *inotifyNotifier = nullptr;
    QTimer retry;
    int retriesLeft = 0;

    bool IsWatching() const { return core != nullptr; }

    // Connects when PipeWire answers, else waits for its socket. The watch
    // on the socket's folder is set before the connection is tried, so that
    // a socket made in between is not missed.
    void Connect() {
        const std::optional<SocketPlace> place = PipeWireSocket();
        if (!place) {
            unavailable = NoRuntimeFolder();
            return;
        }
        WatchFolder(*place);
        const int refused = TryConnect(*place);
        if (refused != 0) {
            unavailable = Refusal(*place, refused);
            return;
        }
        QString why;
        if (!Open(&why)) {
            unavailable = why;
            return;
        }
        StopWatchingFolder();
        retry.stop();
        unavailable.clear();
    }

    // PipeWire's side of the connection: a loop run from the Qt event loop,
    // a context with no configuration file to read (only the native
    // protocol is loaded), the core and its registry.
    bool Open(QString *why) {
        InitPipeWire();
        loop = pw_loop_new(nullptr);
        if (loop == nullptr) {
            *why = QCoreApplication::translate("ScreenShareWatcher",
                                               "PipeWire's event loop cannot be made.");
            return false;
        }
        context = pw_context_new(loop, pw_properties_new(PW_KEY_CONFIG_NAME, "null", nullptr), 0);
        if (context != nullptr &&
            pw_context_load_module(context, "libpipewire-module-protocol-native", nullptr,
                                   nullptr) == nullptr) {
            *why = QCoreApplication::translate(
                "ScreenShareWatcher", "PipeWire's client modules are missing (Debian package "
                                      "libpipewire-0.3-modules).");
            Close();
            return false;
        }
        if (context == nullptr) {
            *why = QCoreApplication::translate("ScreenShareWatcher",
                                               "PipeWire's client library cannot be set up.");
            Close();
            return false;
        }
        core = pw_context_connect(context, nullptr, 0);
        if (core == nullptr) {
            const int error = errno;
            const std::optional<SocketPlace> place = PipeWireSocket();
            *why = place ? Refusal(*place, error) : NoRuntimeFolder();
            Close();
            return false;
        }
        static const pw_core_events coreEvents = [] {
            pw_core_events events{};
            events.version = PW_VERSION_CORE_EVENTS;
            events.error = &State::OnCoreError;
            return events;
        }();
        pw_core_add_listener(core, &coreListener, &coreEvents, this);
        registry = pw_core_get_registry(core, PW_VERSION_REGISTRY, 0);
        static const pw_registry_events registryEvents = [] {
            pw_registry_events events{};
            events.version = PW_VERSION_REGISTRY_EVENTS;
            events.global = &State::OnGlobal;
            events.global_remove = &State::OnGlobalRemove;
            return events;
        }();
        pw_registry_add_listener(registry, &registryListener, &registryEvents, this);
        lost = false;
        loopNotifier = new QSocketNotifier(pw_loop_get_fd(loop), QSocketNotifier::Read, q);
        // The requests above are sent once the loop runs: its descriptor is
        // readable already.
        QObject::connect(loopNotifier, &QSocketNotifier::activated, q, [this] { Dispatch(); });
        return true;
    }

    // Everything of PipeWire goes; shares end with it.
    void Close() {
        Drop(loopNotifier);
        for (auto &[id, node] : nodes) {
            spa_hook_remove(&node->listener);
            pw_proxy_destroy(node->proxy);
        }
        nodes.clear();
        links.clear();
        shares.clear();
        if (registry != nullptr) {
            spa_hook_remove(&registryListener);
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a registry is a proxy
            pw_proxy_destroy(reinterpret_cast<pw_proxy *>(registry));
            registry = nullptr;
        }
        if (core != nullptr) {
            spa_hook_remove(&coreListener);
            pw_core_disconnect(core);
            core = nullptr;
        }
        if (context != nullptr) {
            pw_context_destroy(context);
            context = nullptr;
        }
        if (loop != nullptr) {
            pw_loop_destroy(loop);
            loop = nullptr;
        }
    }

    // Runs what is due on PipeWire's loop, then tells what changed: after
    // the loop, so that whoever listens may do anything, even a long Hide all.
    void Dispatch() {
        const bool wasSharing = !shares.empty();
        pw_loop_enter(loop);
        pw_loop_iterate(loop, 0);
        pw_loop_leave(loop);
        if (lost) {
            Close();
            // It may be back already (a restart): the socket is looked at
            // anew. Else it may still be going away, with its socket half
            // there: what a connection says now is no reason to give.
            Connect();
            if (!IsWatching() && PipeWireSocket())
                unavailable = QCoreApplication::translate(
                    "ScreenShareWatcher", "PipeWire went away; watching resumes when it is "
                                          "back.");
        }
        Announce(wasSharing, true);
    }

    // Emits what differs from before; the object may be gone afterwards.
    void Announce(bool wasSharing, bool wasWatching) {
        const bool sharing = !shares.empty();
        const bool watching = IsWatching();
        const QPointer<ScreenShareWatcher> alive(q);
        if (wasWatching != watching)
            emit q->WatchingChanged(watching);
        if (alive && wasSharing != sharing)
            emit q->SharingChanged(sharing);
    }

    // Waiting: the socket's folder is watched for the socket to be made.
    void WatchFolder(const SocketPlace &place) {
        if (inotifyFd >= 0 && watchedFolder == place.folder && watchedName == place.name)
            return;
        StopWatchingFolder();
        watchedFolder = place.folder;
        watchedName = place.name;
        inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotifyFd < 0)
            return;
        if (::inotify_add_watch(inotifyFd, place.folder.constData(),
                                IN_CREATE | IN_MOVED_TO | IN_ATTRIB) < 0) {
            ::close(inotifyFd);
            inotifyFd = -1;
            return;
        }
        inotifyNotifier = new QSocketNotifier(inotifyFd, QSocketNotifier::Read, q);
        QObject::connect(inotifyNotifier, &QSocketNotifier::activated, q, [this] {
            if (SocketEventIn(watchedName)) {
                retriesLeft = kRetries;
                TryAgain();
            }
        });
    }

    void StopWatchingFolder() {
        Drop(inotifyNotifier);
        if (inotifyFd >= 0) {
            ::close(inotifyFd);
            inotifyFd = -1;
        }
    }

    // Reads the queued events; true when one names the socket (or events
    // were lost).
    bool SocketEventIn(const QByteArray &name) const {
        bool seen = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(inotifyFd, buffer, sizeof buffer);
            if (got <= 0) {
                if (got < 0 && errno == EINTR)
                    continue;
                break;
            }
            for (ssize_t at = 0; at < got;) {
                // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): inotify's records
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if ((event->mask & IN_Q_OVERFLOW) ||
                    (event->len > 0 && name == QByteArray(event->name)))
                    seen = true;
            }
        }
        return seen;
    }

    void TryAgain() {
        const bool wasSharing = !shares.empty();
        Connect();
        if (IsWatching()) {
            Announce(wasSharing, false);
            return;
        }
        if (retriesLeft-- > 0)
            retry.start(kRetryMs);
    }

    static void OnCoreError(void *data, std::uint32_t id, int, int, const char *) {
        // Only an error of the core itself ends the connection (PipeWire
        // went away); one about a node that vanished before it was bound
        // does not.
        if (id == PW_ID_CORE)
            static_cast<State *>(data)->lost = true;
    }

    // A node is a share while it matches a rule and a consumer watches it,
    // or none has yet (ScreenCastConsumers).
    void Judge(const Node &node) {
        if (node.isScreenCast && node.consumers.IsShareLive())
            shares.insert(node.id);
        else
            shares.erase(node.id);
    }

    // A link from a followed node: one consumer more for it. Its global
    // carries both ends' node ids.
    void OnLink(std::uint32_t id, const spa_dict *props) {
        const char *output = spa_dict_lookup(props, PW_KEY_LINK_OUTPUT_NODE);
        if (output == nullptr)
            return;
        std::uint32_t nodeId = 0;
        const char *end = output + std::strlen(output);
        const auto [at, error] = std::from_chars(output, end, nodeId);
        if (error != std::errc() || at != end)
            return;
        const auto found = nodes.find(nodeId);
        if (found == nodes.end())
            return;
        links[id] = nodeId;
        found->second->consumers.AddLink();
        Judge(*found->second);
    }

    static void OnGlobal(void *data, std::uint32_t id, std::uint32_t, const char *type,
                         std::uint32_t, const spa_dict *props) {
        auto *state = static_cast<State *>(data);
        if (props == nullptr)
            return;
        if (std::strcmp(type, PW_TYPE_INTERFACE_Link) == 0) {
            state->OnLink(id, props);
            return;
        }
        if (std::strcmp(type, PW_TYPE_INTERFACE_Node) != 0)
            return;
        const auto lookup = [props](const char *key) { return spa_dict_lookup(props, key); };
        if (!ScreenCastNodes::IsVideoProducer(lookup))
            return;
        auto *proxy = static_cast<pw_proxy *>(
            pw_registry_bind(state->registry, id, PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, 0));
        if (proxy == nullptr)
            return;
        auto node = std::make_unique<Node>();
        node->state = state;
        node->id = id;
        node->proxy = proxy;
        static const pw_node_events nodeEvents = [] {
            pw_node_events events{};
            events.version = PW_VERSION_NODE_EVENTS;
            events.info = &State::OnNodeInfo;
            return events;
        }();
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a bound node is a proxy
        pw_node_add_listener(reinterpret_cast<pw_node *>(proxy), &node->listener, &nodeEvents,
                             node.get());
        state->nodes[id] = std::move(node);
    }

    static void OnNodeInfo(void *data, const pw_node_info *info) {
        auto *node = static_cast<Node *>(data);
        if (info == nullptr)
            return;
        if ((info->change_mask & PW_NODE_CHANGE_MASK_PROPS) != 0 && info->props != nullptr) {
            const spa_dict *props = info->props;
            const auto lookup = [props](const char *key) { return spa_dict_lookup(props, key); };
            node->isScreenCast = ScreenCastNodes::MatchingRule(lookup) != nullptr;
        }
        if ((info->change_mask & PW_NODE_CHANGE_MASK_STATE) != 0)
            node->consumers.SetState(info->state == PW_NODE_STATE_RUNNING
                                         ? ScreenCastConsumers::NodeState::Running
                                         : ScreenCastConsumers::NodeState::NotRunning);
        node->state->Judge(*node);
    }

    static void OnGlobalRemove(void *data, std::uint32_t id) {
        auto *state = static_cast<State *>(data);
        const auto link = state->links.find(id);
        if (link != state->links.end()) {
            const auto node = state->nodes.find(link->second);
            state->links.erase(link);
            if (node != state->nodes.end()) {
                node->second->consumers.RemoveLink();
                state->Judge(*node->second);
            }
            return;
        }
        state->shares.erase(id);
        const auto found = state->nodes.find(id);
        if (found == state->nodes.end())
            return;
        std::erase_if(state->links, [id](const auto &entry) { return entry.second == id; });
        spa_hook_remove(&found->second->listener);
        pw_proxy_destroy(found->second->proxy);
        state->nodes.erase(found);
    }
};

ScreenShareWatcher::ScreenShareWatcher(QObject *parent)
    : QObject(parent), d(std::make_unique<State>(this)) {
    d->retry.setSingleShot(true);
    connect(&d->retry, &QTimer::timeout, this, [this] { d->TryAgain(); });
}

ScreenShareWatcher::~ScreenShareWatcher() {
    d->StopWatchingFolder();
    d->Close();
}

void ScreenShareWatcher::Start() {
    if (d->started)
        return;
    d->started = true;
    d->Connect();
    if (d->IsWatching())
        emit WatchingChanged(true);
}

bool ScreenShareWatcher::IsWatching() const {
    return d->IsWatching();
}

QString ScreenShareWatcher::Unavailable() const {
    return d->unavailable;
}

bool ScreenShareWatcher::IsSharing() const {
    return !d->shares.empty();
}

QString ScreenShareWatcher::Probe() {
    const std::optional<SocketPlace> place = PipeWireSocket();
    if (!place)
        return NoRuntimeFolder();
    const int refused = TryConnect(*place);
    return refused == 0 ? QString() : Refusal(*place, refused);
}

// Its own moc output, as for every QObject class of this layer: in the layer's
// shared moc object it would tie hushctl, which watches sharing, to the
// shortcut classes and through them to QtGui and XCB.
// NOLINTNEXTLINE(bugprone-suspicious-include): the moc output is meant to be included so.
#include "platform/sharing/moc_ScreenShareWatcher.cpp"
