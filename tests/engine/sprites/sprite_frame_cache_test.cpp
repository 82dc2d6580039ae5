/*
 * Registers sprite frames singly and from sheets, then checks what the frame cache and the texture
 * cache hold afterwards. A sheet is a plist that describes frames on one page picture; loading it
 * adds its frames under their names and puts the page in the texture cache. The two caches are
 * separate, so the tests watch both when frames are dropped or a load fails. Asset files are
 * written before the HeadlessApp starts on their folder.
 */
#include "engine/sprites/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sprites/sprite_frame.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

const eng::Color4B kRed{255, 0, 0, 255};
const eng::Color4B kGreen{0, 255, 0, 255};

// Each entry gives a name, the rect on the page, whether it is stored turned, the offset and the
// untrimmed size. The rect keeps the shown size even for a turned frame: the second one is listed
// as 6 × 10 but covers 10 × 6 texels, x from 20 to 30, which fits the 32 × 16 page.
std::vector<test::SheetFixtureFrame> boomFrames()
{
    return {
        {{"boom1_0001.png", {0, 0, 16, 8}, false, {0, 0}, {16, 8}}, kRed},
        // Trimmed and stored turned: shown 6 wide and 10 high.
        {{"boom1_0002.png", {20, 0, 6, 10}, true, {1, -1}, {12, 14}}, kGreen},
    };
}

}  // namespace

