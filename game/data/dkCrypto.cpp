/*
 * Wraps OpenSSL's AES-128-CBC behind one shared routine and adds a djb2 hash and a random vector
 * source. Both public cipher calls go through runCipher, differing only in the direction flag. No
 * state is kept between calls: each run creates its own context, which the unique_ptr frees on
 * every return path.
 */
#include "game/data/dkCrypto.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <memory>

#include <openssl/evp.h>
#include <sys/random.h>

namespace {

constexpr std::size_t kBlock = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

bool runCipher(bool encrypt, std::string_view key, const dkIv& iv,
               std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output)
{
    output.clear();
    // EVP takes int lengths, and the buffer below is one block larger than the input, so the limit
    // keeps that sum within an int as well.
    if (key.size() != 16 || input.size() % kBlock != 0 || input.size() > INT_MAX - kBlock) {
        return false;
    }
    if (input.empty()) {
        return true;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) {
        return false;
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, iv.data(),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        return false;
    }
    // EVP_CipherUpdate may write up to one block more than it is given, hence the spare block.
    // With padding off the final call adds nothing, so the total must equal the input size.
    std::vector<std::uint8_t> result(input.size() + kBlock);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(context.get(), result.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), result.data() + written, &tail) != 1) {
        return false;
    }
    result.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
    if (result.size() != input.size()) {
        return false;
    }
    output = std::move(result);
    return true;
}

}  // namespace

bool dkAesCbcEncrypt(std::string_view key, const dkIv& iv, std::span<const std::uint8_t> input,
                     std::vector<std::uint8_t>& output)
{
    return runCipher(true, key, iv, input, output);
}

bool dkAesCbcDecrypt(std::string_view key, const dkIv& iv, std::span<const std::uint8_t> input,
                     std::vector<std::uint8_t>& output)
{
    return runCipher(false, key, iv, input, output);
}

std::uint32_t dkDjb2(std::string_view bytes)
{
    std::uint32_t hash = 5381;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte of 128 or above would otherwise be
        // sign-extended and change the hash. "a" gives 5381 * 33 + 97 = 177670.
        hash = hash * 33u + static_cast<unsigned char>(c);
    }
    return hash;
}

bool dkRandomIv(dkIv& out)
{
    // Bytes of 253 and above are rejected rather than folded, so the values
    // 1..253 stay equally likely; files written before keep the same range.
    std::size_t filled = 0;
    std::uint8_t pool[64];
    while (filled < out.size()) {
        const ssize_t got = getrandom(pool, sizeof pool, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        for (ssize_t i = 0; i < got && filled < out.size(); ++i) {
            // Adding one keeps zero out of the vector: 0 becomes 1 and 252 becomes 253.
            if (pool[i] < 253) {
                out[filled++] = static_cast<std::uint8_t>(pool[i] + 1);
            }
        }
    }
    return true;
}
