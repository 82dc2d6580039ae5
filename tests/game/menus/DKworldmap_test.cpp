/*
 * Tests a map of locations: which of them get a button, what picture, number and star badge they
 * carry, and where the marker and the cursor stand. Results of earlier stages go into the shared
 * player data first; open() then writes a layout and builds the map from both. The helpers read
 * the outcome back from the node tree by tag or by type. Some tests go on to change a finished map
 * by calling its control and report handlers directly.
 */
#include "game/menus/DKworldmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/labels/label.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/data/DKgamedata.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/picture.h"

namespace {

/// Holders for every location but `missing`, 40 apart along y = 300.
std::string worldMapLayout(int missing)
{
    std::string holders;
    for (int i = 0; i < 25; ++i) {
        // Leaving one out keeps its gap in the row, because x comes from the index: the first
        // holder is at 40 and the last at 40 + 40 * 24 = 1000.
        if (LOCATION_ORDER[i] == missing) {
            continue;
        }
        // A holder's tag is the location id, which is how holder() finds it. The comma at the end
        // is needed because map_icon follows in the same array.
        holders += R"({"type": "Widget", "name": "loc", "tag": )" + std::to_string(LOCATION_ORDER[i]) +
                   R"(, "position": [)" + std::to_string(40 + 40 * i) + R"(, 300], "size": [20, 20]},)";
    }
    return R"({"version": 1, "designSize": [1024, 768], "root": {"type": "Panel", "children": [
      {"type": "ImageView", "name": "Image_back", "size": [1024, 768], "anchor": [0, 0], "children": [)" +
           holders + R"(
        {"type": "Widget", "name": "map_icon", "position": [100, 700], "size": [10, 10]},
        {"type": "ImageView", "name": "map_cursor", "size": [10, 10]}]},
      {"type": "Button", "name": "Button_reveal", "tag": 39305, "position": [50, 50], "size": [40, 40]}]}})";
}

class DKworldmapTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        test::writeBlockFont(assets, "ui/score2", 8, 12);
        startApp(assets.path());
        // Both singletons are brought up here so that whatever their start-up reports comes before
        // the clearing below. After it, boxLines() holds only what the test itself causes.
        DKgamedata::ref();
        DKanimMgr::ref();
        app->platform().clearMessageBoxes();
    }
    // Zero is not the id of a location, so by default no holder is left out.
    void open(int missingHolder = 0)
    {
        const std::string path = writeLayoutFile("mapback.json", worldMapLayout(missingHolder));
        map = DKworldmap::create(path.c_str(), {0, 0}, sReport{});
        ASSERT_NE(map, nullptr);
        app->scene().addChild(map, 1);
        // A step of zero length runs a frame without using up time, so the cursor's wait before it
        // travels is still whole when the test starts.
        app->step(0);
    }
    eng::Widget* holder(int id) const
    {
        return dynamic_cast<eng::Widget*>(map->getBack()->getChildByTag(id));
    }
    // The button is a child of its holder and has the same tag, so the id is looked up twice,
    // first in the back picture and then in the holder. The result is null when either is absent.
    eng::Button* locationButton(int id) const
    {
        eng::Widget* h = holder(id);
        return h ? dynamic_cast<eng::Button*>(h->getChildByTag(id)) : nullptr;
    }
    // The number is the bitmap font label on the holder, not on the button. The holder has to
    // exist.
    std::string numberOn(int id) const
    {
        for (eng::Node* child : holder(id)->getChildren()) {
            if (auto* label = dynamic_cast<eng::BitmapFontLabel*>(child)) {
                return label->getString();
            }
        }
        return "<none>";
    }
    // An empty string means a button without a badge, so call this only for a location that has
    // its button.
    std::string badgeOn(int id) const
    {
        for (eng::Node* child : locationButton(id)->getChildren()) {
            if (auto* image = dynamic_cast<eng::ImageView*>(child)) {
                return image->getTexturePath();
            }
        }
        return "";
    }
    std::string previewName() const
    {
        // The placeholder text tells a label that is absent from one that is empty.
        auto* label = dynamic_cast<eng::Label*>(map->getMapIcon()->getChildByTag(39304));
        return label ? label->getString() : "<none>";
    }
    int locationsWithButtons() const
    {
        int count = 0;
        for (const int id : LOCATION_ORDER) {
            // The condition adds 0 or 1, and a location without a holder counts as 0.
            count += holder(id) && locationButton(id);
        }
        return count;
    }
    std::vector<std::string> boxLines() const
    {
        std::vector<std::string> out;
        for (const auto& box : app->platform().getMessageBoxes()) {
            out.push_back(box.title + ": " + box.text);
        }
        return out;
    }

    test::TempAssetDir assets;
    DKworldmap* map = nullptr;
};

}  // namespace

