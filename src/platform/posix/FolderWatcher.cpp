#include "platform/FolderWatcher.h"

#include "platform/FolderItem.h"

#include <QSocketNotifier>
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Events that change which entries there are or what they are called.
constexpr std::uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// Events that may change an entry's display name (the contents of a launcher).
constexpr std::uint32_t kContentEvents = IN_CLOSE_WRITE;
// The folder itself is gone or no longer there: the watch ends.
constexpr std::uint32_t kLostEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

} // namespace

struct FolderWatcher::State {
    int fd = -1;
    int watch = -1;
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
    bool changed = true;
    std::unique_ptr<QSocketNotifier> notifier;

    // Reads every event queued so far; true when one of them is a change.
    bool Drain() {
        if (fd < 0)
            return false;
        bool any = false;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0) {
                if (got < 0 && errno == EINTR)
                    continue;
                break;
            }
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                // A lost queue, a lost folder and any entry added, removed or
                // renamed are changes; so is a rewritten file whose contents
                // give the name the list shows (a launcher).
                if (event->mask & kLostEvents)
                    watch = -1;
                if ((event->mask & (IN_Q_OVERFLOW | kLostEvents | kEntryEvents)) ||
                    ((event->mask & kContentEvents) && event->len > 0 &&
                     FolderItem::NameShownFromContents(QByteArray(event->name))))
                    any = true;
            }
        }
        if (any)
            changed = true;
        return any;
    }

    // The path still leads to the folder that is watched.
    bool StillThere() const {
        struct stat st;
        return ::stat(path.constData(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
    }
};

FolderWatcher::FolderWatcher() : d(std::make_unique<State>()) {}

FolderWatcher::~FolderWatcher() {
    Stop();
}

bool FolderWatcher::Watch(const QByteArray &path) {
    if (IsWatching() && path == d->path && d->StillThere())
        return true;
    Stop();
    if (path.isEmpty() || path.contains('\0'))
        return false;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return false;
    const int watch = ::inotify_add_watch(fd, path.constData(),
                                          kEntryEvents | kContentEvents | IN_DELETE_SELF |
                                              IN_MOVE_SELF | IN_ONLYDIR);
    struct stat st;
    if (watch < 0 || ::stat(path.constData(), &st) != 0) {
        ::close(fd);
        return false;
    }
    d->fd = fd;
    d->watch = watch;
    d->path = path;
    d->device = st.st_dev;
    d->inode = st.st_ino;
    d->changed = true;
    d->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(d->notifier.get(), &QSocketNotifier::activated, d->notifier.get(), [this] {
        if (d->Drain() && Changed)
            Changed();
    });
    return true;
}

void FolderWatcher::Stop() {
    d->notifier.reset();
    if (d->fd >= 0)
        ::close(d->fd);
    d->fd = -1;
    d->watch = -1;
    d->path.clear();
    d->changed = true;
}

bool FolderWatcher::IsWatching() const {
    return d->fd >= 0 && d->watch >= 0;
}

QByteArray FolderWatcher::Path() const {
    return d->path;
}

void FolderWatcher::Mark() {
    // What is queued happened before this moment, so a listing that starts
    // now shows it.
    d->Drain();
    d->changed = false;
}

bool FolderWatcher::ChangedSinceMark() {
    if (!IsWatching())
        return true;
    d->Drain();
    if (!IsWatching() || d->changed)
        return true;
    return !d->StillThere();
}
