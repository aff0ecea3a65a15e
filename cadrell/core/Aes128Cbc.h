#pragma once

// AES-128-CBC with PKCS#7 padding and an all-zero IV, and the key derivation of correction-data files.
// Every OpenSSL result is checked; a failure yields an empty optional, never partial or meaningless bytes.

#include "CorrectFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

struct evp_cipher_ctx_st;

namespace cadrell {

using Key128 = std::array<std::uint8_t, 16>;
using Digest256 = std::array<std::uint8_t, 32>;

constexpr std::size_t kCipherBlock = 16;
constexpr int kKeyRounds = 10000;

// SHA-256 applied kKeyRounds times: first to password + salt, then to the previous digest.
CADRELL_EXPORT std::optional<Digest256> hashPassword(std::string_view password, std::string_view salt);
// The AES key: the first 16 bytes of hashPassword(keyText, salt).
CADRELL_EXPORT std::optional<Key128> deriveKey(std::string_view keyText, std::string_view salt);

// Length of the cipher text of `plainSize` bytes: rounded up to the block, one whole block more when aligned.
constexpr std::uint64_t cipherLength(std::uint64_t plainSize)
{
    return (plainSize / kCipherBlock + 1) * kCipherBlock;
}

// A streaming AES-128-CBC run, for data too large to hold twice in memory.
class CADRELL_EXPORT CbcCipher
{
public:
    enum class Mode { Encrypt, Decrypt };
    CbcCipher(Mode mode, const Key128 &key);
    ~CbcCipher();
    CbcCipher(const CbcCipher &) = delete;
    CbcCipher &operator=(const CbcCipher &) = delete;

    bool isValid() const { return m_ok; }
    // Processes `size` bytes into `out`, which has room for size + 16 bytes; returns the bytes written.
    std::optional<std::size_t> update(const std::uint8_t *in, std::size_t size, std::uint8_t *out);
    // Ends the run into `out` (room for 16 bytes): the padding block, or the checked last plain bytes.
    std::optional<std::size_t> finish(std::uint8_t *out);

private:
    struct CtxFree { void operator()(evp_cipher_ctx_st *ctx) const; };
    std::unique_ptr<evp_cipher_ctx_st, CtxFree> m_ctx;
    bool m_ok = false;
};

// One-shot forms over whole buffers.
CADRELL_EXPORT std::optional<Bytes> encryptCbc(const std::uint8_t *in, std::size_t size, const Key128 &key);
CADRELL_EXPORT std::optional<Bytes> decryptCbc(const std::uint8_t *in, std::size_t size, const Key128 &key);

} // namespace cadrell