TEST_F(DKworldmapTest, FreshProfileShowsOnlyTheFirstLocationWithMarkerAndCursorOverIt)
{
    open();
    EXPECT_EQ(locationsWithButtons(), 1);
    ASSERT_NE(locationButton(11), nullptr);
    EXPECT_EQ(locationButton(11)->getNormalTexturePath(), "ui/map_loc_icon_l0.png");
    EXPECT_EQ(badgeOn(11), "");
    EXPECT_EQ(numberOn(11), "1");
    EXPECT_EQ(map->getSelectedMap(), 11);
    EXPECT_EQ(DKplayerdata::ref().stageId, 11);
    EXPECT_EQ(previewName(), "WellMart 1");

    ASSERT_NE(map->getNextMarker(), nullptr);
    // The marker stands 5 above the holder and the travelling cursor ends on it. A cursor placed
    // by a selection stands 12 above the holder instead, as later tests expect.
    const eng::Vec2 markerAt = holder(11)->getPosition() + eng::Vec2{0, 5};
    EXPECT_EQ(map->getNextMarker()->getPosition(), markerAt);
    app->advance(2.1f);  // the cursor travels to the marker after 0.8 s, over 1.2 s
    EXPECT_EQ(map->getCursor()->getPosition(), markerAt);
    EXPECT_TRUE(boxLines().empty());
}

TEST_F(DKworldmapTest, ButtonsShowTheHardestDifficultyWonAndItsStars)
{
    struct Case {
        int mapId;
        int clearData;
        const char* difficultyImage;
        const char* badge;
    };
    // Clear data keeps the stars of each difficulty in one decimal digit: hundreds for Hard, tens
    // for Easy, units for Normal. 231 is 2 stars on Hard, 3 on Easy and 1 on Normal, so the button
    // takes the Hard picture l3 and the badge g2, even though Easy earned more stars.
    const Case cases[] = {
        {11, 300, "ui/map_loc_icon_l3.png", "ui/map_loc_icon_g3.png"},  // Hard, 3 stars
        {12, 10, "ui/map_loc_icon_l1.png", "ui/map_loc_icon_g1.png"},   // only Easy won
        {13, 231, "ui/map_loc_icon_l3.png", "ui/map_loc_icon_g2.png"},  // Hard beats the rest
        {14, 2, "ui/map_loc_icon_l2.png", "ui/map_loc_icon_g2.png"},    // Normal
        {15, 1, "ui/map_loc_icon_l2.png", "ui/map_loc_icon_g1.png"},
    };
    for (const Case& c : cases) {
        DKplayerdata::ref().setStageClearData(c.mapId, c.clearData);
    }
    open();
    for (const Case& c : cases) {
        ASSERT_NE(locationButton(c.mapId), nullptr) << c.mapId;
        EXPECT_EQ(locationButton(c.mapId)->getNormalTexturePath(), c.difficultyImage) << c.mapId;
        EXPECT_EQ(badgeOn(c.mapId), c.badge) << c.mapId;
    }
    // After the first area the next location is the cemetery, sixth in the order.
    ASSERT_NE(locationButton(31), nullptr);
    // The number is the place in LOCATION_ORDER and is not taken from the id.
    EXPECT_EQ(numberOn(31), "6");
    EXPECT_EQ(locationButton(31)->getNormalTexturePath(), "ui/map_loc_icon_l0.png");
    EXPECT_EQ(map->getSelectedMap(), 31);
    EXPECT_EQ(previewName(), "Cemetery 1");
}

TEST_F(DKworldmapTest, LocationWithoutHolderIsReportedAndTheRestIsBuilt)
{
    DKplayerdata::ref().setStageClearData(11, 1);
    DKplayerdata::ref().setStageClearData(12, 1);
    open(12);
    // Comparing the whole list also shows that the missing holder is reported once and that
    // nothing else is.
    EXPECT_EQ(boxLines(), (std::vector<std::string>{"ERROR: Map location image Not Found tag:12"}));
    EXPECT_NE(locationButton(11), nullptr);
    EXPECT_NE(locationButton(13), nullptr);  // the next location
}

