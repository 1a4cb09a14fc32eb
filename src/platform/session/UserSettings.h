#pragma once

#include <QString>
#include <QVariant>

// The user's own choices for Hushtray, kept in one small INI file in the
// user's configuration folder: $XDG_CONFIG_HOME/hushtray/hushtray.conf
// (~/.config/hushtray/hushtray.conf by default). The tray program and
// hushctl read and write the same file; every value is read afresh, so a
// change made by the other program counts at once.
namespace UserSettings {

// Where the file is, or would be.
QString FilePath();

// The value of key ("Group/Name"), or fallback when the file has none or
// cannot be read.
QVariant Value(const QString &key, const QVariant &fallback = {});

// Sets key to value and writes the file at once. False, with the reason in
// *why, when it cannot be written; the file then keeps what it held.
bool SetValue(const QString &key, const QVariant &value, QString *why = nullptr);

} // namespace UserSettings
