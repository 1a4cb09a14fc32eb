#pragma once

#include <QByteArray>
#include <QString>

// Two situations in which hiding does not do what the person expects, said
// before they matter: the desktop shows hidden files (hiding changes nothing
// that can be seen), and the Desktop lies in a folder that a sync client
// syncs without hidden files (a hidden item is deleted on the server and on
// the person's other devices).
namespace HidingWarnings {

// One line saying that the running desktop shows hidden files, else empty.
QString HiddenFilesShown();

// When desktopFolder lies in a folder that a sync client syncs without
// hidden files, what hiding there does, in a sentence or two; else empty.
QString SyncRisk(const QByteArray &desktopFolder);

// Whether the person said, once, to hide in desktopFolder all the same
// (kept in the user settings).
bool HidingConfirmed(const QByteArray &desktopFolder);
// Keeps that answer. False, with the reason in *why, when it cannot be kept.
bool ConfirmHiding(const QByteArray &desktopFolder, QString *why = nullptr);

} // namespace HidingWarnings
