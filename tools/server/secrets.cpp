/*
 * Makes and checks the secrets clients hold: account tokens and link codes. Random bytes come from
 * OpenSSL, and an empty result means it failed, so callers must test for that before using one.
 * Link codes go through `normaliseLinkCode` before hashing, so different ways of typing a code
 * give one hash.
 */
#include "tools/server/secrets.h"

#include <array>
#include <cctype>
#include <cstdint>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace rwserver {

namespace {

// `normaliseLinkCode` looks up upper-cased input here, so a lower-case letter in this list could
// never be matched.
constexpr std::string_view kLinkAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::size_t kLinkLength = 8;

std::string hex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 15]);
    }
    return text;
}

}  // namespace

std::string newToken()
{
    // 16 bytes become the 32 digits `isTokenShape` expects; change both together.
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        return {};
    }
    return hex(bytes.data(), bytes.size());
}

std::string hashSecret(std::string_view secret)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(secret.data(), secret.size(), digest.data(), &size, EVP_sha256(), nullptr) !=
        1) {
        return {};
    }
    return hex(digest.data(), size);
}

std::string newLinkCode()
{
    std::string code;
    while (code.size() < kLinkLength) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) {
            return {};
        }
        // 32 symbols divide 256, so taking the low bits keeps every symbol equally likely.
        code.push_back(kLinkAlphabet[byte % kLinkAlphabet.size()]);
    }
    return code.substr(0, 4) + "-" + code.substr(4);
}

// "abcd efgh" and "ABCD-EFGH" both give "ABCDEFGH". A typed 0 or O is refused, not mapped to a
// neighbour.
std::optional<std::string> normaliseLinkCode(std::string_view typed)
{
    if (typed.size() > 32) {
        return std::nullopt;
    }
    std::string code;
    for (char c : typed) {
        if (c == '-' || c == ' ') {
            continue;
        }
        // `toupper` is undefined for negative values, hence the cast.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (kLinkAlphabet.find(upper) == std::string_view::npos) {
            return std::nullopt;
        }
        code.push_back(upper);
    }
    if (code.size() != kLinkLength) {
        return std::nullopt;
    }
    return code;
}

bool isTokenShape(std::string_view token)
{
    if (token.size() != 32) {
        return false;
    }
    for (char c : token) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace rwserver
