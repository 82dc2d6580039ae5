/*
 * Checks how a sprite frame is found by name: in the frame cache first, then on disk, in a list of
 * folders for dkGetSpriteFrame or in one given folder for dkLoadSpriteFrame. A frame read from
 * disk stays cached under its bare name, so the order of the lookups inside a case matters. Each
 * case has its own asset folder and app to start from empty caches. The last case covers the
 * sprite makers, which report a failed lookup in a message box.
 */
#include "game/shell/dkSprite.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backends/headless/headless_platform.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

const eng::Color4B kRed{255, 0, 0, 255};

}  // namespace

TEST(dkGetSpriteFrame, AFrameRegisteredUnderItsBareNameIsFoundWithoutTheDisk)
{
    test::TempAssetDir assets;
    test::HeadlessApp app({64, 64}, assets.path());
    auto* frame = eng::SpriteFrame::createWithTexture(test::makeSolidTexture(6, 6, kRed));
    eng::SpriteFrameCache::get()->addSpriteFrame(frame, "boom1_0001.png");

    EXPECT_EQ(dkGetSpriteFrame("boom1_0001.png"), frame);
    EXPECT_EQ(dkLoadSpriteFrame("boom1_0001.png", "ui"), frame);
    // The frame's texture was made from pixels in memory and neither lookup loaded a file, so the
    // texture cache has nothing in it.
    EXPECT_EQ(eng::TextureCache::get()->getTextureCount(), 0u);
}

TEST(dkGetSpriteFrame, SearchesTheFoldersInOrderAndCachesTheHitUnderTheBareName)
{
    test::TempAssetDir assets;
    ASSERT_TRUE(test::writeSolidPng(assets, "towerccs/tower_anc.png", 10, 8, kRed));
    // The same name in "ui" comes later in the order and loses.
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/tower_anc.png", 3, 3, kRed));
    test::HeadlessApp app({64, 64}, assets.path());

    eng::SpriteFrame* frame = dkGetSpriteFrame("tower_anc.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), (eng::Rect{0, 0, 10, 8}));
    EXPECT_TRUE(eng::TextureCache::get()->hasTexture("towerccs/tower_anc.png"));
    EXPECT_FALSE(eng::TextureCache::get()->hasTexture("ui/tower_anc.png"));
    // The texture is keyed by its path but the frame by the bare name, which is why a second
    // lookup needs no folder search.
    EXPECT_EQ(eng::SpriteFrameCache::get()->getSpriteFrameByName("tower_anc.png"), frame);

    // Cached now: found again even with the file gone.
    std::filesystem::remove(assets.file("towerccs/tower_anc.png"));
    EXPECT_EQ(dkGetSpriteFrame("tower_anc.png"), frame);

    // Folders outside the search list are never looked in.
    ASSERT_TRUE(test::writeSolidPng(assets, "debris/zboom1_d1.png", 4, 4, kRed));
    EXPECT_EQ(dkGetSpriteFrame("zboom1_d1.png"), nullptr);
    EXPECT_EQ(dkGetSpriteFrame(""), nullptr);
    // A failed frame lookup only returns null; the box comes from the sprite makers.
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

TEST(dkLoadSpriteFrame, LoadsFromTheFolderOrTheBarePathOnly)
{
    test::TempAssetDir assets;
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/com_logo.png", 12, 6, kRed));
    ASSERT_TRUE(test::writeSolidPng(assets, "root.png", 2, 2, kRed));
    test::HeadlessApp app({64, 64}, assets.path());

    // The two misses have to come before the hit: once the frame is cached under its bare name, a
    // lookup can succeed without reading the folder.
    EXPECT_EQ(dkLoadSpriteFrame("com_logo.png", nullptr), nullptr);
    EXPECT_EQ(dkLoadSpriteFrame("com_logo.png", "bullet"), nullptr);
    eng::SpriteFrame* logo = dkLoadSpriteFrame("com_logo.png", "ui");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getRect(), (eng::Rect{0, 0, 12, 6}));
    EXPECT_EQ(logo->getOriginalSize(), (eng::Size{12, 6}));
    EXPECT_NE(dkLoadSpriteFrame("root.png", nullptr), nullptr);

    // Dropping the frames and the texture makes the next lookup read the disk again.
    eng::Texture* texture = logo->getTexture();
    // The frames go first because they are selected by their texture, whose pointer was read from
    // the frame beforehand.
    eng::SpriteFrameCache::get()->removeSpriteFramesFromTexture(texture);
    eng::TextureCache::get()->removeTexture(texture);
    // The new file is 5 x 5, so the rect tells a fresh read from the old 12 x 6 frame.
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/com_logo.png", 5, 5, kRed));
    eng::SpriteFrame* reloaded = dkLoadSpriteFrame("com_logo.png", "ui");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getRect(), (eng::Rect{0, 0, 5, 5}));
}

TEST(dkCreateSprite, SetsAnchorAndPositionOrReportsTheMissingName)
{
    test::TempAssetDir assets;
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/com_logo.png", 20, 10, kRed));
    ASSERT_TRUE(test::writeSolidPng(assets, "unitccs/en_test.png", 4, 4, kRed));
    test::HeadlessApp app({640, 360}, assets.path());
    // Turning the echo off does not stop the recording of boxes, which the counts below rely on.
    app.platform().setEchoMessageBoxes(false);

    eng::Sprite* logo = dkCreateSprite("com_logo.png", {320, 180}, {0.5f, 0.5f});
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getPosition(), (eng::Vec2{320, 180}));
    EXPECT_EQ(logo->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    // The centre anchor moves the box by half the picture: 320 - 10 = 310 and 180 - 5 = 175.
    EXPECT_EQ(logo->getBoundingBox(), (eng::Rect{310, 175, 20, 10}));

    EXPECT_EQ(dkCreateSprite("missing.png", {0, 0}, {0, 0}), nullptr);
    // Asserted rather than expected, since entry 0 is read next and must exist.
    ASSERT_EQ(app.messageBoxCount(), 1u);
    EXPECT_EQ(app.platform().getMessageBoxes()[0].text, "missing.png");
    EXPECT_EQ(app.platform().getMessageBoxes()[0].title, "createSprite Faild");

    // The UI variant looks in "ui" only.
    EXPECT_NE(dkCreateUiSprite("com_logo.png", {0, 0}, {0, 0}), nullptr);
    // The picture does exist under "unitccs" and has not been cached, so null shows that no other
    // folder was tried.
    EXPECT_EQ(dkCreateUiSprite("en_test.png", {0, 0}, {0, 0}), nullptr);
    ASSERT_EQ(app.messageBoxCount(), 2u);
    EXPECT_EQ(app.platform().getMessageBoxes()[1].text, "en_test.png");
}
