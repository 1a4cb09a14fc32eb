#include "platform/session/UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// $XDG_CONFIG_HOME when it is an absolute path (the XDG base directory rules
// ignore a relative one), else ~/.config.
QString ConfigHome() {
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.config");
}

void Report(QString *why, const QString &text) {
    if (why != nullptr)
        *why = text;
}

} // namespace

namespace UserSettings {

QString FilePath() {
    return ConfigHome() + QStringLiteral("/hushtray/hushtray.conf");
}

QVariant Value(const QString &key, const QVariant &fallback) {
    const QSettings settings(FilePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return fallback;
    return settings.value(key, fallback);
}

bool SetValue(const QString &key, const QVariant &value, QString *why) {
    const QString path = FilePath();
    // The folder is the user's alone, as the XDG rules ask of folders a
    // program creates there; QSettings would make it with the umask's mode.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        Report(why, QCoreApplication::translate("UserSettings", "Cannot create the folder \"%1\".")
                        .arg(folder));
        return false;
    }
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        Report(why,
               QCoreApplication::translate("UserSettings", "Cannot read the settings file \"%1\".")
                   .arg(path));
        return false;
    }
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        Report(why,
               QCoreApplication::translate("UserSettings", "Cannot write the settings file \"%1\".")
                   .arg(path));
        return false;
    }
    return true;
}

} // namespace UserSettings