TEST_F(DKworldmapTest, WithEverythingClearedThereIsNoMarkerAndTheSelectionStays)
{
    for (const int id : LOCATION_ORDER) {
        DKplayerdata::ref().setStageClearData(id, 1);
    }
    DKplayerdata::ref().stageId = 33;
    open();
    EXPECT_EQ(locationsWithButtons(), 25);
    EXPECT_EQ(map->getNextMarker(), nullptr);
    EXPECT_EQ(map->getSelectedMap(), 33);
    EXPECT_EQ(DKplayerdata::ref().stageId, 33);
    // With no marker to travel to, the cursor is over the selected location from the first frame.
    EXPECT_EQ(map->getCursor()->getPosition(), (holder(33)->getPosition() + eng::Vec2{0, 12}));
    EXPECT_EQ(previewName(), "Cemetery 3");
}

TEST_F(DKworldmapTest, SelectingALocationMovesTheCursorAtOnceAndStoresTheChoice)
{
    DKplayerdata::ref().setStageClearData(11, 1);
    open();
    // Outlasts the opening travel of 0.8 s and 1.2 s. With 11 won the cursor has gone to location
    // 12, so its return to 11 is a real move.
    app->advance(2.5f);
    map->onUiControl(UICTRL_BUTTON, 2, locationButton(11));
    EXPECT_EQ(map->getSelectedMap(), 11);
    EXPECT_EQ(DKplayerdata::ref().stageId, 11);
    EXPECT_EQ(map->getCursor()->getPosition(), (holder(11)->getPosition() + eng::Vec2{0, 12}));
    EXPECT_FLOAT_EQ(map->getCursor()->getScale(), 0.0f);  // the pulse starts again
    EXPECT_EQ(previewName(), "WellMart 1");
    auto* preview = map->getMapIcon()->getChildByTag(39303);
    ASSERT_NE(preview, nullptr);
    // The new preview starts out invisible and has faded in fully 0.2 s later.
    EXPECT_EQ(preview->getOpacity(), 0);
    app->advance(0.2f);
    EXPECT_EQ(preview->getOpacity(), 255);
}

TEST_F(DKworldmapTest, RevealAllShowsEveryLocationWithoutTouchingTheProfile)
{
    open();
    map->onUiControl(UICTRL_BUTTON, 2,
                     dynamic_cast<eng::Widget*>(map->getRoot()->findChildByTag(39305)));
    EXPECT_EQ(locationsWithButtons(), 25);
    EXPECT_TRUE(DKplayerdata::ref().clearData.empty());
}

TEST_F(DKworldmapTest, ReloadedSaveRebuildsTheMapAndOtherReportsAreIgnored)
{
    open();
    ASSERT_EQ(locationsWithButtons(), 1);
    // Changing the profile does not touch the finished map. The count stays at 1 after the
    // unrelated report and rises when the one tagged TAG_SAVE_RELOADED arrives.
    DKplayerdata::ref().setStageClearData(11, 1);
    eng::Node* other = eng::Node::create();
    other->setTag(1234);
    map->onMapmenuReport(other);
    EXPECT_EQ(locationsWithButtons(), 1);
    eng::Node* reloaded = eng::Node::create();
    reloaded->setTag(TAG_SAVE_RELOADED);
    map->onMapmenuReport(reloaded);
    // Location 11 is won and 12 is now open, which makes two buttons, with the newly opened one
    // selected.
    EXPECT_EQ(locationsWithButtons(), 2);
    EXPECT_EQ(map->getSelectedMap(), 12);
}

TEST_F(DKworldmapTest, AreaNamesOutsideTheFiveAreasFallBackToTheFirst)
{
    open();
    // Id 61 would belong to a sixth area, so the first area's name is used. Eight bytes hold seven
    // characters and the closing zero.
    char name[8];
    map->getNameOfMapId(61, name, sizeof name);
    EXPECT_STREQ(name, "WellMar");  // cut to the buffer, never past it
    char wide[32];
    map->getNameOfMapId(24, wide, sizeof wide);
    // The tens digit picks the area and the units digit the number within it: 24 is the fourth
    // location of the second area.
    EXPECT_STREQ(wide, "Orange St. 4");
}
