#pragma once

#include <QString>

// The entry that starts Hushtray when the user logs in. On the desktops of
// this platform it is a desktop entry in the user's XDG autostart folder,
// $XDG_CONFIG_HOME/autostart (~/.config/autostart by default).
class AutostartEntry {
public:
    // The entry of the current user, in the folder the environment names now.
    AutostartEntry();

    // Where the entry is, or would be.
    const QString &Path() const { return mPath; }

    // Whether there is an entry at Path().
    bool IsPresent() const;

    // Writes the entry. An entry that is there already is kept as it is (it
    // may have been edited by the user). False, with the reason in *why, when
    // it cannot be written.
    bool Create(QString *why = nullptr) const;

    // Removes the entry; true when none is left. A link at Path() is removed,
    // never what it points to.
    bool Remove(QString *why = nullptr) const;

    // The program the entry starts: "hushtray" when the program can be found
    // by that name, else the absolute path of the running program.
    static QString Program();

    // The entry's text for a program.
    static QByteArray Contents(const QString &program);

private:
    QString mPath;
};
