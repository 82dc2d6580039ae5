#pragma once

#include <string>
#include <string_view>

namespace test {

// Keys of the tests' own; the build's keys never appear in a test.
inline constexpr char kRequestKey[] = "test-request-key";
inline constexpr char kReplyKey[] = "test-reply-key!!";

/// What the server would answer for `plain`: Base64 of the zero-padded
/// AES-128-CBC ciphertext under the reply key, a space, the vector in hex.
std::string makeGrant(std::string_view plain, std::string_view key = kReplyKey);

/// The plaintext (with its padding) of a request's hexadecimal ciphertext and vector.
std::string decryptHexRequest(std::string_view cipherHex, std::string_view ivHex,
                              std::string_view key = kRequestKey);

}  // namespace test
