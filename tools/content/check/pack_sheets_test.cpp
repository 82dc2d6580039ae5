#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/formats/bmfont.h"
#include "engine/formats/particle_plist.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

using ContentPackSheets = PackTest;

// Every sheet loads through the sprite-frame cache, and the frames the game
// looks up by name are in the sheets it loads.
TEST_F(ContentPackSheets, EverySheetLoadsAndHoldsTheFramesTheGameAsksFor)
{
    eng::SpriteFrameCache& frames = *eng::SpriteFrameCache::get();
    for (const char* sheet :
         {"bullet/boom_sheet.plist", "bullet/sheet_dead.plist", "bullet/hit1.plist",
          "bullet/hit_telsa1.plist", "bullet/sat_ray.plist", "bullet/rwbullets_sheet.plist",
          "bullet/ptcle_sheet.plist", "ui/unit_icon.plist", "towerccs/z_firefx_sheet.plist",
          "ui/rw_aim_reticle10.plist", "scene/zombiecomic_en.plist"}) {
        EXPECT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
    }
    std::set<std::string> wanted = {"ptcle_trail1.png", "ptcle_trail2.png", "reticle1.png",
                                    "hit1_0001.png",    "boom6_0001.png",   "boom9_0001.png"};
    const PackTable units = readPackTable("dat/unit.zip");
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        wanted.insert(units.cell(r, "deadani") + "_0001.png");
    }
    const PackTable bullets = readPackTable("dat/bullets.zip");
    for (std::size_t r = 0; r < bullets.rows.size(); ++r) {
        wanted.insert(bullets.cell(r, "deadAni") + "_0001.png");
        const int proj = bullets.number(r, "projType");
        if (proj >= 100 && proj <= 103) {
            wanted.insert(bullets.cell(r, "filename") + ".png");
        }
    }
    for (int page = 1; page <= 22; ++page) {
        wanted.insert("zombiecomic_pg" + std::to_string(page) + "_1.png");
    }
    for (const std::string& name : wanted) {
        EXPECT_TRUE(frames.getSpriteFrameByName(name)) << name;
    }
    // The Korean comic replaces the English one frame for frame.
    frames.removeSpriteFramesFromFile("scene/zombiecomic_en.plist");
    EXPECT_TRUE(frames.addSpriteFramesWithFile("scene/zombiecomic_kr.plist"));
    EXPECT_TRUE(frames.getSpriteFrameByName("zombiecomic_pg22_2.png"));
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

// Debris of every death effect lies where the game finds it: the preloaded
// four in debris/, the others in a folder the picture lookup searches.
TEST_F(ContentPackSheets, EveryDeathEffectHasItsDebris)
{
    std::set<std::string> effects;
    const PackTable units = readPackTable("dat/unit.zip");
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        effects.insert(units.cell(r, "deadani"));
    }
    const PackTable bullets = readPackTable("dat/bullets.zip");
    for (std::size_t r = 0; r < bullets.rows.size(); ++r) {
        effects.insert(bullets.cell(r, "deadAni"));
    }
    const std::set<std::string> preloaded = {"zboom1", "zboom2", "zboom3", "boom1"};
    for (const std::string& effect : effects) {
        const std::string folder = preloaded.count(effect) ? "debris/" : "bullet/";
        EXPECT_TRUE(app.files().isFileExist(folder + effect + "_d1.png")) << effect;
    }
}

TEST_F(ContentPackSheets, TheTrailEmitterReads)
{
    const auto text = app.files().getStringFromFile("bullet/ptcle_bulltrail1.plist");
    ASSERT_TRUE(text);
    const auto emitter = eng::readParticlePlist(*text);
    ASSERT_TRUE(emitter);
    EXPECT_GT(emitter->life, 0.0f);
    EXPECT_GT(emitter->maxParticles, 0);
}

// The bitmap fonts read through the engine, cover what the game writes with
// them, and make labels; the TTF sits at the root under its bare name.
TEST_F(ContentPackSheets, FontsLoadAndCoverTheirTexts)
{
    EXPECT_TRUE(app.files().isFileExist("NanumGothicExtraBold.ttf"));
    for (const char* path : {"ui/score.fnt", "ui/score2.fnt", "ui/rwfont_58.fnt"}) {
        SCOPED_TRACE(path);
        const auto text = app.files().getStringFromFile(path);
        ASSERT_TRUE(text);
        const auto font = eng::parseBMFont(*text);
        ASSERT_TRUE(font);
        std::set<std::uint32_t> ids;
        for (const eng::BMFontChar& c : font->chars) {
            ids.insert(c.id);
        }
        for (const char c : std::string("0123456789+:/ BCOPENROUTEVNTIabcxyz")) {
            EXPECT_TRUE(ids.count(static_cast<unsigned char>(c))) << "'" << c << "'";
        }
        auto* label = eng::BitmapFontLabel::create(path, "OPEN\nROUTE 12:05");
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->getContentSize().width, 0.0f);
    }
}

}  // namespace

}  // namespace content::check
