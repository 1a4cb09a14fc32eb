#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QProcess>

// A real process named as a desktop program ("xfdesktop", "pcmanfm-qt"): a
// copy of /bin/sh waiting on its input, with the given arguments after its
// own, a display of its own and HOME and XDG_CONFIG_HOME in folder. While
// it lives this process's DISPLAY is the fake's, so that Hushtray finds it
// as the desktop of this user and display. Ended when the object goes.
class FakeDesktopProcess {
public:
    FakeDesktopProcess(const QByteArray &program, const QByteArrayList &arguments,
                       const QByteArray &home, const QByteArray &configHome);
    ~FakeDesktopProcess();
    FakeDesktopProcess(const FakeDesktopProcess &) = delete;
    FakeDesktopProcess &operator=(const FakeDesktopProcess &) = delete;

    bool IsRunning() const { return mProcess.state() == QProcess::Running; }
    const QByteArray &Display() const { return mDisplay; }

private:
    QProcess mProcess;
    QByteArray mDisplay;
    bool mHadDisplay;
    QByteArray mOwnDisplay;
};
