#pragma once

#include <QString>

// Salted PBKDF2-HMAC-SHA256 hashes of passwords, stored as
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
namespace PasswordHash {

QString make(const QString &password);
// Compares in constant time; a malformed stored text matches nothing.
bool verify(const QString &password, const QString &stored);
// True when `text` has the stored form (anything else is taken for a clear password).
bool isHash(const QString &text);

} // namespace PasswordHash
