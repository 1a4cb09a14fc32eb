#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The text of plasmashell's plasma-org.kde.plasma.desktop-appletsrc, a
// KConfig file, as its lines: values read and a few of them changed, every
// other byte left as it was.
//
// KConfig names a group inside a group with each name in brackets on one
// header line ("[Containments][1][General]"); a line "key=value" belongs to
// the header above it (a key may carry KConfig's options, "key[$i]=").
// Values are written with KConfig's escapes: "\\" for a backslash, "\n",
// "\t", "\r", "\s" for a space at either end, "\xHH" for other control
// bytes; "\," and "\;" stay as they are, for a string list's items.
class PlasmaAppletsFile {
public:
    explicit PlasmaAppletsFile(const QByteArray &text);

    // The ids of the groups [Containments][<id>], in file order.
    std::vector<QString> ContainmentIds() const;
    // The value of key in the group of that header (such as
    // "[Containments][1][General]"), unescaped; nothing when it is not there.
    std::optional<QString> Value(const QByteArray &header, const QByteArray &key) const;
    // Sets key to value in that group: its line is changed in place, else
    // added after the group's last line that is not blank; a missing group
    // is added at the end.
    void SetValue(const QByteArray &header, const QByteArray &key, const QString &value);

    QByteArray Text() const;

    static QString Unescaped(const QByteArray &value);
    static QByteArray Escaped(const QString &value);

private:
    struct Line {
        QByteArray text;
        QByteArray end;
    };
    // The header line's text without spaces around it, if the line is one.
    static std::optional<QByteArray> HeaderOf(const QByteArray &line);
    // The key of a "key=value" line (without KConfig's options), else nothing.
    static std::optional<QByteArray> KeyOf(const QByteArray &line);

    std::vector<Line> mLines;
};
