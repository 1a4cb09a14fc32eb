/*
 * Builds the user-facing warnings about hiding: the running desktop shows hidden files, or the
 * Desktop folder lies in a folder synced without hidden files. It also keeps a per-folder "hide
 * anyway" answer. The answers are one string list in the user settings under confirmedKey, each
 * entry a folder's canonical path.
 */
#include "core/HidingWarnings.h"

#include "platform/desktops/DesktopIcons.h"
#include "platform/desktops/SyncedFolders.h"
#include "platform/session/UserSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Settings key whose value is the list of Desktop folders where hiding was confirmed.
const QString confirmedKey = QStringLiteral("Sync/HidingConfirmedIn");

// One Desktop folder has one entry however it is reached.
QString Key(const QByteArray &desktopFolder) {
    const QString path = QFile::decodeName(desktopFolder);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty when the path does not exist, so the decoded path as given is
    // used instead.
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

namespace HidingWarnings {

QString HiddenFilesShown() {
    const std::unique_ptr<DesktopIcons> desktop = DesktopIcons::Running();
    // No recognised running desktop, or one that hides hidden files: no warning.
    if (!desktop || !desktop->ShowsHiddenFiles())
        return {};
    // When the GTK file chooser setting is what turns hidden files on, the message names it and
    // how to switch it off.
    if (desktop->HiddenFilesSwitchedBy() == DesktopIcons::HiddenFilesSwitch::GtkFileChooser)
        return QCoreApplication::translate(
                   "HidingWarnings",
                   "The desktop (%1) shows hidden files, as GTK's setting "
                   "org.gtk.Settings.FileChooser show-hidden says: hiding changes nothing you "
                   "can see. Ctrl+H in a file dialog switches the setting off.")
            .arg(QString::fromUtf8(desktop->Name()));
    return QCoreApplication::translate(
               "HidingWarnings",
               "The desktop (%1) shows hidden files: hiding changes nothing you can see.")
        .arg(QString::fromUtf8(desktop->Name()));
}

QString SyncRisk(const QByteArray &desktopFolder) {
    const std::optional<SyncedFolders::Sync> sync =
        SyncedFolders::WithoutHiddenFiles(desktopFolder);
    // No sync client syncs a folder holding desktopFolder without hidden files: nothing to warn
    // about.
    if (!sync)
        return {};
    return QCoreApplication::translate(
               "HidingWarnings",
               "The Desktop folder \"%1\" is in the %2 folder \"%3\", which is synced "
               "without hidden files: every item hidden there is deleted on the server "
               "and on your other devices until it is shown again.")
        .arg(QFile::decodeName(desktopFolder), sync->client, sync->folder);
}

bool HidingConfirmed(const QByteArray &desktopFolder) {
    return UserSettings::Value(confirmedKey).toStringList().contains(Key(desktopFolder));
}

bool ConfirmHiding(const QByteArray &desktopFolder, QString *why) {
    QStringList folders = UserSettings::Value(confirmedKey).toStringList();
    const QString key = Key(desktopFolder);
    // Already confirmed: true without writing the settings again, so a repeat confirmation adds no
    // duplicate entry.
    if (folders.contains(key))
        return true;
    folders.append(key);
    // The whole list is written back with the new key appended. The result is SetValue's, with its
    // reason in *why.
    return UserSettings::SetValue(confirmedKey, folders, why);
}

} // namespace HidingWarnings
