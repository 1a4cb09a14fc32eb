#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Checks Ed25519 signatures (as in update feeds: Base64 text over a whole
// file) with OpenSSL.
class Ed25519Verifier {
public:
    enum class Result {
        Valid,
        BadPublicKey, // not Base64 of a 32-byte key
        BadSignature, // not Base64 of a 64-byte signature
        Mismatch,     // well formed, but not a signature of these bytes by this key
        Unreadable,   // the file could not be read
    };

    static Result Verify(const QString &publicKeyBase64, const QString &signatureBase64,
                         const uchar *data, qsizetype size);
    static Result VerifyFile(const QString &publicKeyBase64, const QString &signatureBase64,
                             const QString &path);
    // The whole of an open file, read through its descriptor.
    static Result VerifyFile(const QString &publicKeyBase64, const QString &signatureBase64,
                             QFile &file);
    // Whether text is Base64 of a 32-byte Ed25519 public key.
    static bool IsPublicKey(const QString &publicKeyBase64);
};
