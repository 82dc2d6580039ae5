/*
 * Loads pictures through the texture cache and checks when a file is decoded, when the cached
 * texture is returned and what removal does to textures still in use. The path is the key, and a
 * cached entry stays in force until it is removed, even if the file changes. The cache holds a
 * reference of its own to each texture, so a texture can outlive its entry. Files are written into
 * a temporary folder that the HeadlessApp then uses as its asset root.
 */
#include "engine/textures/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "engine/textures/texture.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

TEST(TextureCache, DecodesAPictureOnceAndKeepsItsPixels)
{
    test::TempAssetDir assets;
    // Red depends on the column and green on the row, so swapped axes or flipped rows would change
    // the value read back. Pixel (2, 1) has red 200, green 200, blue 7 and alpha 200; multiplied
    // by alpha, the 200s would have come back as 157.
    ASSERT_TRUE(test::writePng(assets, "ui/grad.png", 3, 2, [](int x, int y) {
        return eng::Color4B{static_cast<std::uint8_t>(x * 100), static_cast<std::uint8_t>(y * 200),
                            7, 200};
    }));
    test::HeadlessApp app({64, 64}, assets.path());
    eng::TextureCache& cache = *eng::TextureCache::get();

    EXPECT_FALSE(cache.hasTexture("ui/grad.png"));
    eng::Texture* texture = cache.addImage("ui/grad.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache.addImage("ui/grad.png"), texture);
    EXPECT_TRUE(cache.hasTexture("ui/grad.png"));
    EXPECT_EQ(texture->getContentSize(), (eng::Size{3, 2}));
    EXPECT_EQ(texture->getPath(), "ui/grad.png");
    // Rows from the top, straight alpha.
    EXPECT_EQ(texture->getPixel(2, 1), (200u << 24) | (200u << 16) | (7u << 8) | 200u);
    // Column 3 is just past the width of 3; reading outside gives 0.
    EXPECT_EQ(texture->getPixel(3, 0), 0u);
}

TEST(TextureCache, UnreadablePicturesGiveNullAndCacheNothing)
{
    test::TempAssetDir assets;
    assets.writeText("empty.png", "");
    assets.writeText("garbage.png", "this is not a picture at all");
    ASSERT_TRUE(test::writeSolidPng(assets, "whole.png", 8, 8, eng::Color4B::White));
    const auto whole = std::filesystem::file_size(assets.file("whole.png"));
    std::filesystem::copy_file(assets.file("whole.png"), assets.file("truncated.png"),
                               std::filesystem::copy_options::overwrite_existing);
    // Half the file keeps the PNG's opening bytes but loses its end, so the fault lies behind a
    // good signature.
    std::filesystem::resize_file(assets.file("truncated.png"), whole / 2);

    test::HeadlessApp app({64, 64}, assets.path());
    eng::TextureCache& cache = *eng::TextureCache::get();
    for (const char* path : {"missing.png", "empty.png", "garbage.png", "truncated.png", ""}) {
        EXPECT_EQ(cache.addImage(path), nullptr) << path;
        EXPECT_FALSE(cache.hasTexture(path)) << path;
    }
    EXPECT_EQ(cache.getTextureCount(), 0u);
    // Earlier failures must not stop a good picture from loading.
    EXPECT_NE(cache.addImage("whole.png"), nullptr);
}

TEST(TextureCache, RemovingUnusedTexturesKeepsThoseSomeoneHolds)
{
    test::TempAssetDir assets;
    ASSERT_TRUE(test::writeSolidPng(assets, "a.png", 4, 4, eng::Color4B::White));
    ASSERT_TRUE(test::writeSolidPng(assets, "b.png", 4, 4, eng::Color4B::Black));
    test::HeadlessApp app({64, 64}, assets.path());
    eng::TextureCache& cache = *eng::TextureCache::get();

    eng::RefPtr<eng::Texture> held = cache.addImage("a.png");
    cache.addImage("b.png");
    // References still pending in the pool would make b.png look used. Once they are gone, the
    // cache is its last holder, while a.png is also held by the RefPtr.
    eng::AutoreleasePool::drain();
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.hasTexture("a.png"));
    EXPECT_FALSE(cache.hasTexture("b.png"));

    cache.removeTexture(held.get());
    EXPECT_FALSE(cache.hasTexture("a.png"));
    // The cache gave up its reference without destroying the texture, so just the one in held is
    // left.
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

TEST(TextureCache, AFreshLoadAfterRemovalReadsTheFileAgain)
{
    test::TempAssetDir assets;
    ASSERT_TRUE(test::writeSolidPng(assets, "logo.png", 2, 2, eng::Color4B{255, 0, 0, 255}));
    test::HeadlessApp app({64, 64}, assets.path());
    eng::TextureCache& cache = *eng::TextureCache::get();
    ASSERT_NE(cache.addImage("logo.png"), nullptr);

    ASSERT_TRUE(test::writeSolidPng(assets, "logo.png", 5, 1, eng::Color4B{0, 0, 255, 255}));
    EXPECT_EQ(cache.addImage("logo.png")->getPixelsWide(), 2);  // still the cached one
    cache.removeTextureForKey("logo.png");
    eng::Texture* reloaded = cache.addImage("logo.png");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getContentSize(), (eng::Size{5, 1}));
}

TEST(Texture, PixelBuffersMustMatchTheirSize)
{
    // 16 bytes are exactly 2 × 2 pixels of 4 bytes; 3 × 2 would need 24.
    const std::vector<std::uint8_t> four(16, 255);
    EXPECT_NE(eng::Texture::createFromPixels(2, 2, four), nullptr);
    EXPECT_EQ(eng::Texture::createFromPixels(3, 2, four), nullptr);
    EXPECT_EQ(eng::Texture::createFromPixels(0, 0, {}), nullptr);
    // The product of the sides is 4 here as well, which matches the buffer, so the sign has to be
    // checked apart from the length.
    EXPECT_EQ(eng::Texture::createFromPixels(-2, -2, four), nullptr);
    EXPECT_EQ(eng::Texture::createFromPixels(eng::Texture::kMaxSide + 1, 1, four), nullptr);
    // No app runs in this test, so the pool is emptied by hand.
    eng::AutoreleasePool::drain();
}
