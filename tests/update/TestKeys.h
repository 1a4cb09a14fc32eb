#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct evp_pkey_st;

// A fresh Ed25519 key pair for one test run: keys are made in the test, never
// stored in the repository.
class TestKeys {
public:
    TestKeys();
    ~TestKeys();
    TestKeys(const TestKeys &) = delete;
    TestKeys &operator=(const TestKeys &) = delete;

    // The 32-byte public key in Base64, as the updater's settings hold it.
    QString publicKeyBase64() const;
    // The Base64 signature of data, as a feed's sparkle:edSignature holds it.
    QString sign(const QByteArray &data) const;

private:
    struct Free {
        void operator()(evp_pkey_st *key) const;
    };
    std::unique_ptr<evp_pkey_st, Free> mKey;
};
