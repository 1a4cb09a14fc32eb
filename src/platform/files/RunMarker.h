#pragma once

#include <QByteArray>
#include <memory>

// A small file in the program's state folder, held locked while some piece
// of work goes on (a "Hide all" that has written its record ahead): another
// program can tell that the work is still under way. The lock goes with the
// process, so a holder that crashed or was killed holds nothing.
class RunMarker {
public:
    ~RunMarker();
    RunMarker(const RunMarker &) = delete;
    RunMarker &operator=(const RunMarker &) = delete;

    // Makes and locks the file name in the folder at stateFolder (which must
    // exist). nullptr when it cannot.
    static std::unique_ptr<RunMarker> Hold(const QByteArray &stateFolder, const QByteArray &name);

    // Whether a live process holds the file name in stateFolder. A file
    // that nobody holds (its holder is gone) is removed.
    static bool IsHeld(const QByteArray &stateFolder, const QByteArray &name);

private:
    RunMarker(int folder, int fd, QByteArray name);

    int mFolder;
    int mFd;
    QByteArray mName;
};
