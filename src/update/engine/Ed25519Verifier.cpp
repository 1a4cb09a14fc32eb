/*
 * Checks a Base64 Ed25519 signature over a byte range or over a whole file with OpenSSL's one-shot
 * verify call. The key and the signature are decoded strictly and their lengths checked before
 * OpenSSL sees them, so wrongly sized input comes back as BadPublicKey or BadSignature rather than
 * Mismatch. Files are mapped into memory and passed as a single message, and an empty file is
 * verified as an empty message.
 */
#include "update/engine/Ed25519Verifier.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace {

// Raw Ed25519 sizes; decode returns an empty array for bad Base64, which then fails these length
// checks too.
constexpr qsizetype kPublicKeyBytes = 32;
constexpr qsizetype kSignatureBytes = 64;

// Strict Base64: text that is not cleanly encoded is refused rather than read
// in part.
QByteArray decode(const QString &base64) {
    // Surrounding whitespace is trimmed first; on any decoding error the result is unset and an
    // empty array comes back.
    const auto result = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

// Deleters for unique_ptr, so the OpenSSL objects are freed on every early return below.
struct PkeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

} // namespace

bool Ed25519Verifier::IsPublicKey(const QString &publicKeyBase64) {
    return decode(publicKeyBase64).size() == kPublicKeyBytes;
}

Ed25519Verifier::Result Ed25519Verifier::Verify(const QString &publicKeyBase64,
                                                const QString &signatureBase64, const uchar *data,
                                                qsizetype size) {
    const QByteArray key = decode(publicKeyBase64);
    if (key.size() != kPublicKeyBytes)
        return Result::BadPublicKey;
    const QByteArray signature = decode(signatureBase64);
    if (signature.size() != kSignatureBytes)
        return Result::BadSignature;

    // Builds the key object straight from the 32 raw bytes; it is null when OpenSSL rejects them.
    std::unique_ptr<EVP_PKEY, PkeyFree> pkey(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
        static_cast<size_t>(key.size())));
    if (!pkey)
        return Result::BadPublicKey;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> context(EVP_MD_CTX_new());
    // A context that cannot be allocated is reported as Mismatch, so the caller refuses the data.
    if (!context)
        return Result::Mismatch;
    // Ed25519 hashes internally: no digest is named, and the message goes in
    // whole in one call.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return Result::BadPublicKey;
    // OpenSSL gets a non-null pointer even for an empty message; the length passed with it stays
    // 0.
    static const uchar empty = 0;
    const int verdict = EVP_DigestVerify(
        context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
        static_cast<size_t>(signature.size()), size > 0 ? data : &empty, static_cast<size_t>(size));
    // Any value other than 1 counts as Mismatch.
    return verdict == 1 ? Result::Valid : Result::Mismatch;
}

Ed25519Verifier::Result Ed25519Verifier::VerifyFile(const QString &publicKeyBase64,
                                                    const QString &signatureBase64,
                                                    const QString &path) {
    QFile file(path);
    // An unopenable file is Unreadable before the key or signature is looked at.
    if (!file.open(QIODevice::ReadOnly))
        return Result::Unreadable;
    return VerifyFile(publicKeyBase64, signatureBase64, file);
}

Ed25519Verifier::Result Ed25519Verifier::VerifyFile(const QString &publicKeyBase64,
                                                    const QString &signatureBase64, QFile &file) {
    const qint64 size = file.size();
    // A zero-length file is not mapped; it is checked as an empty message.
    if (size == 0)
        return Verify(publicKeyBase64, signatureBase64, nullptr, 0);
    // Mapped rather than read: an update may be large, and the signature
    // covers the file as one message.
    uchar *data = file.map(0, size);
    if (data == nullptr)
        return Result::Unreadable;
    const Result result =
        Verify(publicKeyBase64, signatureBase64, data, static_cast<qsizetype>(size));
    // The mapping is released whatever the verdict was.
    file.unmap(data);
    return result;
}
