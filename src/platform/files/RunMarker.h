#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

// A small file in the program's state folder, held locked while some piece
// of work goes on (a "Hide all" that has written its record ahead): another
// program can tell that the work is still under way. The lock goes with the
// process, so a holder that crashed or was killed holds nothing.
//
// The holder notes in the file how far the work got (a count, written in
// place with one plain write, so that it outlives a kill of the process,
// though not a power cut); the file then stays when the work ends without
// being done, for whoever settles what it left.
class RunMarker {
public:
    ~RunMarker();
    RunMarker(const RunMarker &) = delete;
    RunMarker &operator=(const RunMarker &) = delete;

    // The ending of the names of marker files.
    static constexpr char kSuffix[] = ".under-way";

    // Makes and locks the file name in the folder at stateFolder (which must
    // exist). nullptr when it cannot.
    static std::unique_ptr<RunMarker> Hold(const QByteArray &stateFolder, const QByteArray &name);

    // Notes that the work got as far as count, in place of the count noted
    // before. A failure is not reported: the file then tells less.
    void Note(quint64 count);
    // The file stays when the marker goes (unlocked, with the count noted
    // last), rather than being removed as when the work is done.
    void Keep() { mKept = true; }

    // Whether a live process holds the file name in stateFolder.
    static bool IsHeld(const QByteArray &stateFolder, const QByteArray &name);
    // The count noted last in the file name in stateFolder, 0 when none was
    // (or the file does not hold one whole); nothing when there is no such
    // file.
    static std::optional<quint64> NotedCount(const QByteArray &stateFolder, const QByteArray &name);
    // The names of the marker files in stateFolder, held or not.
    static std::vector<QByteArray> List(const QByteArray &stateFolder);
    // Removes the file name from stateFolder unless a live process holds it.
    static void RemoveIfLeft(const QByteArray &stateFolder, const QByteArray &name);

private:
    RunMarker(int folder, int fd, QByteArray name);

    int mFolder;
    int mFd;
    QByteArray mName;
    bool mKept = false;
};
