#pragma once

#include "core/Aes128Cbc.h"

#include <cadrell_export.h>

#include <QByteArray>
#include <QString>

// Enciphers and deciphers the data part of correction-data files: AES-128-CBC, zero IV, PKCS#7, with a
// key derived from a key text and a salt by iterated SHA-256. The key is derived anew on every call.
class CADRELL_EXPORT DataEncrypt
{
public:
    DataEncrypt() = default;
    DataEncrypt(const DataEncrypt &) = default;
    DataEncrypt &operator=(const DataEncrypt &) = default;
    ~DataEncrypt() = default;

    bool setKey(QString key);
    void setSalt(QString salt);

    // The cipher text; empty when OpenSSL fails.
    QByteArray encrypt_r(const QByteArray &plain);
    // The plain text; empty when the padding is not valid (another key, damaged data) or OpenSSL fails.
    QByteArray decrypt_r(const QByteArray &cipher);
    // Kept for callers of the older interface: they change nothing and return 0.
    int encrypt(const QByteArray &in, QByteArray &out);
    int decrypt(const QByteArray &in, QByteArray &out);

    // The 16-byte AES key of the current key text and salt, for streaming through cadrell::CbcCipher.
    std::optional<cadrell::Key128> cipherKey() const;

private:
    QByteArray hashPassword(const QString &password, const QByteArray &salt) const;
    QByteArray run(cadrell::CbcCipher::Mode mode, const QByteArray &in);

    QByteArray m_key;
    QByteArray m_salt;
};
