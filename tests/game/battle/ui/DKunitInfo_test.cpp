/*
 * Drives the unit info popup in a headless app over a small layout and hand-written unit and
 * bullet tables, and reads the results back from the widgets. The fixture writes its files in
 * SetUp, and open() then builds the popup with the recorder as its owner and puts it in the scene.
 * Unit ids reach the popup in three ways: a single pending id, a queue owned by the test, or a
 * direct update. Taps go through simulated touch input followed by half a second of frames, so
 * button handling and closing are tested along the same path a player uses.
 */
#include "game/battle/ui/DKunitInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_json.h"
#include "engine/labels/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKtags.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/report_recorder.h"
#include "tests/support/touch_input.h"

namespace {

// The tests look widgets up by these names, and the next button by DKunitInfo::TAG_NEXT, so names
// and tags have to stay in step with the popup's code. Image_listback is 600 x 400 with its anchor
// at (0, 0), which makes its position its bottom-left corner.
const char* const kLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "ImageView", "name": "Image_listback", "anchor": [0, 0], "size": [600, 400], "children": [
        {"type": "Text", "name": "Label_unit_name", "text": "", "position": [100, 60]},
        {"type": "Button", "name": "Button_hp", "tag": 66027, "position": [300, 330], "size": [80, 60]},
        {"type": "Button", "name": "Button_dmg", "tag": 66037, "position": [400, 330], "size": [80, 60]},
        {"type": "Button", "name": "Button_dmg_b", "tag": 66041, "position": [500, 330], "size": [80, 60]},
        {"type": "Button", "name": "Button_def_p", "tag": 66033, "position": [300, 250], "size": [80, 60]},
        {"type": "Button", "name": "Button_def_m", "tag": 66035, "position": [400, 250], "size": [80, 60]},
        {"type": "Button", "name": "Button_spd", "tag": 66039, "position": [500, 250], "size": [80, 60]},
        {"type": "Text", "name": "Label_ability", "text": "", "position": [400, 190]},
        {"type": "ScrollView", "name": "ScrollView_desc", "position": [250, 20], "size": [320, 140],
         "children": [{"type": "Text", "name": "Label_unit_desc", "text": "", "position": [0, 140]}]},
        {"type": "Button", "name": "Button_next", "tag": 66016, "position": [580, 380], "size": [40, 40]}]}
    ]
  }
})";

using Owner = test::ReportRecorder;

class DKunitInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the tables are written so that no data from an earlier test is still held
        // when the popup asks for units.
        test::resetGameSingletons();
        assets.addFile("ui/rw_unit_info_1.json", kLayout);
        // Unit 1001 has both its own attack (2.5) and a bullet of damage 7.5, so the number shown
        // tells which one was used. The three 9xxx units cover a harmful bullet, one with negative
        // damage, and a row that leaves bulletId out.
        test::unitTable()
            .add({{"id", "1001"}, {"name", "Runner"}, {"atk", "2.5"}, {"hp", "12.4"},
                  {"base_dmg", "1.5"}, {"p_def", "0.4"}, {"m_def", "1.3"}, {"spd", "45"},
                  {"bulletId", "5"}})
            .add({{"id", "9001"}, {"name", "Gunner"}, {"atk", "3"}, {"bulletId", "5"}})
            .add({{"id", "9002"}, {"name", "Medic"}, {"atk", "3"}, {"bulletId", "6"}})
            .add({{"id", "9003"}, {"name", "Brawler"}, {"atk", "4"}})
            .writeTo(assets, "unit");
        test::bulletTable()
            .add({{"id", "5"}, {"damage", "7.5"}, {"atkType", "1"}})
            .add({{"id", "6"}, {"damage", "-2"}, {"atkType", "102"}})
            .writeTo(assets, "bullets");
        app.platform().setEchoMessageBoxes(false);
        // A fatal failure here makes gtest skip the test body, so no test runs without the
        // figure's armature.
        ASSERT_TRUE(cache.addArmatureFromMemory("unitccs/zom1.ExportJson",
                                                eng::writeArmatureJson(test::figureDescription())));
        owner = Owner::create();
    }
    void TearDown() override { test::resetGameSingletons(); }
    void open()
    {
        info = DKunitInfo::create("ui/rw_unit_info_1.json", {0, 0},
                                  sReport(owner.get(), &Owner::onReport));
        ASSERT_NE(info, nullptr);
        hold = info;
        app.scene().addChild(info, 150);
        app.advance(0.5f);
    }
    eng::Widget* body() const { return info->getRoot()->findChildByName("Image_listback"); }
    std::string title(const char* button) const
    {
        return dynamic_cast<eng::Button*>(body()->findChildByName(button))->getTitleText();
    }
    std::string text(const char* name) const
    {
        return dynamic_cast<eng::Text*>(body()->findChildByName(name))->getString();
    }
    // Taps the widget's middle: for an 80 x 60 button that is the local point (40, 30), turned
    // into world coordinates so that the positions of its parents are counted in.
    void tapWidget(const eng::Widget* widget)
    {
        const eng::Size size = widget->getContentSize();
        test::tap(1, widget->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
        app.advance(0.5f);
    }

    // Declaration order matters: app is built from assets.root(), and the references in owner and
    // hold are dropped before app is destroyed.
    test::DataAssets assets;
    test::HeadlessApp app{eng::Size{1024, 768}, assets.root()};
    eng::ArmatureDataCache cache;
    eng::RefPtr<Owner> owner;
    DKunitInfo* info = nullptr;
    eng::RefPtr<DKunitInfo> hold;  // outlives its closing
};

}  // namespace

