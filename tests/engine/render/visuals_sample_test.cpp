/*
 * Builds three one-frame sprite sheets and a block font in a temporary folder, then starts a
 * headless 640 by 360 app on that folder. One scene is filled with a backdrop, twelve sprites, two
 * outline labels, a bitmap font label and two progress timers. It is rendered off screen, saved as
 * a PNG in the app's writable folder and copied to a path from the test helper. The assertions
 * cover asset creation, the file size, one backdrop pixel and the title's yellow. The assets must
 * be written before the app loads the sheets, and the sheets loaded before sprites ask for frames
 * by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/director/director.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/labels/label.h"
#include "engine/progress/progress_timer.h"
#include "engine/render/offscreen_picture.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

// A round zombie head of `skin` with two dark eyes, on transparent pixels.
test::PixelFunction zombieHead(eng::Color4B skin, int size)
{
    // Both values are captured by copy, because the function is called after zombieHead has
    // returned.
    return [skin, size](int x, int y) {
        const float r = static_cast<float>(size) * 0.5f;
        const float dx = static_cast<float>(x) + 0.5f - r;
        const float dy = static_cast<float>(y) + 0.5f - r;
        // Distances run from pixel centres, which keeps the disc symmetric. With size 48, r is 24
        // and the outer columns lie at -23.5 and 23.5; corner pixel (0, 0) gives 1104.5, above
        // 576, so it is transparent.
        if (dx * dx + dy * dy > r * r) {
            return eng::Color4B{0, 0, 0, 0};
        }
        const float eyeY = -r * 0.2f;
        for (const float eyeX : {-r * 0.4f, r * 0.4f}) {
            // Squared distances avoid a root: 0.04 r² is a radius of 0.2 r. At size 48 each eye
            // has radius 4.8 and sits 9.6 to the side of the middle.
            if ((dx - eyeX) * (dx - eyeX) + (dy - eyeY) * (dy - eyeY) < r * r * 0.04f) {
                return eng::Color4B{30, 10, 10, 255};
            }
        }
        return skin;
    };
}

}  // namespace

TEST(VisualsSample, SpritesAndKoreanAndEnglishLabelsMakeAPicture)
{
    test::TempAssetDir assets;
    // Three sheets of one frame each, so the sprites come from three pages.
    const eng::Color4B skins[3] = {{120, 190, 90, 255}, {200, 120, 150, 255}, {110, 140, 220, 255}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "zombie" + std::to_string(i) + ".png";
        ASSERT_TRUE(test::writePng(assets, "bullet/sheet" + std::to_string(i) + ".png", 48, 48,
                                   zombieHead(skins[i], 48)));
        eng::SheetPlist sheet;
        sheet.textureFileName = "sheet" + std::to_string(i) + ".png";
        // The frame covers the whole 48 by 48 sheet, and its name is the key by which the sprites
        // below find it.
        sheet.frames.push_back({name, {0, 0, 48, 48}, false, {0, 0}, {48, 48}});
        assets.writeText("bullet/sheet" + std::to_string(i) + ".plist",
                         eng::writeSheetPlist(sheet));
    }
    test::writeBlockFont(assets, "ui/rwfont_58", 12, 20);
    test::HeadlessApp app({640, 360}, assets.path());
    eng::Scene& scene = app.scene();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(eng::SpriteFrameCache::get()->addSpriteFramesWithFile(
            "bullet/sheet" + std::to_string(i) + ".plist"));
    }

    // Zombies get z orders between about -95 and -145, so -10000 keeps the backdrop behind them.
    // Its colour packs to 0x283C2DFF, the value expected at pixel (5, 5) below.
    scene.addChild(eng::LayerColor::create({40, 60, 45, 255}), -10000);
    // A road of zombies: scaled, turned, mirrored, tinted and faded.
    for (int i = 0; i < 12; ++i) {
        auto* zombie =
            eng::Sprite::createWithSpriteFrameName("zombie" + std::to_string(i % 3) + ".png");
        ASSERT_NE(zombie, nullptr);
        const float along = static_cast<float>(i);
        // The row runs from x = 45 to x = 595, which stays inside the 640 wide scene.
        zombie->setPosition(45 + 50 * along, 120 + 25 * std::sin(along));
        zombie->setScale(0.8f + 0.05f * static_cast<float>(i));
        zombie->setRotation(static_cast<float>(i * 15 - 90));
        if (i % 4 == 1) {
            // Negating the current x scale mirrors the sprite and keeps its size, so this has to
            // follow setScale.
            zombie->setScaleX(-zombie->getScaleX());
        }
        if (i % 4 == 3) {
            zombie->setColor({255, 120, 120});
            zombie->setOpacity(160);
        }
        // A zombie lower on the screen gets a higher z and is drawn over those above it: y = 120
        // gives -120, y = 95 gives -95.
        scene.addChild(zombie, -static_cast<int>(zombie->getPositionY()));
    }

    const char* font = "NanumGothicExtraBold.ttf";
    auto* title = eng::Label::createWithTTF("좀비가 몰려온다!", font, 40);
    ASSERT_NE(title, nullptr);
    title->setPosition(320, 300);
    title->enableShadow(eng::Color4B{0, 0, 0, 200}, {2, -2});
    title->setTextColor(eng::Color4B{255, 230, 90, 255});
    scene.addChild(title);
    auto* subtitle = eng::Label::createWithTTF("Rotwatch: hold the base camp", font, 24);
    subtitle->setPosition(320, 250);
    scene.addChild(subtitle);

    auto* route = eng::BitmapFontLabel::create("ui/rwfont_58.fnt", "OPEN\nROUTE");
    ASSERT_NE(route, nullptr);
    route->setPosition(560, 50);
    route->setColor({255, 200, 0});
    scene.addChild(route);

    auto* bar = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("zombie0.png"));
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(60);
    bar->setPosition(60, 40);
    scene.addChild(bar);
    auto* cooldown =
        eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("zombie2.png"));
    // No type is set here, so unlike the bar this timer runs with its default type.
    cooldown->setPercentage(70);
    cooldown->setPosition(140, 40);
    scene.addChild(cooldown);

    auto picture = test::renderScene(app.director(), eng::Color4B::Black);
    const std::string path = app.writableDir() + "visuals_sample.png";
    // Saving must succeed before the size is asked for, since file_size throws when the file does
    // not exist.
    ASSERT_TRUE(picture->savePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const std::string review = test::reviewPicturePath("visuals_sample.png");
    std::error_code ec;
    // The error_code overload does not throw on a failed copy, so this extra copy cannot decide
    // the test result.
    std::filesystem::copy_file(path, review, std::filesystem::copy_options::overwrite_existing, ec);

    // The background shows where nothing is drawn; the title's yellow is there.
    EXPECT_EQ(picture->getPixel(5, 5), 0x283C2DFFu);
    bool yellow = false;
    for (int x = 180; x < 460 && !yellow; ++x) {
        // Picture rows count from the top while scene y counts from the bottom: the title at y =
        // 300 of 360 lies around row 60, the middle of this band. Both loops stop at the first
        // hit.
        for (int y = 40; y < 80 && !yellow; ++y) {
            const eng::Color4B c = test::unpack(picture->getPixel(x, y));
            // The limits sit a little off the title colour {255, 230, 90}, which leaves room for
            // slightly blended pixels.
            yellow = c.r > 240 && c.g > 210 && c.b < 120;
        }
    }
    EXPECT_TRUE(yellow);
}
