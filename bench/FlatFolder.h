#pragma once

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

// Where benchmarks make their scratch folders: $HUSHTRAY_BENCH_DIR, else
// /var/tmp (a disk, where /tmp may be a tmpfs).
inline QByteArray BenchBase() {
    QByteArray base = qgetenv("HUSHTRAY_BENCH_DIR");
    if (base.isEmpty())
        base = "/var/tmp";
    return base;
}

// A new, empty folder <BenchBase()>/<prefix>-XXXXXX; empty when it cannot be
// made.
inline QByteArray MakeFlatFolder(const char *prefix) {
    QByteArray pattern = BenchBase() + '/' + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

// Makes the empty file name in folder, which must not have it yet.
inline bool MakeEmptyFile(const QByteArray &folder, const char *name) {
    const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Removes the plain files in a benchmark folder (the scratch Desktops the
// benchmarks fill, the state folder hushctl keeps its record in).
inline void RemoveFolderFiles(const QByteArray &path) {
    if (path.isEmpty())
        return;
    if (DIR *dir = ::opendir(path.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::closedir(dir);
    }
}

// Removes a benchmark folder that holds only plain files, then the folder
// itself.
inline void RemoveFlatFolder(const QByteArray &path) {
    if (path.isEmpty())
        return;
    RemoveFolderFiles(path);
    ::rmdir(path.constData());
}
