#include <string>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/files/file_utils.h"
#include "engine/platform/platform.h"
#include "game/data/DKgamedata.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "tests/support/game_singletons.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// The game's own loaders over the pack, in each language the pack serves.
class ContentPackLoaders : public PackTest, public ::testing::WithParamInterface<eng::Language> {
protected:
    ContentPackLoaders()
    {
        app.platform().setLanguage(GetParam());
        test::resetGameSingletons();
    }
    ~ContentPackLoaders() override { test::resetGameSingletons(); }

    void expectNoMessageBoxes()
    {
        for (const auto& box : app.platform().getMessageBoxes()) {
            ADD_FAILURE() << box.title << ": " << box.text;
        }
    }
};

TEST_P(ContentPackLoaders, GameDataLoadsWithoutAMessageBox)
{
    DKgamedata& data = DKgamedata::ref();
    expectNoMessageBoxes();
    EXPECT_FALSE(data.getBaseUnits().empty());
    EXPECT_FALSE(data.getBaseTowers().empty());
    EXPECT_FALSE(data.getBaseBullets().empty());
    EXPECT_FALSE(data.getItems().empty());
    EXPECT_FALSE(data.getHeroBuffs().empty());
    EXPECT_EQ(data.getStgRewards().size(), 26u);
}

// Every text a screen asks for is there: nothing reads as the default text,
// no composed description runs into a missing definition, and the tower
// figures never divide by zero.
TEST_P(ContentPackLoaders, EveryTextTheScreensAskForIsThere)
{
    DKgamedata& data = DKgamedata::ref();
    const std::string missing = data.getDefaultText();
    for (int type = 1; type <= 4; ++type) {
        for (int level = 1; level <= 5; ++level) {
            const int id = type * 100 + level;
            EXPECT_NE(data.getUpgradeDef(id), nullptr) << "upgrade " << id;
            EXPECT_NE(std::string(data.getTowerDesc(id)), missing) << "tower " << id;
        }
    }
    for (const auto& [id, unit] : data.getBaseUnits()) {
        EXPECT_NE(std::string(data.getUnitDesc(id)), missing) << "unit " << id;
    }
    for (const auto& [id, item] : data.getItems()) {
        const std::string desc = data.getItemDesc(id);
        EXPECT_NE(desc, missing) << "item " << id;
        EXPECT_EQ(desc.find("DEF NOT FOUND"), std::string::npos) << "item " << id;
    }
    for (const int id : {91, 92, 10, 11, 3, 24, 21}) {
        EXPECT_NE(std::string(data.getDesc(id)), missing) << "desc " << id;
    }
    for (const int area : {1, 2, 3, 4, 5}) {
        for (int location = 1; location <= 5; ++location) {
            const int map = area * 10 + location;
            EXPECT_NE(std::string(data.getstageDesc(map)), missing) << "map " << map;
            EXPECT_NE(data.getStgReward(map), nullptr) << "map " << map;
        }
    }
    for (int tip = 1000; tip <= 1014; ++tip) {
        EXPECT_NE(std::string(data.getTipDesc(tip)), missing) << "tip " << tip;
    }
    for (int step = 5001; step <= 5005; ++step) {
        EXPECT_NE(std::string(data.getTipDesc(step)), missing) << "tutorial step " << step;
    }
    expectNoMessageBoxes();
}

INSTANTIATE_TEST_SUITE_P(Languages, ContentPackLoaders,
                         ::testing::Values(eng::Language::English, eng::Language::Korean,
                                           eng::Language::German),
                         [](const ::testing::TestParamInfo<eng::Language>& param) {
                             switch (param.param) {
                             case eng::Language::Korean: return std::string("Korean");
                             case eng::Language::German: return std::string("German");
                             default: return std::string("English");
                             }
                         });

// Korean players see every name translated: the key (English) never comes
// back unchanged.
using ContentPackKorean = PackTest;

TEST_F(ContentPackKorean, NamesAreTranslated)
{
    app.platform().setLanguage(eng::Language::Korean);
    test::resetGameSingletons();
    DKgamedata& data = DKgamedata::ref();
    std::vector<std::string> keys;
    for (const auto& [id, unit] : data.getBaseUnits()) {
        keys.emplace_back(unit.name);
    }
    for (const auto& [id, item] : data.getItems()) {
        keys.emplace_back(item.name);
    }
    for (const auto& [id, tower] : data.getBaseTowers()) {
        keys.emplace_back(tower.name);
    }
    for (const char* key : {"WellMart", "Orange St.", "Cemetery", "Amusement Park", "Hospital",
                            "TAP TO START", "Damge per second", "Are you sure to return\nto map screen?",
                            "You can't buy costume for \na hero you don't have"}) {
        keys.emplace_back(key);
    }
    for (const std::string& key : keys) {
        EXPECT_NE(std::string(data.getUIText(key.c_str())), key) << key;
    }
    test::resetGameSingletons();
}

// A new profile owns the default items and equips the default hero; every
// one of them must be defined, and the sound manager preloads every voice and
// fire sound the tables name.
class ContentPackProfile : public PackTest {
protected:
    ContentPackProfile()
    {
        test::resetGameSingletons();
    }
    ~ContentPackProfile() override
    {
        test::resetGameSingletons();
    }
};

TEST_F(ContentPackProfile, ANewProfileAndTheSoundsLoadWithoutAMessageBox)
{
    DKgamedata::ref();
    DKplayerdata& player = DKplayerdata::ref();
    ASSERT_TRUE(player.load(1));
    EXPECT_TRUE(player.newProfile);
    std::vector<sItemdef*> items;
    for (const int group : {0, 2, 3, 4, 5, 7, 8, 20}) {
        player.getMyItemDeflist(group, items);
    }
    EXPECT_FALSE(items.empty());
    EXPECT_EQ(player.getSelectedHeroUnitId(), 9401);
    DKsndMgr::ref();
    for (const auto& box : app.platform().getMessageBoxes()) {
        ADD_FAILURE() << box.title << ": " << box.text;
    }
}

// The start-up preload of armatures, sheets and frame animations: it needs
// every piece of art the tables name, so a missing one shows as a message box.
TEST_F(ContentPackProfile, TheAnimationPreloadFindsEverything)
{
    DKgamedata::ref();
    DKanimMgr::ref();
    for (const auto& box : app.platform().getMessageBoxes()) {
        ADD_FAILURE() << box.title << ": " << box.text;
    }
    test::resetGameSingletons();
}

}  // namespace

}  // namespace content::check
