#pragma once

#include <QByteArray>
#include <QString>

// The name a launcher (a ".desktop" file) shows on the desktop: the Name entry
// of its [Desktop Entry] group, localised for the user's language.
namespace DesktopEntryName {

// The Name entry of contents for locale (a value such as "de_DE.UTF-8@euro";
// empty or "C" for none), matched as desktop entries are: for lang_COUNTRY@MOD
// the keys Name[lang_COUNTRY@MOD], Name[lang_COUNTRY], Name[lang@MOD],
// Name[lang], Name, in that order. An empty result means the file has no usable
// Name entry.
QString FromContents(const QByteArray &contents, const QByteArray &locale);

// The locale used for message texts: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG.
QByteArray MessagesLocale();

} // namespace DesktopEntryName
