#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <map>

// Helpers for tests that work on real folders, by raw byte names.
namespace TestFiles {

// Creates a file (with content), a folder, or a symbolic link in folder.
// Return false when the system refused.
bool Touch(const QByteArray &folder, const QByteArray &name, const QByteArray &content = {});
bool MakeFolder(const QByteArray &folder, const QByteArray &name);
bool MakeLink(const QByteArray &folder, const QByteArray &name, const QByteArray &target);

// The entries of folder in the order the file system returns them, without
// "." and "..".
QList<QByteArray> Entries(const QByteArray &folder);

// Each entry of folder with its kind, inode, and content or link target, so
// that two snapshots are equal exactly when nothing in the folder changed.
std::map<QByteArray, QByteArray> Snapshot(const QByteArray &folder);

// A description of one entry as in Snapshot, or empty when there is none.
QByteArray Describe(const QByteArray &folder, const QByteArray &name);

// A name of length bytes made of 'n' characters, ending in tail.
QByteArray LongName(int length, const QByteArray &tail = {});

// Runs work in a child process in which folder is mounted read-only (a
// private mount namespace with a read-only bind mount, as root; elsewhere the
// folder's write permission is taken away for the time of the call). Returns
// work's result (0-63), or -1 when no read-only folder can be made here, with
// why saying why.
int RunWithFolderReadOnly(const QByteArray &folder, const std::function<int()> &work, QString *why);

} // namespace TestFiles
