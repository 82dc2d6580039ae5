#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game/data/DKstrParser.h"
#include "tools/content/check/pack_files.h"
#include "tools/content/texts/ui_texts.h"

namespace content::check {

namespace {

using ContentPackTexts = PackTest;

std::map<std::string, std::string> uiTexts(const char* path)
{
    std::map<std::string, std::string> texts;
    DKstrParser().loadUiTextFile(path, texts);
    return texts;
}

// The reader turns a key's "|" into a line break.
std::string asRead(std::string text)
{
    for (char& c : text) {
        if (c == '|') {
            c = '\n';
        }
    }
    return text;
}

// Both UI-text files hold the same keys; the Korean one translates every one
// of them, the English one spells each key out, except where a key names a
// vendor's service (players read of our own cloud backup in both languages)
// and where the table rewords a key whose words mislead or read badly.
TEST_F(ContentPackTexts, UiTextFilesShareTheirKeysAndKoreanTranslatesEveryOne)
{
    const auto en = uiTexts("dat/desc_ui_en.zip");
    const auto kr = uiTexts("dat/desc_ui_kr.zip");
    std::map<std::string, std::string> reworded;
    for (const UiText& t : fixedUiTexts()) {
        if (t.en) {
            reworded[asRead(t.key)] = asRead(t.en);
        }
    }
    EXPECT_EQ(reworded.at("SOLD OUT"), "OWNED");  // what the mark means: the player has it
    EXPECT_NE(reworded.at(asRead("Clear normal level with 2star|to play hard level")).find("Normal"),
              std::string::npos);  // names the difficulty
    // Numbers read as words do: "Fires 6 rounds", "Reload time 12 sec".
    EXPECT_EQ(reworded.at("Round of fire") + " 6" + reworded.at("round"), "Fires 6 rounds");
    EXPECT_EQ(reworded.at("sec"), " sec");
    EXPECT_EQ(reworded.at("Damge per second"), "Damage per second");
    ASSERT_GT(kr.size(), 150u);
    ASSERT_EQ(en.size(), kr.size());
    for (const auto& [key, text] : kr) {
        ASSERT_TRUE(en.count(key)) << key;
        if (key.find("GooglePlay") != std::string::npos) {
            EXPECT_EQ(en.at(key).find("Google"), std::string::npos) << key;
            EXPECT_NE(en.at(key).find("cloud backup"), std::string::npos) << key;
            EXPECT_EQ(text.find("구글"), std::string::npos) << key;
        } else if (reworded.count(key)) {
            EXPECT_EQ(en.at(key), reworded.at(key)) << key;
        } else {
            EXPECT_EQ(en.at(key), key);
        }
        EXPECT_NE(text, key) << "untranslated: " << key;
        // Hangul syllables are encoded from 0xEA to 0xED in their first byte.
        EXPECT_NE(text.find_first_of("\xEA\xEB\xEC\xED"), std::string::npos) << key;
    }
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

// The two controls players could not find are in the basic-controls lesson:
// the hero moves by the hero button of a tower's ring, and a special weapon
// is dragged from its button onto the road.
TEST_F(ContentPackTexts, TheLessonSaysHowToMoveTheHeroAndFireAWeapon)
{
    std::map<int, std::string> steps;
    DKstrParser().loadDescFile("dat/desc_tip_en.zip", steps);
    EXPECT_NE(steps[5002].find("hero button in its ring"), std::string::npos) << steps[5002];
    EXPECT_NE(steps[5004].find("drag a weapon button"), std::string::npos) << steps[5004];
}

TEST_F(ContentPackTexts, DescriptionFilesOfBothLanguagesCoverTheSameIds)
{
    for (const char* base : {"desc_unit", "desc_upgrade", "desc_item", "desc_map", "desc_tip"}) {
        std::map<int, std::string> en;
        std::map<int, std::string> kr;
        DKstrParser().loadDescFile(std::string("dat/") + base + "_en.zip", en);
        DKstrParser().loadDescFile(std::string("dat/") + base + "_kr.zip", kr);
        ASSERT_FALSE(en.empty()) << base;
        ASSERT_EQ(en.size(), kr.size()) << base;
        for (const auto& [id, text] : en) {
            ASSERT_TRUE(kr.count(id)) << base << " " << id;
            EXPECT_NE(kr.at(id), text) << base << " " << id;
        }
    }
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

}  // namespace

}  // namespace content::check
