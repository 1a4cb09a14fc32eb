#include "platform/desktops/SyncedFolders.h"

#include "platform/files/FileNameText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

QString ConfigHome() {
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG base directory rules: a relative path in the variable is ignored.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.config");
}

// The path with links resolved where it exists, else as written.
QString Canonical(const QString &path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool Holds(const QString &folder, const QString &path) {
    if (folder.isEmpty())
        return false;
    return path == folder ||
           path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// The Nextcloud and ownCloud desktop clients keep their accounts in one
// QSettings file: [Accounts] with keys <account>\Folders\<n>\localPath and
// <account>\Folders\<n>\ignoreHiddenFiles (true unless "Sync hidden files"
// was chosen), also under FoldersWithPlaceholders and Multifolders for the
// other kinds of sync folder.
std::optional<SyncedFolders::Sync> FindIn(const QString &file, const QString &client,
                                          const QString &path) {
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    settings.beginGroup(QStringLiteral("Accounts"));
    for (const QString &account : settings.childGroups()) {
        settings.beginGroup(account);
        for (const QString &kind : settings.childGroups()) {
            if (!kind.startsWith(QLatin1String("Folders")) && kind != QLatin1String("Multifolders"))
                continue;
            settings.beginGroup(kind);
            for (const QString &id : settings.childGroups()) {
                settings.beginGroup(id);
                const QString local = settings.value(QStringLiteral("localPath")).toString();
                const bool ignoresHidden =
                    settings.value(QStringLiteral("ignoreHiddenFiles"), true).toBool();
                settings.endGroup();
                if (ignoresHidden && Holds(Canonical(local), path))
                    return SyncedFolders::Sync{client, local};
            }
            settings.endGroup();
        }
        settings.endGroup();
    }
    return std::nullopt;
}

} // namespace

namespace SyncedFolders {

std::optional<Sync> WithoutHiddenFiles(const QByteArray &path) {
    const QString canonical = Canonical(FileNameText::Decode(path));
    const QString home = ConfigHome();
    if (auto found = FindIn(home + QStringLiteral("/Nextcloud/nextcloud.cfg"),
                            QStringLiteral("Nextcloud"), canonical))
        return found;
    return FindIn(home + QStringLiteral("/ownCloud/owncloud.cfg"), QStringLiteral("ownCloud"),
                  canonical);
}

} // namespace SyncedFolders
