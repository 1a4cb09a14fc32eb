#pragma once

#include "platform/desktops/DesktopIcons.h"

#include <QList>
#include <chrono>
#include <optional>

class DesktopProcess;

// A desktop that keeps its icons' places in an INI-style file, one group
// per item: the reading and the line-by-line writing both desktops share.
// A place is kept as the desktop's own "key=value" lines of its keys.
class IniDesktopIcons : public DesktopIcons {
public:
    ~IniDesktopIcons() override;

    Places Read(const QByteArray &folder, const std::vector<QByteArray> &names) const override;
    // Stops the desktop (so that it does not write its file over ours while
    // it goes), waits for it to end, writes the places, and starts it again:
    // it reads its file when it starts. One that does not end within the
    // wait is said in the system log and asked to show its icons again; if
    // it ends after all, one is started unless one runs. Without a process,
    // only writes.
    void PutBack(const QByteArray &folder, const Places &places) override;

    // How long PutBack waits for a stopped desktop to end, and then once
    // more for one that ended later than that; zero for the programs' own.
    static void SetEndWait(std::chrono::milliseconds wait);

    // Only the writing part of PutBack.
    void Write(const QByteArray &folder, const Places &places) const;

    // The file the desktop keeps its places in now; empty when it cannot
    // be told.
    virtual QByteArray PlacesFile() const = 0;

protected:
    // With a process, only the Desktop folder it shows has places here.
    explicit IniDesktopIcons(std::unique_ptr<DesktopProcess> process);

    // The name of the group the desktop keeps for the entry name of folder,
    // or nothing when the desktop can keep no place for such a name.
    virtual std::optional<QByteArray> GroupOf(const QByteArray &folder,
                                              const QByteArray &name) const = 0;
    // A group name as the desktop writes it between brackets, and back.
    virtual QByteArray HeaderNameOf(const QByteArray &group) const = 0;
    virtual QByteArray GroupOfHeader(const QByteArray &headerName) const = 0;
    // The keys that make up a place.
    virtual QList<QByteArray> PlaceKeys() const = 0;
    // Asks the running desktop to stop showing icons; true when it took the
    // request (it ends, or goes on with its desktop off).
    virtual bool Stop(const DesktopProcess &process) const = 0;

    const DesktopProcess *Process() const { return mProcess.get(); }

private:
    // Whether folder is the one the desktop shows (always, without a
    // process): a folder given to hushctl with --desktop is not, and the
    // desktop's places of items of the same name are none of its business.
    bool Shows(const QByteArray &folder) const;

    std::unique_ptr<DesktopProcess> mProcess;
};
