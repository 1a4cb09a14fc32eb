#include "platform/files/FolderWatcher.h"

#include "platform/files/FolderItem.h"

#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// Events that change which entries there are or what they are called.
constexpr std::uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// Events that may change an entry's display name (the contents of a launcher).
constexpr std::uint32_t kContentEvents = IN_CLOSE_WRITE;
// The folder itself is gone or no longer there: the watch ends.
constexpr std::uint32_t kLostEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;
// A link that leads to the folder was replaced, moved or removed: the path
// may lead elsewhere now.
constexpr std::uint32_t kLinkEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB;

// File systems where inotify sees only what this machine changes: FUSE
// mounts (the kernel hears of no change made beneath them), network file
// systems (changes made on the server or on other clients) and the like.
constexpr std::array<unsigned long, 15> kBlindFileSystems = {
    0x65735546UL, // FUSE
    0x6969UL,     // NFS
    0x517BUL,     // SMB
    0xFF534D42UL, // CIFS
    0xFE534D42UL, // SMB2
    0x01021997UL, // 9p
    0x00C36400UL, // Ceph
    0x5346414FUL, // AFS
    0x6B414653UL, // kAFS
    0x73757245UL, // Coda
    0x564CUL,     // NCP
    0x7461636FUL, // OCFS2
    0x01161970UL, // GFS2
    0x13661366UL, // OrangeFS
    0x0BD00BD0UL, // Lustre
};

// Whether inotify can be trusted to tell every change of the folder at path.
bool SeesEveryChange(const QByteArray &path) {
    struct statfs fs;
    if (::statfs(path.constData(), &fs) != 0)
        return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return std::ranges::none_of(kBlindFileSystems,
                                [type](unsigned long blind) { return type == blind; });
}

} // namespace

struct FolderWatcher::State {
    int fd = -1;
    int watch = -1;
    // A watch of the link the path ends in, when it is one.
    int linkWatch = -1;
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
                if (linkWatch >= 0 && event->wd == linkWatch) {
                    any = true;
                    if (event->mask & IN_IGNORED)
                        linkWatch = -1;
                    continue;
                }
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
    if (path.isEmpty() || path.contains('\0') || !SeesEveryChange(path))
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
    // A Desktop that is a link may be pointed at another folder, which the
    // folder's own watch does not see: the link is watched too.
    struct stat link;
    d->linkWatch = -1;
    if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        d->linkWatch = ::inotify_add_watch(fd, path.constData(), kLinkEvents | IN_DONT_FOLLOW);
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
    d->linkWatch = -1;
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
    return EventsSinceMark() || !d->StillThere();
}

bool FolderWatcher::EventsSinceMark() {
    if (!IsWatching())
        return true;
    d->Drain();
    return !IsWatching() || d->changed;
}
