#pragma once

#include <QByteArray>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

// Removes a benchmark folder that holds only plain files (the scratch
// Desktops the benchmarks fill), then the folder itself.
inline void RemoveFlatFolder(const QByteArray &path) {
    if (path.isEmpty())
        return;
    if (DIR *dir = ::opendir(path.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::closedir(dir);
    }
    ::rmdir(path.constData());
}
