#include "FakeDesktopProcess.h"

#include <QCoreApplication>
#include <QFile>

// The display name is built from this process's id and the program. For example, id 4242 and
// "xfdesktop" give ":hushtray-test-4242-xfdesktop", so two fakes of different programs never share
// one.
FakeDesktopProcess::FakeDesktopProcess(const QByteArray &program, const QByteArrayList &arguments,
                                       const QByteArray &home, const QByteArray &configHome)
    : mDisplay(":hushtray-test-" + QByteArray::number(QCoreApplication::applicationPid()) + '-' +
               program),
      mHadDisplay(qEnvironmentVariableIsSet("DISPLAY")), mOwnDisplay(qgetenv("DISPLAY")) {
    // A copy left from an earlier fake is reused. If copying fails, nothing starts, IsRunning is
    // false and DISPLAY is left alone.
    const QString copy = QFile::decodeName(home + '/' + program);
    if (!QFile::exists(copy) && !QFile::copy(QStringLiteral("/bin/sh"), copy))
        return;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(mDisplay));
    environment.insert(QStringLiteral("HOME"), QFile::decodeName(home));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QFile::decodeName(configHome));
    mProcess.setProcessEnvironment(environment);
    // The shell runs "read line" and so waits on its input until killed. "sh" becomes $0, and each
    // given argument follows it on the command line.
    QStringList list{QStringLiteral("-c"), QStringLiteral("read line"), QStringLiteral("sh")};
    for (const QByteArray &argument : arguments)
        list.append(QString::fromLatin1(argument));
    mProcess.start(copy, list);
    // Started means the shell runs: /proc shows its name and environment.
    if (mProcess.waitForStarted())
        qputenv("DISPLAY", mDisplay);
}

FakeDesktopProcess::~FakeDesktopProcess() {
    if (mHadDisplay)
        qputenv("DISPLAY", mOwnDisplay);
    else
        qunsetenv("DISPLAY");
    mProcess.kill();
    mProcess.waitForFinished();
}
