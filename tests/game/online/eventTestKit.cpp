/*
 * Plays the server's side of the encrypted exchange: makeGrant encrypts a reply for the client to
 * open, and decryptHexRequest opens what the client sent.
 */
#include "tests/game/online/eventTestKit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/dkCrypto.h"
#include "game/online/dkEventCodec.h"

namespace test {

std::string makeGrant(std::string_view plain, std::string_view key)
{
    std::vector<std::uint8_t> padded(plain.begin(), plain.end());
    // Rounds the length up to whole 16-byte blocks with zeros, as CBC needs: 20 bytes become 32,
    // while 16 stay 16.
    padded.resize((padded.size() + 15) / 16 * 16, 0);
    // A fixed vector makes the same text give the same reply each time.
    const dkIv iv = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 250, 251, 252, 253, 254, 255};
    std::vector<std::uint8_t> cipher;
    EXPECT_TRUE(dkAesCbcEncrypt(key, iv, padded, cipher));
    return dkBase64Encode(cipher) + " " + dkHexEncode(iv);
}

std::string decryptHexRequest(std::string_view cipherHex, std::string_view ivHex,
                              std::string_view key)
{
    std::vector<std::uint8_t> cipher;
    std::vector<std::uint8_t> ivBytes;
    // The vector has to be exactly 16 bytes, since it is copied into a dkIv below. Failures return
    // a marker text, which a failing comparison then prints.
    if (!dkHexDecode(cipherHex, cipher) || !dkHexDecode(ivHex, ivBytes) || ivBytes.size() != 16) {
        return "<undecodable>";
    }
    dkIv iv{};
    std::copy(ivBytes.begin(), ivBytes.end(), iv.begin());
    std::vector<std::uint8_t> plain;
    if (!dkAesCbcDecrypt(key, iv, cipher, plain)) {
        return "<undecryptable>";
    }
    return std::string(plain.begin(), plain.end());
}

}  // namespace test
