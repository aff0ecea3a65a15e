/*
 * Turns a key text and a salt into an AES key and runs whole byte arrays through the streaming CBC
 * cipher in memory. The setters only store bytes; cipherKey() hashes them on each call, so a
 * changed key or salt takes effect with the next encrypt_r or decrypt_r. Both go through run(),
 * which reports failure as an empty array.
 */
#include "DataEncrypt.h"

#include "core/LargeBuffer.h"

#include <QDebug>

#include <algorithm>
#include <limits>

bool DataEncrypt::setKey(QString key)
{
    m_key = key.toLocal8Bit();
    return true;
}

void DataEncrypt::setSalt(QString salt)
{
    m_salt = salt.toLocal8Bit();
}

QByteArray DataEncrypt::hashPassword(const QString &password, const QByteArray &salt) const
{
    const QByteArray text = password.toUtf8();
    const auto digest = cadrell::hashPassword(std::string_view(text.constData(), std::size_t(text.size())),
                                              std::string_view(salt.constData(), std::size_t(salt.size())));
    if (!digest)
        return {};
    return QByteArray(reinterpret_cast<const char *>(digest->data()), int(digest->size()));
}

std::optional<cadrell::Key128> DataEncrypt::cipherKey() const
{
    const QByteArray digest = hashPassword(QString::fromUtf8(m_key), m_salt);
    // An empty digest means that hashing failed; stopping here keeps the copy below from reading
    // past its end.
    if (digest.size() < int(sizeof(cadrell::Key128)))
        return std::nullopt;
    cadrell::Key128 key{};
    std::copy_n(digest.constData(), key.size(), key.begin());
    return key;
}

QByteArray DataEncrypt::run(cadrell::CbcCipher::Mode mode, const QByteArray &in)
{
    const auto key = cipherKey();
    // Two blocks of headroom keep the int arithmetic of the output size below from overflowing.
    if (!key || in.size() > std::numeric_limits<int>::max() - int(2 * cadrell::kCipherBlock))
        return {};
    cadrell::CbcCipher cipher(mode, *key);
    QByteArray out(in.size() + int(cadrell::kCipherBlock), Qt::Uninitialized);
    // Must come before the first write: the array is uninitialized, and the advice matters when
    // pages are first touched.
    cadrell::preferHugePages(out.data(), std::size_t(out.size()));
    auto *to = reinterpret_cast<std::uint8_t *>(out.data());
    const auto written = cipher.update(reinterpret_cast<const std::uint8_t *>(in.constData()),
                                       std::size_t(in.size()), to);
    const auto tail = written ? cipher.finish(to + *written) : std::nullopt;
    if (!tail)
        return {};
    // Cuts the spare room: 100 plain bytes get a 116-byte buffer, update() writes 96, finish() 16,
    // and 112 remain.
    out.truncate(int(*written + *tail));
    return out;
}

QByteArray DataEncrypt::encrypt_r(const QByteArray &plain)
{
    qDebug().noquote() << QStringLiteral("明文长度：") << plain.size();
    return run(cadrell::CbcCipher::Mode::Encrypt, plain);
}

QByteArray DataEncrypt::decrypt_r(const QByteArray &cipher)
{
    qDebug().noquote() << QStringLiteral("密文长度") << cipher.size();
    return run(cadrell::CbcCipher::Mode::Decrypt, cipher);
}

int DataEncrypt::encrypt(const QByteArray &, QByteArray &)
{
    return 0;
}

int DataEncrypt::decrypt(const QByteArray &, QByteArray &)
{
    return 0;
}
