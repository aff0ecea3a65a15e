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

// What a password may be: one to kMaxLength letters and digits. The password fields take nothing
// else, and the settings file refuses anything else as a clear password.
constexpr int kMaxLength = 20;
QString allowedPattern();

} // namespace PasswordHash
