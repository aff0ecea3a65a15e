/*
 * Implements the key derivation and the AES-128-CBC runs on top of OpenSSL's EVP interface. A run
 * goes through the constructor, any number of update() calls and one finish(); the one-shot
 * functions wrap that sequence for whole buffers. The flag m_ok carries the state between these
 * steps: once it is false, further calls return an empty optional.
 */
#include "Aes128Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <cstring>

namespace cadrell {

namespace {

using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Md = std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)>;

// EVP takes int lengths; larger inputs go through in slices of this size (a multiple of the block).
constexpr std::size_t kMaxSlice = std::size_t(1) << 30;

std::optional<Bytes> runCbc(CbcCipher::Mode mode, const std::uint8_t *in, std::size_t size, const Key128 &key)
{
    CbcCipher cipher(mode, key);
    if (!cipher.isValid())
        return std::nullopt;
    // One block more than the input, since padding adds 1 to 16 bytes when enciphering.
    Bytes out(size + kCipherBlock);
    const auto written = cipher.update(in, size, out.data());
    if (!written)
        return std::nullopt;
    const auto tail = cipher.finish(out.data() + *written);
    if (!tail)
        return std::nullopt;
    out.resize(*written + *tail);
    return out;
}

} // namespace

std::optional<Digest256> hashPassword(std::string_view password, std::string_view salt)
{
    // Fetched once and reused, which spares an algorithm lookup in each of the thousands of rounds
    // below.
    const Md md(EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
    const MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!md || !ctx)
        return std::nullopt;
    Digest256 digest{};
    unsigned int length = 0;
    if (EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) != 1
        || EVP_DigestUpdate(ctx.get(), password.data(), password.size()) != 1
        || EVP_DigestUpdate(ctx.get(), salt.data(), salt.size()) != 1
        || EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size())
        return std::nullopt;
    // Starts at 1 because the salted hash above counts as the first round; the salt does not enter
    // again. Changing the count or this order yields another key, and existing files could no
    // longer be deciphered.
    for (int round = 1; round < kKeyRounds; ++round) {
        if (EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) != 1
            || EVP_DigestUpdate(ctx.get(), digest.data(), digest.size()) != 1
            || EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1)
            return std::nullopt;
    }
    return digest;
}

std::optional<Key128> deriveKey(std::string_view keyText, std::string_view salt)
{
    const auto digest = hashPassword(keyText, salt);
    if (!digest)
        return std::nullopt;
    Key128 key{};
    std::memcpy(key.data(), digest->data(), key.size());
    return key;
}

// Defined here because the header only forward-declares the context type and does not include
// OpenSSL.
void CbcCipher::CtxFree::operator()(evp_cipher_ctx_st *ctx) const
{
    EVP_CIPHER_CTX_free(ctx);
}

CbcCipher::CbcCipher(Mode mode, const Key128 &key)
    : m_ctx(EVP_CIPHER_CTX_new())
{
    const std::uint8_t iv[kCipherBlock] = {};
    m_ok = m_ctx
           && EVP_CipherInit_ex(m_ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv,
                                mode == Mode::Encrypt ? 1 : 0)
                  == 1;
}

CbcCipher::~CbcCipher() = default;

std::optional<std::size_t> CbcCipher::update(const std::uint8_t *in, std::size_t size, std::uint8_t *out)
{
    if (!m_ok)
        return std::nullopt;
    std::size_t written = 0;
    while (size > 0) {
        // 2.5 GiB goes through as slices of 1, 1 and 0.5 GiB; the context carries the chaining
        // from one to the next.
        const std::size_t slice = size < kMaxSlice ? size : kMaxSlice;
        int produced = 0;
        if (EVP_CipherUpdate(m_ctx.get(), out + written, &produced, in, int(slice)) != 1 || produced < 0) {
            m_ok = false;
            return std::nullopt;
        }
        // Advances by what OpenSSL produced, not by the slice length: it holds back incomplete
        // blocks, and when deciphering also the last whole one, until more input or finish()
        // comes.
        written += std::size_t(produced);
        in += slice;
        size -= slice;
    }
    return written;
}

std::optional<std::size_t> CbcCipher::finish(std::uint8_t *out)
{
    if (!m_ok)
        return std::nullopt;
    int produced = 0;
    // Cleared before the final call, so a second finish() fails too, and isValid() is false even
    // after a successful run.
    m_ok = false; // a finished run takes no more input
    // When deciphering, this is where wrong padding shows up; plain bytes that update() already
    // delivered came out before that test.
    if (EVP_CipherFinal_ex(m_ctx.get(), out, &produced) != 1 || produced < 0)
        return std::nullopt;
    return std::size_t(produced);
}

std::optional<Bytes> encryptCbc(const std::uint8_t *in, std::size_t size, const Key128 &key)
{
    return runCbc(CbcCipher::Mode::Encrypt, in, size, key);
}

std::optional<Bytes> decryptCbc(const std::uint8_t *in, std::size_t size, const Key128 &key)
{
    return runCbc(CbcCipher::Mode::Decrypt, in, size, key);
}

} // namespace cadrell
