#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The updater's settings, from the INI file installed with the application:
//   [Update]
//   FeedURL=https://...         the update feed
//   PublicEDKey=<Base64>        the Ed25519 key that signs the updates
class UpdateSettings {
public:
    QUrl feedUrl;
    QString publicEDKey;

    // The settings, or std::nullopt with *error set to a sentence for the
    // user when the file is missing, unreadable or has no usable feed address.
    // An empty or malformed key is not an error here: it only stops downloads.
    static std::optional<UpdateSettings> Read(const QString &path, QString *error);
};
