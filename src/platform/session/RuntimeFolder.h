#pragma once

#include <QByteArray>
#include <QString>

// The folder for what lives only while the program runs in a login session
// (the lock and the socket that keep it to one instance): a folder that
// belongs to the user and that only the user may enter, so that no other user
// can have made it, put anything into it or take it away.
//
// That is $XDG_RUNTIME_DIR when it names such a folder. Without one, the
// folder "instance" in the program's state folder ($XDG_STATE_HOME/hushtray,
// by default ~/.local/state/hushtray) is used, made with mode 0700 where
// missing. A folder of a fixed name in the shared temporary folder is not an
// answer: another user can take the name before the first start and give it
// up before the next, and the two starts would then choose two folders and
// never meet.
class RuntimeFolder {
public:
    // Chooses from the environment.
    static RuntimeFolder Find();
    // Chooses between runtime, the value of XDG_RUNTIME_DIR (empty when it is
    // not set), and fallback, which is made where it is missing.
    static RuntimeFolder Choose(const QByteArray &runtime, const QByteArray &fallback);

    // The folder, or an empty string when neither was fit for use.
    const QString &Path() const { return mPath; }
    // What was found and not used, as one sentence for standard error; empty
    // when nothing needs saying.
    const QString &Note() const { return mNote; }

private:
    QString mPath;
    QString mNote;
};
