/*
 * Loads the updater's INI settings into an UpdateSettings value, or returns an empty optional
 * after writing a translated sentence for the user into error. Each way the file can be unusable
 * goes through the same fail helper.
 */
#include "update/engine/UpdateSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

std::optional<UpdateSettings> UpdateSettings::Read(const QString &path, QString *error) {
    // Every failure goes through fail, so callers may pass a null error when they only want the
    // optional; the std::nullopt it returns converts to the function's return type.
    auto fail = [error](const QString &message) {
        if (error != nullptr)
            *error = message;
        return std::nullopt;
    };
    const QFileInfo info(path);
    // Directories, absent files and unreadable files all get the same missing-file message.
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return fail(QCoreApplication::translate("UpdateSettings",
                                                "The updater's settings file is missing: %1")
                        .arg(path));
    QSettings ini(path, QSettings::IniFormat);
    // A file that exists but cannot be parsed as INI gets its own message, separate from a missing
    // one.
    if (ini.status() != QSettings::NoError)
        return fail(QCoreApplication::translate("UpdateSettings",
                                                "The updater's settings file cannot be read: %1")
                        .arg(path));

    UpdateSettings settings;
    const QString feed = ini.value(QStringLiteral("Update/FeedURL")).toString().trimmed();
    // StrictMode makes QUrl reject input that its tolerant mode would silently correct, so the
    // isValid test below catches it.
    settings.feedUrl = QUrl(feed, QUrl::StrictMode);
    settings.publicEDKey = ini.value(QStringLiteral("Update/PublicEDKey")).toString().trimmed();
    // Text with no scheme, such as "feed.xml", parses as a valid relative URL, so only isRelative
    // refuses it.
    if (feed.isEmpty() || !settings.feedUrl.isValid() || settings.feedUrl.isRelative())
        return fail(QCoreApplication::translate(
            "UpdateSettings", "The updater's settings give no valid feed address."));
    return settings;
}
