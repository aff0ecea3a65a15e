/*
 * Turns a password into a self-describing text and checks later entries against it. Making one
 * draws a fresh salt, so the same password gives a different text each time; checking parses the
 * text and repeats the derivation with the salt and count found there. Failures come back as an
 * empty text or false.
 */
#include "PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace PasswordHash {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
#ifndef PASSWORD_HASH_ITERATIONS
#define PASSWORD_HASH_ITERATIONS 100000
#endif
// The fuzz targets build with fewer: a tenth of a second a hash would leave them a few runs a second.
constexpr int kIterations = PASSWORD_HASH_ITERATIONS;
// Without padding, 16 bytes of salt take 22 base64 characters and the 32 of the hash take 43.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Stored counts beyond this are refused rather than run: a hand-edited file must not hang the check.
constexpr int kMaxIterations = 10000000;
// Without padding the stored text has no "=", which the settings file would put in quotes.
constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

// Gives an empty array when OpenSSL fails; both callers rely on that to tell failure from a hash.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), utf8.size(), reinterpret_cast<const unsigned char *>(salt.constData()),
                          salt.size(), iterations, EVP_sha256(), out.size(), reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        return QByteArray();
    return out;
}

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Base64 has no "$", so a well-formed text splits into exactly four parts. On false, `parsed` may
// be partly filled.
bool parse(const QString &stored, Parsed &parsed)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    parsed.iterations = parts.at(1).toInt(&ok);
    if (!ok || parsed.iterations < 1 || parsed.iterations > kMaxIterations)
        return false;
    // Characters outside Latin-1 become "?", which base64 refuses.
    const auto decode = [](const QString &text, QByteArray &out) {
        const QByteArray::FromBase64Result result =
            QByteArray::fromBase64Encoding(text.toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
        out = result.decoded;
        return bool(result) && !out.isEmpty();
    };
    return decode(parts.at(2), parsed.salt) && decode(parts.at(3), parsed.hash) && parsed.hash.size() == kHashBytes;
}

} // namespace

QString make(const QString &password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), salt.size()) != 1)
        return QString();
    const QByteArray hash = derive(password, salt, kIterations);
    if (hash.isEmpty())
        return QString();
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64(kBase64)), QString::fromLatin1(hash.toBase64(kBase64)));
}

bool verify(const QString &password, const QString &stored)
{
    Parsed parsed;
    if (!parse(stored, parsed))
        return false;
    // The stored count is used, not kIterations, so changing that constant leaves existing hashes
    // valid.
    const QByteArray hash = derive(password, parsed.salt, parsed.iterations);
    // The size test must come first: it rejects a failed derivation (0 against 32 bytes) and keeps
    // the comparison within both arrays.
    return hash.size() == parsed.hash.size() && CRYPTO_memcmp(hash.constData(), parsed.hash.constData(), hash.size()) == 0;
}

bool isHash(const QString &text)
{
    Parsed parsed;
    return parse(text, parsed);
}

QString allowedPattern()
{
    // Gives "[a-zA-Z0-9]{1,20}", without anchors: the user of the pattern must match the whole
    // text.
    return QStringLiteral("[a-zA-Z0-9]{1,%1}").arg(kMaxLength);
}

} // namespace PasswordHash
