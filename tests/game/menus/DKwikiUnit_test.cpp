/*
 * Checks a paged grid of the units the player has met, fifteen to a page, against layouts, a unit
 * table and figures made up for the tests. SetUp() prepares those; open() then puts a list of met
 * ids into the shared player data, creates the page and lets 0.2 s pass. Tests tap the page's
 * widgets and read the slots back through shown(), while ids() builds the list to expect. The met
 * list goes in before the page is created, so each test calls open() once with everything it
 * needs.
 */
#include "game/menus/DKwikiUnit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/battle/ui/DKunitInfo.h"
#include "game/data/sUnitdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsSpr.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/touch_input.h"

namespace {

// Fifteen slots in three rows of five.
std::string unitPageLayout()
{
    std::string slots;
    for (int i = 0; i < 15; ++i) {
        // Slot 7, for example, gets tag 108 and stands in column 2 of row 1, at x 200 + 130 * 2 =
        // 460 and y 560 - 140 = 420. The leading comma lets the slots follow Button_next in the
        // children array. Touch starts off, so a slot that takes touches was switched on by the
        // page.
        slots += R"(,{"type": "Button", "name": "Button_slot", "tag": )" + std::to_string(101 + i) +
                 R"(, "touchEnabled": false, "position": [)" + std::to_string(200 + 130 * (i % 5)) +
                 ", " + std::to_string(560 - 140 * (i / 5)) + R"(], "size": [120, 120]})";
    }
    // The cursor is parked at y 1000, above the 768-high design, so finding it on a slot later
    // shows that the page moved it there.
    return R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "Panel", "name": "Panel_root", "size": [1024, 768], "children": [
        {"type": "Text", "name": "Label_title", "text": "x", "position": [512, 700]},
        {"type": "Panel", "name": "cursor", "position": [0, 1000], "size": [130, 130], "anchor": [0.5, 0.5]},
        {"type": "Button", "name": "Button_prev", "tag": 65782, "position": [60, 400], "size": [60, 90]},
        {"type": "Button", "name": "Button_next", "tag": 65784, "position": [960, 400], "size": [60, 90]})" +
           slots + R"(]},
      {"type": "Panel", "name": "group_right", "position": [1024, 0], "size": [10, 10], "children": [
        {"type": "Button", "name": "Button_close", "tag": 65535, "position": [-50, 720], "size": [60, 60]}]}
    ]
  }
})";
}

const char* const kInfoLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {"type": "Panel", "children": [
    {"type": "ImageView", "name": "Image_listback", "anchor": [0, 0], "size": [600, 400], "children": [
      {"type": "Text", "name": "Label_unit_name", "text": "", "position": [100, 60]},
      {"type": "Button", "name": "Button_next", "tag": 66016, "position": [580, 380], "size": [40, 40]}]}]}
})";

class DKwikiUnitTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        startApp(assets.root());
        cache.emplace();
        assets.addFile("ui/rw_wiki_unit_1.json", unitPageLayout());
        assets.addFile("ui/rw_unit_info_1.json", kInfoLayout);
        test::TableBuilder units = test::unitTable();
        // Ids 1001 to 1020 fill one page and leave five for a second. No row has id 1999, so tests
        // can use it as a met unit without a definition.
        for (int i = 1; i <= 20; ++i) {
            units.add({{"id", std::to_string(1000 + i)}, {"name", "zom" + std::to_string(i)}});
        }
        units.add({{"id", "1100"}, {"name", "big"}, {"filename", "wide"}});
        units.writeTo(assets, "unit");

        ASSERT_TRUE(cache->addArmatureFromMemory("unitccs/zom1.ExportJson",
                                                eng::writeArmatureJson(test::figureDescription())));
        eng::ArmatureDescription wide = test::figureDescription();
        // At the 1.2 scale the ordinary figure gets, this one would be 240 wide in a slot of 120,
        // so it has to be scaled down.
        wide.bones[0].displays[0].width = 200;
        ASSERT_TRUE(cache->addArmatureFromMemory("unitccs/wide.ExportJson",
                                                eng::writeArmatureJson(wide)));
    }
    void TearDown() override
    {
        cache.reset();
        MenuFixture::TearDown();
    }
    // Returns nothing because the ASSERT macros need a void function.
    void open(std::vector<int> met)
    {
        DKplayerdata::ref().metZombies = std::move(met);
        DKplayerdata::ref().metDirty = true;
        page = DKwikiUnit::create("ui/rw_wiki_unit_1.json", {0, 0}, sReport{});
        ASSERT_NE(page, nullptr);
        app->scene().addChild(page);
        app->advance(0.2f);
    }
    // The unit id in each slot, 0 for an empty one; an id only with a figure
    // and touch on.
    std::vector<int> shown() const
    {
        std::vector<int> out;
        for (const eng::Widget* slot : page->getSlotBtns()) {
            const bool filled = slot->getChildByTag(DKwikiUnit::TAG_FIGURE) != nullptr;
            // Figure, touch and tag must agree for each slot, so one that was only half cleared
            // fails in whichever test calls shown(). EXPECT is used because ASSERT cannot stand in
            // a function that returns a value.
            EXPECT_EQ(filled, slot->isTouchEnabled());
            EXPECT_EQ(filled, slot->getTag() != 0);
            out.push_back(slot->getTag());
        }
        return out;
    }
    // ids(1016, 1020) gives those five ids and then ten zeros, which is what shown() returns for a
    // page of five. A range longer than `slots` is cut off by the resize.
    static std::vector<int> ids(int first, int last, int slots = 15)
    {
        std::vector<int> out;
        for (int id = first; id <= last; ++id) {
            out.push_back(id);
        }
        out.resize(static_cast<std::size_t>(slots), 0);
        return out;
    }
    void tapWidget(const eng::Widget* widget) { tapOn(widget, 0.5f); }
    eng::Widget* button(int tag) const { return page->getRoot()->findChildByTag(tag); }

    test::DataAssets assets;
    // Over the app's own cache, so made after the app and gone before it.
    std::optional<eng::ArmatureDataCache> cache;
    DKwikiUnit* page = nullptr;
};

}  // namespace