TEST_F(DKunitInfoTest, ShowsTheStatsOfAUnitBelowItsCentredBody)
{
    open();
    // The body is centred in the 1024 x 768 window and then lowered by 30: (512 - 300, 384 - 200 -
    // 30) = (212, 154).
    EXPECT_EQ(body()->getPosition(), eng::Vec2(512 - 300, 384 - 200 - 30));
    info->setUnitId(1001);
    ASSERT_TRUE(info->showNextUnitInfo());
    // Showing a unit uses up the pending id; -1 means none is waiting, which is why the second
    // call at the end returns false.
    EXPECT_EQ(info->getUnitId(), -1);
    EXPECT_EQ(text("Label_unit_name"), "Runner");
    // A zombie's bullet does not count: its own damage is shown.
    EXPECT_EQ(title("Button_dmg"), "2.5");
    // Hit points are shown as a whole number (12.4 becomes 12), while damage keeps one decimal.
    EXPECT_EQ(title("Button_hp"), "12");
    EXPECT_EQ(title("Button_dmg_b"), "1.5");
    // The table holds numbers, the popup shows grades: 0.4 and 1.3 for the defences, 45 for the
    // speed. A higher defence number means a weaker unit.
    EXPECT_EQ(title("Button_def_p"), "Very Strong");
    EXPECT_EQ(title("Button_def_m"), "Weak");
    EXPECT_EQ(title("Button_spd"), "Fast");
    // Each value stands inside its box, in the lower half under the stat's
    // name (it was drawn across the box's bottom border).
    for (const char* stat :
         {"Button_hp", "Button_dmg", "Button_dmg_b", "Button_def_p", "Button_def_m", "Button_spd"}) {
        SCOPED_TRACE(stat);
        auto* button = dynamic_cast<eng::Button*>(body()->findChildByName(stat));
        ASSERT_NE(button, nullptr);
        const eng::Label* value = button->getTitleRenderer();
        ASSERT_NE(value, nullptr);
        const eng::Size box = button->getContentSize();
        const eng::Size size = value->getContentSize();
        const eng::Vec2 at = value->getPosition();
        // Positions are relative to the button, so 0 is its lower edge. The text's bottom may not
        // fall below that, and its centre may not rise above half the box, 30 for a height of 60.
        EXPECT_GE(at.y - size.height * 0.5f, 0.0f);
        EXPECT_LE(at.y, box.height * 0.5f);
        EXPECT_FLOAT_EQ(at.x, box.width * 0.5f);
    }

    auto* figure = dynamic_cast<DKccsSpr*>(body()->getChildByTag(DKunitInfo::TAG_FIGURE));
    ASSERT_NE(figure, nullptr);
    EXPECT_FLOAT_EQ(figure->getScaleX(), 1.2f);
    auto* name = body()->findChildByName("Label_unit_name");
    // The figure stands above the name, 20 less than the text's height: for a name at (100, 60)
    // that is 24 high, at (100, 64).
    EXPECT_EQ(figure->getPosition(),
              name->getPosition() + eng::Vec2(0, name->getContentSize().height - 20));

    // Shown once only.
    EXPECT_FALSE(info->showNextUnitInfo());
}

