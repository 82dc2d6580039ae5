/*
 * Draws one large picture that samples the generated pack, so that people can judge the art while
 * the test checks that each sample loads. The sprite sheets are registered first, then
 * loadArmature puts each armature's textures and description into the engine's caches, and Grid
 * places the posed samples in cells from the top left. An ASSERT in the test body stops it before
 * the picture is written, while one inside Grid only skips that sample. Positions follow from the
 * order of the calls, so an inserted sample shifts those after it, up to the next row break that
 * has cells to spare.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/files/file_utils.h"
#include "engine/files/zip_archive.h"
#include "engine/formats/armature_json.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/labels/label.h"
#include "engine/render/offscreen_picture.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture_cache.h"
#include "rotwatch_settings.h"
#include "tests/support/picture.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr float kCell = 100;
// The 100 is kCell as an integer, so change both together. This gives 16 columns, and a height of
// 1200 has room for 12 rows; Grid does not check for running past the last one.
constexpr int kColumns = kWidth / 100;

// Registers "<folder>/<name>" the way the game loads an armature: the
// description out of its password archive, its loose textures as frames.
bool loadArmature(eng::FileUtils& files, const std::string& folder, const std::string& name)
{
    // Each step that can fail returns false: a missing archive, an entry that can't be read with
    // the password, text that doesn't parse, a missing texture. Frames registered before the
    // failure stay in the cache.
    const auto archive = files.getFileData(folder + "/" + name + ".zip");
    if (!archive) {
        return false;
    }
    const auto json =
        eng::readZipEntry(*archive, name + ".ExportJson", rotwatch::settings::kArchivePassword);
    if (!json) {
        return false;
    }
    const std::string text(json->begin(), json->end());
    const auto description = eng::readArmatureJson(text);
    if (!description) {
        return false;
    }
    // The description is parsed here for its texture list; the cache below gets the same text
    // whole. Textures go in first, so the frames exist by the time an armature is created.
    for (const std::string& texture : description->textures) {
        eng::Texture* picture = eng::TextureCache::get()->addImage(folder + "/" + texture + ".png");
        if (!picture) {
            return false;
        }
        // The frame's key is the texture name without its folder, so textures of the same name
        // from two armatures would meet under one key.
        eng::SpriteFrameCache::get()->addSpriteFrame(eng::SpriteFrame::createWithTexture(picture),
                                                     texture + ".png");
    }
    return eng::ArmatureDataCache::get()->addArmatureFromMemory(folder + "/" + name + ".ExportJson",
                                                                text);
}

// Lays samples out left to right, top to bottom, one per 100 x 100 cell.
class Grid {
public:
    explicit Grid(eng::Scene& scene) : m_scene(scene) {}

    /// The next cell's centre bottom in scene space (y up).
    eng::Vec2 next(float dy = 0)
    {
        // Index 0 gives x 50 and y 1100; index 17 is column 1 of row 1, at x 150 and y 1000. Each
        // call uses up a cell, and dy moves the point up from the cell's bottom edge.
        const int col = m_index % kColumns;
        const int row = m_index / kColumns;
        ++m_index;
        return {kCell * static_cast<float>(col) + kCell / 2,
                static_cast<float>(kHeight) - kCell * static_cast<float>(row + 1) + dy};
    }
    void newRow()
    {
        // At the start of a row nothing happens, so no blank row appears. After the 16 units and 3
        // bosses the index is 19, and adding 13 moves it to 32.
        if (m_index % kColumns != 0) {
            m_index += kColumns - m_index % kColumns;
        }
    }
    void addSprite(eng::Sprite* sprite)
    {
        // ASSERT_NE returns from this method only, so the test fails but goes on drawing. No cell
        // is taken, and later samples move up by one.
        ASSERT_NE(sprite, nullptr);
        const eng::Size size = sprite->getContentSize();
        // Shrinks the longer side to 92, which leaves a gap between neighbours, and doesn't
        // enlarge: 200 x 80 is scaled by 0.46, 40 x 40 stays as it is. The 1.0f in the max keeps
        // an empty picture from dividing by zero.
        const float scale = std::min(1.0f, 92.0f / std::max({size.width, size.height, 1.0f}));
        sprite->setScale(scale);
        const eng::Vec2 at = next(kCell / 2);
        sprite->setPosition(at.x, at.y);
        m_scene.addChild(sprite);
    }
    void addArmature(const std::string& name, const std::string& movement, int frame, float scale)
    {
        eng::Armature* armature = eng::Armature::create(name);
        ASSERT_NE(armature, nullptr) << name;
        // An armature stands on its origin, so it goes 12 units above the cell's bottom edge, not
        // in the middle. Its size isn't fitted to the cell; the caller picks a scale that fits.
        const eng::Vec2 at = next(12);
        armature->setPosition(at.x, at.y);
        armature->setScale(scale);
        m_scene.addChild(armature);
        // The movement has to be playing before the jump, because the frame number counts within
        // it. Pausing there makes the picture the same on each run.
        armature->getAnimation()->play(movement);
        armature->getAnimation()->gotoAndPause(frame);
    }

private:
    eng::Scene& m_scene;
    int m_index = 0;
};

// A sample of every kind of picture the art modules make, and armatures
// posed through the engine, drawn into one picture for people to look at:
// build/<dir>/pictures/contact_sheet.png beside the pack.
TEST(ContentPackContactSheet, DrawsASampleOfEveryKindOfPicture)
{
    // The pack is the app's root folder, so the relative paths below resolve inside it.
    test::HeadlessApp app({kWidth, kHeight}, packRoot());
    eng::SpriteFrameCache& frames = *eng::SpriteFrameCache::get();
    for (const char* sheet :
         {"bullet/boom_sheet.plist", "bullet/sheet_dead.plist", "bullet/hit1.plist",
          "bullet/rwbullets_sheet.plist", "bullet/ptcle_sheet.plist", "ui/unit_icon.plist",
          "towerccs/z_firefx_sheet.plist", "scene/zombiecomic_en.plist"}) {
        // Must come before the sprites created by frame name further down, which are looked up in
        // this cache.
        ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
    }
    // Depth -10 keeps the background behind the samples, which are added at the default depth.
    app.scene().addChild(eng::LayerColor::create({70, 82, 60, 255}), -10);
    Grid grid(app.scene());

    const std::vector<std::pair<std::string, std::string>> units = {
        {"unit_zom_adam", "walk"},      {"unit_zom_runner", "walk"},
        {"unit_zom_crawler", "walk"},   {"unit_zom_brute", "attack"},
        {"unit_zom_crow", "walk"},      {"unit_zom_bloater", "walk"},
        {"unit_zom_nurse", "walk"},     {"unit_zom_digger", "attack"},
        {"unit_zom_spitter", "attack"}, {"unit_zom_blinker", "walk"},
        {"unit_pc_soldier1", "attack"}, {"unit_pc_merc2", "walk"},
        {"unit_pc_barr2", "walk"},      {"unit_hero1", "walk"},
        {"unit_hero2", "attack"},       {"unit_hero3", "walk"}};
    for (const auto& [name, movement] : units) {
        ASSERT_TRUE(loadArmature(app.files(), "unitccs", name)) << name;
        // Frame 20 is where a unit's attack lands its hit, so the arm is shown at full reach;
        // frame 12 falls within the stride.
        grid.addArmature(name, movement, movement == "attack" ? 20 : 12, 1.2f);
    }
    for (const char* boss : {"unit_boss1", "unit_boss2", "unit_boss3"}) {
        ASSERT_TRUE(loadArmature(app.files(), "unitccs", boss));
        // Frame 12 is the peak of the wind-up, with the back arm raised.
        grid.addArmature(boss, "attack2", 12, 0.75f);
    }
    grid.newRow();
    ASSERT_TRUE(loadArmature(app.files(), "towerccs", "turret"));
    for (const char* gun :
         {"gun1", "gun3", "gun4a", "gun4b", "molo1", "molo4a", "molo4b", "minegun1", "minegun4b"}) {
        ASSERT_TRUE(loadArmature(app.files(), "towerccs", gun)) << gun;
        // The gun's first letters choose the body movement: "gun4a" gets body_gun, "molo1"
        // body_molo, and "minegun1", with an i after the m, body_mine. A gun name with another
        // beginning would also end up on body_mine.
        const std::string body = gun[0] == 'g'                    ? "body_gun"
                                 : gun[0] == 'm' && gun[1] == 'o' ? "body_molo"
                                                                  : "body_mine";
        // Taken once for both armatures, so the gun stands on its turret in one cell. The turret
        // is added first and is therefore drawn beneath the gun.
        const eng::Vec2 at = grid.next(12);
        eng::Armature* base = eng::Armature::create("turret");
        base->setPosition(at.x, at.y);
        app.scene().addChild(base);
        base->getAnimation()->play(body);
        base->getAnimation()->gotoAndPause(0);
        eng::Armature* top = eng::Armature::create(gun);
        top->setPosition(at.x, at.y);
        app.scene().addChild(top);
        top->getAnimation()->play("se");
        top->getAnimation()->gotoAndPause(0);
    }
    ASSERT_TRUE(loadArmature(app.files(), "towerccs", "bar1"));
    grid.addArmature("bar1", "bar_lv4b", 0, 1.2f);
    ASSERT_TRUE(loadArmature(app.files(), "eff_flash", "muzzleflash"));
    grid.addArmature("muzzleflash", "flash_mg", 3, 2.0f);
    for (const char* base : {"base01", "base03", "base05"}) {
        ASSERT_TRUE(loadArmature(app.files(), "towerccs", base));
    }
    // A different camp with a different health movement each time, so three pictures cover both
    // kinds of variation.
    grid.addArmature("base01", "100", 0, 0.8f);
    grid.addArmature("base03", "50", 0, 0.8f);
    grid.addArmature("base05", "25", 0, 0.8f);
    grid.newRow();
    ASSERT_TRUE(loadArmature(app.files(), "bullet", "rwbullets"));
    // The vector's type is spelled out because a range-for can't deduce pairs from bare nested
    // braces.
    for (const auto& [movement, frame] :
         std::vector<std::pair<std::string, int>>{{"fx_blast", 8},
                                                  {"fire1", 10},
                                                  {"fire2", 10},
                                                  {"mine1_1", 0},
                                                  {"fx_heal", 10},
                                                  {"fx_smash", 8},
                                                  {"molo_fly", 5},
                                                  {"fx_bomb", 20}}) {
        grid.addArmature("rwbullets", movement, frame, 1.3f);
    }
    ASSERT_TRUE(loadArmature(app.files(), "bullet", "_sp_sat1"));
    grid.addArmature("_sp_sat1", "_sp_sat1", 25, 0.8f);
    for (const char* ui : {"rw_rallypoint", "aim_snipe", "aim_bomb", "rw_tutorial1"}) {
        ASSERT_TRUE(loadArmature(app.files(), "ui", ui)) << ui;
    }
    grid.addArmature("rw_rallypoint", "loop", 10, 1.5f);
    grid.addArmature("aim_snipe", "default", 0, 0.8f);
    grid.addArmature("aim_bomb", "default", 0, 0.8f);
    grid.addArmature("rw_tutorial1", "tut1", 25, 1.0f);
    ASSERT_TRUE(loadArmature(app.files(), "ui", "ui_jimmy"));
    // Frame 20 is the middle of buy1, where the arm is turned furthest. An upright figure at scale
    // 3 is about 190 units tall, and 0.45 brings it to about 85, which fits the cell above the
    // 12-unit offset.
    grid.addArmature("ui_jimmy", "buy1", 20, 0.45f);
    grid.newRow();
    // These names are frames inside the sheets registered at the start, unlike the loose picture
    // files in the lists after them.
    for (const char* frame :
         {"zboom1_0003.png", "zboom2_0004.png", "zboom3_0004.png", "boom1_0003.png",
          "boom6_0005.png", "boom9_0006.png", "hit1_0002.png", "z_firefx_0002.png",
          "bul_rocket.png", "ptcle_trail2.png", "unit_icon_1010.png", "unit_icon_9401.png",
          "zombiecomic_pg5_1.png"}) {
        grid.addSprite(eng::Sprite::createWithSpriteFrameName(frame));
    }
    for (const char* picture :
         {"debris/zboom1_d1.png", "bullet/boom9_d1.png", "ui/map_loc_icon_0002.png"}) {
        grid.addSprite(eng::Sprite::create(picture));
    }
    // The 13 frames and 3 files have filled their row of 16 exactly, so this changes nothing now;
    // it keeps the next group on a fresh row if one of those lists changes.
    grid.newRow();
    for (const char* picture :
         {"ui/item_1010.png", "ui/item_2011.png", "ui/item_3031.png", "ui/item_4021.png",
          "ui/item_8003.png", "ui/menu_build_101.png", "ui/menu_build_204.png",
          "ui/menu_build_305.png", "ui/menu_build_402.png", "ui/menu_build_903.png",
          "ui/menu_build_mount_9402.png", "ui/btn1_stop.png", "ui/btn_new_zombie.png",
          "ui/btn1_yes.png", "ui/btn1_lv3.png", "ui/coin_g_s.png"}) {
        grid.addSprite(eng::Sprite::create(picture));
    }
    for (const char* picture :
         {"ui/ready_btn_dif2.png", "ui/ready_btn_start.png", "ui/shop_btn_buy.png",
          "ui/typo_boom1.png", "ui/typo_cri1.png", "ui/map_loc_icon_g2.png", "ui/tip1003.png",
          "ui/com_logo.png", "ui/button_scale9.png", "ui/textbox_scale9.png", "ui/tower_range.png",
          "towerccs/tower_anc.png", "ui/build_bar1b.png", "ui/map_loc_icon_l2.png", "ui/btn1_0.png",
          "ui/btn1_frm_b.png"}) {
        grid.addSprite(eng::Sprite::create(picture));
    }
    grid.newRow();
    // Reserves a cell only for its height; the labels are far wider than a cell and set their own
    // x. This is row 7, so y is 400 and the three bitmap fonts go at 460, 415 and 370.
    const eng::Vec2 fontsAt = grid.next();
    float y = fontsAt.y + 60;
    for (const char* font : {"ui/rwfont_58.fnt", "ui/score2.fnt", "ui/score.fnt"}) {
        auto* label = eng::BitmapFontLabel::create(font, "OPEN ROUTE 1234 +50");
        ASSERT_NE(label, nullptr) << font;
        label->setPosition(420, y);
        app.scene().addChild(label);
        y -= 45;
    }
    // Hangul and Latin in one label, so the font file is sampled in both scripts.
    auto* ttf = eng::Label::createWithTTF("좀비 경보! Rotwatch", "NanumGothicExtraBold.ttf", 36);
    ASSERT_NE(ttf, nullptr);
    ttf->setPosition(1180, fontsAt.y + 30);
    app.scene().addChild(ttf);

    // Runs one frame of the engine before drawing; the paused armatures keep their poses through
    // it.
    app.step(1.0f / 60);
    auto picture = test::renderScene(app.director(), eng::Color4B::Black);
    // Goes up two levels from the pack's root: a root of "out/pack/data" puts the picture in
    // "out/pictures". With a trailing slash, the first parent_path would remove only the slash.
    const std::filesystem::path folder =
        std::filesystem::path(packRoot()).parent_path().parent_path() / "pictures";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "contact_sheet.png").string();
    ASSERT_TRUE(picture->savePng(path));
    // An almost empty picture of this size compresses to far less, so the limit catches a sheet
    // where little was drawn. It says nothing about whether the samples look right.
    EXPECT_GT(std::filesystem::file_size(path), 50'000u);
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

}  // namespace

}  // namespace content::check
