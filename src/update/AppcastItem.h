#pragma once

#include <QString>
#include <QUrl>

// One <item> of an update feed: a version that is offered, with the file that
// carries it. Passed from the updater module to the application's updater, so
// it holds plain values only.
struct AppcastItem {
    QString title;
    // The machine version that is compared ("sparkle:version").
    QString versionString;
    // The version as shown to users ("sparkle:shortVersionString"); may be empty.
    QString shortVersionString;
    QUrl fileURL;
    // Bytes in the enclosure as the feed states them; -1 when not stated.
    qint64 contentLength = -1;
    // Base64 Ed25519 signature over the whole enclosure file.
    QString edSignature;
    // Legacy DSA signature text; kept for the log, never used to verify.
    QString dsaSignature;
    QUrl releaseNotesURL;
    // Inline release notes (the item's <description>), used when there is no link.
    QString itemDescription;
    QString minimumSystemVersion;

    // The version as shown to users: the display version when the feed gives
    // one, the machine version otherwise.
    QString displayVersionString() const {
        return shortVersionString.isEmpty() ? versionString : shortVersionString;
    }

    // The item's signature text for the log: the DSA signature where a feed
    // still carries one, otherwise the EdDSA signature that downloads are
    // checked against.
    QString signatureText() const { return dsaSignature.isEmpty() ? edSignature : dsaSignature; }
};
