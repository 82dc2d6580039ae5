/*
 * Writes pictures to PNG files in a temporary folder, loads them again through the texture decoder
 * and compares every pixel byte with the source. The sources may have padding at the end of each
 * row while the decoded pixels are tightly packed, so the two sides are indexed differently. A
 * second test passes arguments that the writer has to refuse, and checks that no file appears.
 */
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "engine/textures/texture.h"
#include "tests/support/picture.h"

namespace {

// Binary mode keeps line-ending translation away from the bytes. A file that cannot be opened
// gives an empty vector, not an error.
std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sizes around the band boundaries (bands of 64 rows or more, up to four),
// rows with padding after them, and colours that change in every channel.
TEST(PngWriter, PicturesOfEverySizeReadBackPixelForPixel)
{
    struct Case {
        int width;
        int height;
        int padding;
    };
    const Case cases[] = {{1, 1, 0},   {3, 70, 0},   {5, 64, 4},    {7, 129, 0},
                          {200, 257, 12}, {64, 255, 0}, {640, 480, 0}, {4, 1000, 8}};
    test::TempAssetDir dir;
    for (const Case& c : cases) {
        // Bytes from one row to the next. For the 5 by 64 case it is 5 * 4 + 4 = 24, and the last
        // 4 bytes of each row keep the 0xAB fill, which must not turn up in the picture.
        const int pitch = c.width * 4 + c.padding;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * c.height, 0xAB);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                std::uint8_t* p = &pixels[static_cast<std::size_t>(y * pitch + x * 4)];
                p[0] = static_cast<std::uint8_t>(x * 7 + y * 3);
                p[1] = static_cast<std::uint8_t>((x ^ y) * 5);
                p[2] = static_cast<std::uint8_t>(y / 3 + x % 11 * 20);
                // Alpha is often 0 beside a colour that is not: x = 0, y = 1 has red 3 and alpha
                // 0. The comparison therefore also requires the colour of fully transparent pixels
                // to survive.
                p[3] = static_cast<std::uint8_t>((x + y) % 5 == 0 ? 255 : x * y % 256);
            }
        }
        const std::string path = dir.file("shot_" + std::to_string(c.width) + "x" +
                                          std::to_string(c.height) + ".png");
        ASSERT_TRUE(eng::writePngFile(path, c.width, c.height, pixels.data(), pitch));
        const auto bytes = readFile(path);
        eng::RefPtr<eng::Texture> read(eng::Texture::createFromEncoded(bytes));
        ASSERT_NE(read, nullptr) << c.width << "x" << c.height;
        ASSERT_EQ(read->getPixelsWide(), c.width);
        ASSERT_EQ(read->getPixelsHigh(), c.height);
        const auto got = read->getPixels();
        // Stops at the first differing byte, so a bad picture gives one failure with its size
        // instead of one for each byte.
        bool same = true;
        for (int y = 0; y < c.height && same; ++y) {
            for (int x = 0; x < c.width * 4 && same; ++x) {
                same = got[static_cast<std::size_t>(y * c.width * 4 + x)] ==
                       pixels[static_cast<std::size_t>(y * pitch + x)];
            }
        }
        EXPECT_TRUE(same) << c.width << "x" << c.height;
    }
    eng::AutoreleasePool::drain();
}

TEST(PngWriter, WhatCannotBeWrittenLeavesNoFile)
{
    test::TempAssetDir dir;
    // Exactly 4 rows of 4 pixels at 4 bytes each, so a 4 by 4 picture with pitch 16 would be valid
    // and each call below is wrong in one respect.
    const std::vector<std::uint8_t> pixels(64, 1);
    const std::string path = dir.file("bad.png");
    EXPECT_FALSE(eng::writePngFile(path, 0, 4, pixels.data(), 16));
    EXPECT_FALSE(eng::writePngFile(path, 4, -1, pixels.data(), 16));
    EXPECT_FALSE(eng::writePngFile(path, 4, 4, nullptr, 16));
    EXPECT_FALSE(eng::writePngFile(path, 4, 4, pixels.data(), 15));  // rows overlap
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(eng::writePngFile(dir.path() + "no/such/folder/x.png", 4, 4, pixels.data(), 16));
}

}  // namespace
