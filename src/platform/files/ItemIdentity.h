#pragma once

#include <QtGlobal>
#include <optional>

// When a file system entry was made, as the file system tells it.
struct BirthTime {
    qint64 seconds = 0;
    quint32 nanoseconds = 0;

    bool operator==(const BirthTime &other) const = default;
};

// What tells a file system entry from another one given its name later: the
// numbers of its file system (device) and of its inode, and, where the file
// system tells them, its birth time or its inode's generation. A rename
// keeps all of them; a new entry that the file system puts on a freed inode
// number has another birth time and another generation.
struct ItemIdentity {
    // 0 when the file system numbers its entries anew as it likes (FUSE,
    // FAT, exFAT, overlay): the entry can then be known by its name only,
    // and nothing else here is set.
    quint64 inode = 0;
    quint64 device = 0;
    std::optional<BirthTime> born;
    // Only looked for where the birth time is not told.
    std::optional<quint64> generation;

    bool operator==(const ItemIdentity &other) const = default;
};
