/*
 * Each TestKeys object makes a fresh Ed25519 key pair. It returns the raw 32-byte public key and
 * 64-byte signatures over any data, both as Base64. Every OpenSSL failure throws
 * std::runtime_error instead of returning an empty string.
 */
#include "TestKeys.h"

#include <openssl/evp.h>
#include <stdexcept>

void TestKeys::Free::operator()(evp_pkey_st *key) const {
    EVP_PKEY_free(key);
}

TestKeys::TestKeys() : mKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
    if (!mKey)
        throw std::runtime_error("Ed25519 key generation failed");
}

TestKeys::~TestKeys() = default;

QString TestKeys::publicKeyBase64() const {
    unsigned char raw[32];
    size_t size = sizeof raw;
    // Rejecting any size other than 32 ensures that exactly the raw Ed25519 public key is encoded.
    if (EVP_PKEY_get_raw_public_key(mKey.get(), raw, &size) != 1 || size != sizeof raw)
        throw std::runtime_error("reading the public key failed");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(raw), static_cast<qsizetype>(size)).toBase64());
}

QString TestKeys::sign(const QByteArray &data) const {
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t size = sizeof signature;
    // Ed25519 signs in one step, so no digest is named and the whole message goes to
    // EVP_DigestSign in a single call. The context is freed before the throw, whichever step
    // failed.
    const bool ok = context != nullptr &&
                    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, mKey.get()) == 1 &&
                    EVP_DigestSign(context, signature, &size,
                                   reinterpret_cast<const unsigned char *>(data.constData()),
                                   static_cast<size_t>(data.size())) == 1;
    EVP_MD_CTX_free(context);
    if (!ok)
        throw std::runtime_error("signing failed");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(signature), static_cast<qsizetype>(size))
            .toBase64());
}
