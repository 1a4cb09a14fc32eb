#pragma once

#include <QByteArray>

// A new empty folder under the temporary folder, removed with everything in
// it when the object goes. Unlike QTemporaryDir it removes entries by their
// raw byte names, so names that are not valid UTF-8 go too.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool IsValid() const { return !mPath.isEmpty(); }
    const QByteArray &Path() const { return mPath; }

    // Removes path and everything below it, by raw byte names.
    static void RemoveAll(const QByteArray &path);

private:
    QByteArray mPath;
};
