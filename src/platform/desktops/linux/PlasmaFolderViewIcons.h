#pragma once

#include "platform/desktops/DesktopIcons.h"

#include <QString>
#include <optional>

class DesktopProcess;

// The desktop of KDE Plasma: plasmashell's Folder View containment
// (plugin org.kde.plasma.folder), one per screen and activity.
//
// Each containment keeps its icons' places in the "positions" setting of
// its [Containments][<id>][General] group in
// <config>/plasma-org.kde.plasma.desktop-appletsrc (see PlasmaPositions),
// and "sortMode" -1 once icons were dragged (the places count only then).
// It shows the folder of its "url" setting, "desktop:/" (the Desktop
// folder) when unset, and hidden files when "showHiddenFiles" is true.
// It drops an item's place when the item disappears, and gives an item that
// comes back the first free cell.
//
// The running shell is asked through its scripting interface on the
// session bus (org.kde.PlasmaShell.evaluateScript): it gives the live
// settings, and a containment's reloadConfig() after writeConfig() moves
// the icons at once. When the shell does not answer there, its file is
// read, and the places are put back by stopping it, writing the file and
// starting it again.
class PlasmaFolderViewIcons : public DesktopIcons {
public:
    // The shell with its configuration in configHome showing desktopFolder
    // for "desktop:/"; process may be null (then only the file is read and
    // written, nothing is asked, stopped or started).
    PlasmaFolderViewIcons(QByteArray configHome, QByteArray desktopFolder,
                          std::unique_ptr<DesktopProcess> process);
    ~PlasmaFolderViewIcons() override;

    // The running plasmashell of this user and display, or nullptr.
    static std::unique_ptr<PlasmaFolderViewIcons> Running();

    QByteArray Name() const override { return "plasmashell"; }
    bool ShowsHiddenFiles() const override;
    Places Read(const QByteArray &folder, const std::vector<QByteArray> &names) const override;
    void PutBack(const QByteArray &folder, const Places &places) override;

    QByteArray AppletsFile() const;

    // How long PutBack waits for the shell to list the items just shown
    // before it writes their places (it would give them free cells after).
    static constexpr int kListingWaitMs = 3000;

private:
    struct Containment {
        QString id;
        QString url;
        QString sortMode;
        QString showHiddenFiles;
        QString positions;
    };
    // The Folder View containments, from the shell when it answers, else
    // from its file; nothing from the shell when it does not answer.
    std::optional<std::vector<Containment>> FromShell() const;
    std::vector<Containment> FromFile() const;
    std::vector<Containment> Containments() const;
    // The path Folder View's URLs of folder's items start with ("/" for
    // "desktop:/"), when the containment shows folder.
    std::optional<QString> FolderPathIn(const Containment &containment,
                                        const QByteArray &folder) const;
    // Runs a script in the shell; its printed text, or nothing when the
    // shell did not answer.
    std::optional<QString> Evaluate(const QString &script) const;
    void PutBackByRestart(const std::map<QString, std::pair<QString, bool>> &settings);

    QByteArray mConfigHome;
    QByteArray mDesktopFolder;
    std::unique_ptr<DesktopProcess> mProcess;
};