TEST_F(DKwikiUnitTest, TwentyZombiesMakeAFullPageAndAPageOfFive)
{
    // A met id the tables do not know is left out.
    std::vector<int> met = ids(1001, 1010, 10);
    // The unknown id sits between 1010 and 1011, so if it still took up a slot, the eleventh place
    // would show a gap.
    met.push_back(1999);
    for (int id = 1011; id <= 1020; ++id) {
        met.push_back(id);
    }
    open(met);
    ASSERT_EQ(page->getSlotBtns().size(), 15u);
    // Twenty-one ids were met and twenty of them have a definition.
    EXPECT_EQ(page->getUnitDefs().size(), 20u);
    EXPECT_EQ(shown(), ids(1001, 1015));
    // The value counts units up to the end of the page on show, in steps of fifteen: 15 here and
    // 30 on the second page, although only 20 units exist.
    EXPECT_EQ(page->getPage(), 15);

    tapWidget(button(DKwikiUnit::TAG_NEXT_PAGE));
    EXPECT_EQ(shown(), ids(1016, 1020));
    EXPECT_EQ(page->getPage(), 30);

    // 30 is already past the last of the 20 units, so another press changes neither the slots nor
    // the count.
    tapWidget(button(DKwikiUnit::TAG_NEXT_PAGE));
    EXPECT_EQ(shown(), ids(1016, 1020));
    EXPECT_EQ(page->getPage(), 30);

    tapWidget(button(DKwikiUnit::TAG_PREV_PAGE));
    EXPECT_EQ(shown(), ids(1001, 1015));
    // Previous on the first page stays there.
    tapWidget(button(DKwikiUnit::TAG_PREV_PAGE));
    EXPECT_EQ(shown(), ids(1001, 1015));
}

TEST_F(DKwikiUnitTest, NoZombieMetSaysSoAndLeavesTheSlotsEmpty)
{
    open({1999});
    for (const eng::Widget* slot : page->getSlotBtns()) {
        EXPECT_FALSE(slot->isTouchEnabled());
        EXPECT_EQ(slot->getChildByTag(DKwikiUnit::TAG_FIGURE), nullptr);
    }
    EXPECT_EQ(page->getPage(), 0);
    DKmsgPop* pop = nullptr;
    // The pop is found by its type among the page's children.
    for (eng::Node* child : page->getChildren()) {
        if (auto* p = dynamic_cast<DKmsgPop*>(child)) {
            pop = p;
        }
    }
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getLocalZOrder(), 2114);
    EXPECT_EQ(pop->getMode(), 0);
    // Half of the 1024 by 768 design size, the middle of the screen.
    EXPECT_EQ(pop->getWindow()->getPosition(), eng::Vec2(512, 384));
    auto* label = dynamic_cast<eng::Text*>(pop->getWindow()->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "No zombie encountered");
}

TEST_F(DKwikiUnitTest, FiguresFitTheirSlotAndATapOpensTheUnitsStatistics)
{
    // Slots follow the order of the met list, not of the ids: 1100 goes to slot 0 and 1003 to slot
    // 1.
    open({1100, 1003});
    eng::Widget* wideSlot = page->getSlotBtns()[0];
    auto* wide = dynamic_cast<DKccsSpr*>(wideSlot->getChildByTag(DKwikiUnit::TAG_FIGURE));
    ASSERT_NE(wide, nullptr);
    EXPECT_NEAR(wide->getBoundingBox().size.width, 100.0f, 0.5f);
    // The figure is a child of the slot, so its position is in the slot's own space: 14 below the
    // slot's anchor point.
    EXPECT_EQ(wide->getPosition(), wideSlot->getAnchorPointInPoints() + eng::Vec2(0, -14));
    auto* narrow = dynamic_cast<DKccsSpr*>(
        page->getSlotBtns()[1]->getChildByTag(DKwikiUnit::TAG_FIGURE));
    ASSERT_NE(narrow, nullptr);
    EXPECT_FLOAT_EQ(narrow->getScaleX(), 1.2f);

    eng::Widget* slot = page->getSlotBtns()[1];
    tapWidget(slot);
    DKunitInfo* info = nullptr;
    for (eng::Node* child : page->getChildren()) {
        if (auto* i = dynamic_cast<DKunitInfo*>(child)) {
            info = i;
        }
    }
    ASSERT_NE(info, nullptr);
    // Keeps the window alive after it has left the page, so that its parent can still be asked for
    // at the end of the test.
    const eng::RefPtr<DKunitInfo> hold(info);
    EXPECT_EQ(info->getLocalZOrder(), 150);
    auto* name = dynamic_cast<eng::Text*>(info->getRoot()->findChildByName("Label_unit_name"));
    EXPECT_EQ(name->getString(), "zom3");
    // The layout puts the cursor and the slots under the same parent, so their positions can be
    // compared directly.
    EXPECT_EQ(page->getCursor()->getPosition(), slot->getPosition());
    EXPECT_TRUE(page->getCursor()->isEnabled());

    // The info window shows one unit: its button closes it.
    tapWidget(info->getRoot()->findChildByTag(DKunitInfo::TAG_NEXT));
    EXPECT_EQ(info->getParent(), nullptr);
}