TEST_F(DKunitInfoTest, APlayerUnitShowsTheDamageOfABulletThatHurts)
{
    open();
    const struct {
        int id;
        const char* damage;
    } cases[] = {{9001, "7.5"}, {9002, "3.0"}, {9003, "4.0"}};
    // 9001 takes its bullet's 7.5. The bullet of 9002 has damage -2, so the unit's own attack of 3
    // is shown, as it is for 9003 with 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(info->updateUnitInfo(c.id));
        EXPECT_EQ(title("Button_dmg"), c.damage);
    }
    // One figure at a time.
    int figures = 0;
    // Three units have been shown by now, so a figure that was not removed on an update would
    // raise this count.
    for (eng::Node* child : body()->getChildren()) {
        figures += child->getTag() == DKunitInfo::TAG_FIGURE ? 1 : 0;
    }
    EXPECT_EQ(figures, 1);
    // An id the tables do not know changes nothing.
    EXPECT_FALSE(info->updateUnitInfo(4321));
    EXPECT_EQ(text("Label_unit_name"), "Brawler");
}

TEST_F(DKunitInfoTest, TheNextButtonWorksThroughTheQueueThenCloses)
{
    open();
    // The queue is worked from the back: 9001 comes first, then 4321, which no table knows, then
    // 1001. The popup gets a pointer and removes ids from this very vector, so it has to live as
    // long as the popup uses it.
    std::vector<int> queue{1001, 4321, 9001};
    info->setUnitQueue(&queue);
    ASSERT_TRUE(info->showNextUnitInfo());
    EXPECT_EQ(text("Label_unit_name"), "Gunner");

    tapWidget(body()->findChildByTag(DKunitInfo::TAG_NEXT));
    EXPECT_EQ(text("Label_unit_name"), "Runner");  // the unknown id is passed over
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(owner->tags.empty());

    // With nothing left in the queue the same button closes the popup: the owner gets one report
    // and the popup leaves the scene. The fixture's extra reference keeps it alive for the
    // getParent() call.
    tapWidget(body()->findChildByTag(DKunitInfo::TAG_NEXT));
    EXPECT_EQ(owner->tags, std::vector<int>{TAG_UNIT_INFO_CLOSED});
    EXPECT_EQ(info->getParent(), nullptr);
}

TEST_F(DKunitInfoTest, AStatButtonNamesItsStat)
{
    open();
    info->setUnitId(1001);
    info->showNextUnitInfo();
    const struct {
        const char* button;
        const char* name;
    } cases[] = {{"Button_hp", "Hit point"},
                 {"Button_def_p", "Ballistic damage resistance"},
                 {"Button_def_m", "Explosive damage resistance"},
                 {"Button_dmg", "Damage to units"},
                 {"Button_spd", "Movement speed"},
                 {"Button_dmg_b", "Damage to basecamp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        eng::Widget* button = body()->findChildByName(c.button);
        tapWidget(button);
        DKmsgPop* pop = nullptr;
        // The message pop is added as a child of the body, so it is found by its type among the
        // body's children.
        for (eng::Node* child : body()->getChildren()) {
            if (auto* p = dynamic_cast<DKmsgPop*>(child)) {
                pop = p;
            }
        }
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->getLocalZOrder(), 100);
        // The window opens 60 above the tapped button: for Button_hp at (300, 330) that is (300,
        // 390).
        EXPECT_EQ(pop->getWindow()->getPosition(), button->getPosition() + eng::Vec2(0, 60));
        ASSERT_FALSE(pop->getWindow()->getChildren().empty());
        auto* label = dynamic_cast<eng::Text*>(pop->getWindow()->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.name);
        // The pop's catcher closes it before the next stat is tapped.
        test::tap(1, {900, 700});
        app.advance(0.5f);
    }
}
