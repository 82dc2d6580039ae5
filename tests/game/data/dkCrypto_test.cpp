#include "game/data/dkCrypto.h"

#include <gtest/gtest.h>

#include "engine/platform/random48.h"

namespace {

// Reads two digits per byte; an odd digit at the end is ignored.
std::vector<std::uint8_t> hex(std::string_view text)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

}  // namespace

TEST(dkCrypto, Djb2)
{
    EXPECT_EQ(dkDjb2(""), 5381u);
    // From 5381, each byte does h * 33 + byte: 'a' gives 177670, then the line feed gives 5863120.
    EXPECT_EQ(dkDjb2("a\n"), 5863120u);
    EXPECT_EQ(dkDjb2("\xff"), 5381u * 33u + 255u);  // bytes count as unsigned
}

TEST(dkCrypto, AesCbcMatchesTheStandardVectors)
{
    // The CBC-AES128 example vectors of the NIST modes-of-operation recommendation.
    const auto keyBytes = hex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string key(keyBytes.begin(), keyBytes.end());
    dkIv iv;
    const auto ivBytes = hex("000102030405060708090a0b0c0d0e0f");
    std::copy(ivBytes.begin(), ivBytes.end(), iv.begin());
    const auto plain =
        hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto cipher =
        hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
            "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(dkAesCbcEncrypt(key, iv, plain, out));
    EXPECT_EQ(out, cipher);
    ASSERT_TRUE(dkAesCbcDecrypt(key, iv, cipher, out));
    EXPECT_EQ(out, plain);

    // 15 bytes are no whole block. The failure also empties the output, which still held the
    // previous result.
    EXPECT_FALSE(dkAesCbcEncrypt(key, iv, std::vector<std::uint8_t>(15), out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(dkAesCbcDecrypt("short", iv, cipher, out));
}

TEST(dkCrypto, RandomVectorsStayInRangeAndReachBothEnds)
{
    // 32,000 bytes: each of the 253 values is expected about 126 times, so
    // missing an end by chance is beyond any real odds.
    int seen[256] = {};
    for (int round = 0; round < 2000; ++round) {
        dkIv iv;
        ASSERT_TRUE(dkRandomIv(iv));
        for (const std::uint8_t b : iv) {
            ++seen[b];
        }
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[254], 0);
    EXPECT_EQ(seen[255], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[253], 0);
}

TEST(dkCrypto, VectorsDoNotComeFromTheGameplayGenerator)
{
    // Reseeding the gameplay generator the same way cannot repeat a vector,
    // and making one draws nothing from the gameplay sequence.
    eng::Random48::seed(1234);
    dkIv first;
    ASSERT_TRUE(dkRandomIv(first));
    const std::int32_t afterFirst = eng::Random48::next();
    eng::Random48::seed(1234);
    dkIv second;
    ASSERT_TRUE(dkRandomIv(second));
    EXPECT_NE(first, second);
    EXPECT_EQ(eng::Random48::next(), afterFirst);
    eng::Random48::seed(1234);
    EXPECT_EQ(eng::Random48::next(), afterFirst);
}