TEST(SpriteFrameCache, LookupsByNameNeverReadTheDisk)
{
    test::TempAssetDir assets;
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/on_disk.png", 4, 4, kRed));
    test::HeadlessApp app({64, 64}, assets.path());
    eng::SpriteFrameCache& frames = *eng::SpriteFrameCache::get();

    // A picture on disk is not a frame until someone registers it.
    EXPECT_EQ(frames.getSpriteFrameByName("ui/on_disk.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("on_disk.png"), nullptr);
    // The failed lookups must not have loaded the picture as a side effect either.
    EXPECT_EQ(eng::TextureCache::get()->getTextureCount(), 0u);

    // A frame registered under a name that is no file is found by that name.
    eng::SpriteFrame* frame =
        eng::SpriteFrame::createWithTexture(test::makeSolidTexture(8, 4, kGreen));
    frames.addSpriteFrame(frame, "nowhere.png");
    EXPECT_EQ(frames.getSpriteFrameByName("nowhere.png"), frame);
    // Without an explicit rect the frame covers its whole texture, and the untrimmed size is the
    // same.
    EXPECT_EQ(frame->getRect(), (eng::Rect{0, 0, 8, 4}));
    EXPECT_EQ(frame->getOriginalSize(), (eng::Size{8, 4}));
}

TEST(SpriteFrameCache, SheetAddsEveryFrameOnOneCachedPage)
{
    test::TempAssetDir assets;
    test::writeSheet(assets, "bullet/boom_sheet", {32, 16}, boomFrames());
    test::HeadlessApp app({64, 64}, assets.path());
    eng::SpriteFrameCache& frames = *eng::SpriteFrameCache::get();

    ASSERT_TRUE(frames.addSpriteFramesWithFile("bullet/boom_sheet.plist"));
    EXPECT_TRUE(frames.isSheetLoaded("bullet/boom_sheet.plist"));
    eng::SpriteFrame* first = frames.getSpriteFrameByName("boom1_0001.png");
    eng::SpriteFrame* second = frames.getSpriteFrameByName("boom1_0002.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The frames share one texture object, and it is the one cached under the page's own path, so
    // other code can find or remove the page by that key.
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getTexture(),
              eng::TextureCache::get()->getTextureForKey("bullet/boom_sheet.png"));
    EXPECT_EQ(second->getRect(), (eng::Rect{20, 0, 6, 10}));
    EXPECT_TRUE(second->isRotated());
    EXPECT_EQ(second->getOffset(), (eng::Vec2{1, -1}));
    EXPECT_EQ(second->getOriginalSize(), (eng::Size{12, 14}));
}

TEST(SpriteFrameCache, BrokenSheetsAddNothingAndLeaveNoPageBehind)
{
    test::TempAssetDir assets;
    // The page is smaller than its frames.
    test::writeSheet(assets, "bullet/small_page", {32, 16}, boomFrames());
    // Replaces the page that writeSheet made and leaves the plist as it was. The first frame alone
    // needs 16 texels of width and the page now has 8.
    ASSERT_TRUE(test::writeSolidPng(assets, "bullet/small_page.png", 8, 8, kRed));
    // The page is missing.
    test::writeSheet(assets, "bullet/no_page", {32, 16}, boomFrames());
    std::filesystem::remove(assets.file("bullet/no_page.png"));
    assets.writeText("bullet/garbage.plist", "<plist><dict><key>frames</key>");
    test::HeadlessApp app({64, 64}, assets.path());
    eng::SpriteFrameCache& frames = *eng::SpriteFrameCache::get();

    // The four cases are a page too small, a page gone, a plist cut short and no plist at all.
    // Each must be refused as a whole: the final counts would show a frame added before the fault
    // was met, or a page left cached for a sheet that was turned down.
    for (const char* sheet : {"bullet/small_page.plist", "bullet/no_page.plist",
                              "bullet/garbage.plist", "bullet/missing.plist"}) {
        EXPECT_FALSE(frames.addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_FALSE(frames.isSheetLoaded(sheet)) << sheet;
    }
    EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
    EXPECT_EQ(eng::TextureCache::get()->getTextureCount(), 0u);
}

TEST(SpriteFrameCache, DroppingFramesOfASheetOrATextureMakesTheNextAddReadAgain)
{
    test::TempAssetDir assets;
    test::writeSheet(assets, "bullet/boom_sheet", {32, 16}, boomFrames());
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/logo.png", 4, 4, kRed));
    test::HeadlessApp app({64, 64}, assets.path());
    eng::SpriteFrameCache& frames = *eng::SpriteFrameCache::get();
    eng::TextureCache& textures = *eng::TextureCache::get();

    ASSERT_TRUE(frames.addSpriteFramesWithFile("bullet/boom_sheet.plist"));
    // The frame gets its own name, different from the texture's path, so the two caches are
    // searched with different keys for the same picture.
    frames.addSpriteFrame(eng::SpriteFrame::createWithTexture(textures.addImage("ui/logo.png")),
                          "logo.png");
    eng::Texture* logo = textures.getTextureForKey("ui/logo.png");

    // The logo's frames and texture go; the sheet stays.
    frames.removeSpriteFramesFromTexture(logo);
    // Both calls take the same raw pointer, so the one that may release the texture comes last.
    textures.removeTexture(logo);
    EXPECT_EQ(frames.getSpriteFrameByName("logo.png"), nullptr);
    EXPECT_NE(frames.getSpriteFrameByName("boom1_0001.png"), nullptr);

    // The sheet's page and then its frames go (the order the game uses).
    textures.removeTextureForKey("bullet/boom_sheet.png");
    // This works from the sheet's path and not from its texture, so it still finds both frames
    // although the page has already left the texture cache.
    frames.removeSpriteFramesFromFile("bullet/boom_sheet.plist");
    EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames.isSheetLoaded("bullet/boom_sheet.plist"));

    // A sheet whose frames were dropped by texture is read again too.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("bullet/boom_sheet.plist"));
    // Dropping the frames this way must also clear the sheet's loaded mark. If the mark stayed,
    // the next add could take the sheet as present and the final count would be 0, not 2.
    frames.removeSpriteFramesFromTexture(textures.getTextureForKey("bullet/boom_sheet.png"));
    EXPECT_FALSE(frames.isSheetLoaded("bullet/boom_sheet.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("bullet/boom_sheet.plist"));
    EXPECT_EQ(frames.getSpriteFrameCount(), 2u);
}
