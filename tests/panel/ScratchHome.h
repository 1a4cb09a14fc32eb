#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A scratch home folder whose XDG user-dirs file points the Desktop at
// <home>/Desktop; HOME, XDG_CONFIG_HOME and XDG_STATE_HOME are pointed at it.
class ScratchHome {
public:
    ScratchHome() {
        QDir(mDir.path()).mkpath(QStringLiteral("Desktop"));
        QDir(mDir.path()).mkpath(QStringLiteral(".config"));
        QFile dirs(mDir.path() + QStringLiteral("/.config/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
        qputenv("HOME", mDir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (mDir.path() + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", (mDir.path() + QStringLiteral("/.local/state")).toLocal8Bit());
    }

    bool IsValid() const {
        return mDir.isValid() &&
               QFile::exists(mDir.path() + QStringLiteral("/.config/user-dirs.dirs"));
    }
    QString Desktop() const { return mDir.path() + QStringLiteral("/Desktop"); }

    // Creates an empty file on the Desktop.
    bool Touch(const QString &name) const {
        QFile file(Desktop() + '/' + name);
        return file.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir mDir;
};
