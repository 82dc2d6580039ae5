/*
 * Checks the screen where a player prepares a stage: choosing a difficulty, unlocking and filling
 * equipment slots, and starting or closing. The fixture writes the setup and inventory layouts and
 * selects stage 23; open() then builds the window from the profile as it is at that moment.
 * Profile values that affect the first display must therefore be set before open(), and a new
 * window is needed to show a changed clear value. Tests press the window's buttons, answer its
 * question box or choose in the inventory it opens, then compare widgets, profile, saved file and
 * the owner's reports.
 */
#include "game/menus/DKstartSetup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/sItemdef.h"
#include "game/menus/DKinventory.h"
#include "game/shell/DKtags.h"
#include "tests/game/menus/item_menus_fixture.h"
#include "tests/support/game_singletons.h"
#include "tests/support/saved_profile.h"

namespace {

/// `pictures`: the difficulty and START buttons show their pack pictures.
std::string setupLayout(bool pictures = false)
{
    // The @...@ marks are places where a picture entry can be inserted later. Button numbers and
    // picture numbers differ: from left to right the buttons are dif1, dif0 and dif2 (easy,
    // normal, hard), while their pictures are numbered 1, 2 and 3.
    std::string children = R"(
      {"type": "Panel", "name": "Panel_map", "position": [20, 420], "size": [300, 225]},
      {"type": "ScrollView", "name": "ScrollView_brief", "direction": "vertical",
       "position": [20, 180], "size": [290, 200], "children": [
        {"type": "Text", "name": "Label_1st_obj", "text": "", "position": [0, 200],
         "size": [290, 200]}]},
      {"type": "Text", "name": "Label_item_dif", "text": "?", "position": [700, 680]},
      {"type": "Panel", "name": "cursor_dif", "position": [0, 0], "size": [160, 70],
       "anchor": [0.5, 0.5]},
      {"type": "Button", "name": "Button_dif1", "tag": 2001, "position": [450, 620], "size": [150, 54]@DIF1@},
      {"type": "Button", "name": "Button_dif0", "tag": 2000, "position": [620, 620], "size": [150, 54]@DIF2@},
      {"type": "Button", "name": "Button_dif2", "tag": 2002, "position": [790, 620], "size": [150, 54]@DIF3@},
      {"type": "Panel", "name": "Image_dif1", "position": [494, 580]},
      {"type": "Panel", "name": "Image_dif0", "position": [664, 580]},
      {"type": "Panel", "name": "Image_dif2", "position": [834, 580]},
      {"type": "Text", "name": "Label_item_main", "text": "?", "position": [400, 530]},
      {"type": "Text", "name": "Label_item_extra", "text": "?", "position": [400, 390]},
      {"type": "Text", "name": "Label_start", "text": "?", "position": [800, 100]},
      {"type": "Button", "name": "Button_start", "tag": 65713, "position": [950, 100], "size": [100, 60]@START@},
      {"type": "Button", "name": "Button_close", "tag": 65535, "position": [990, 740], "size": [40, 40]})";
    // Lays out eight slots in two rows of four. For i = 5 the tag is 105, x is 420 + 130 * 1 = 550
    // and y is 316.
    for (int i = 0; i < 8; ++i) {
        const int tag = 100 + i;
        const std::string x = std::to_string(420 + 130 * (i % 4));
        const std::string y = i < 4 ? "456" : "316";
        children += R"(, {"type": "Button", "name": "Button_slot", "tag": )" + std::to_string(tag) +
                    R"(, "position": [)" + x + ", " + y +
                    R"(], "size": [112, 112], "z": 1, "font": "NanumGothicExtraBold.ttf"})";
        // The count label sits at the same point as its slot and has ten times its tag, so slot
        // 104 has label 1040. It starts hidden; the window has to show it for stackable items.
        children += R"(, {"type": "Text", "name": "Label_qty", "tag": )" +
                    std::to_string(tag * 10) + R"(, "text": "0", "visible": false, "position": [)" +
                    x + ", " + y + "]}";
    }
    // Each mark must be replaced even when no pictures are wanted, because a mark left behind
    // would break the JSON. The fourth character of the name is the picture number, so DIF2
    // becomes ui/ready_btn_dif2.png. A name without its mark in the text would make replace()
    // throw.
    for (const char* name : {"DIF1", "DIF2", "DIF3", "START"}) {
        const std::string mark = std::string("@") + name + "@";
        const std::string image = std::string(name) == "START"
                                      ? "ready_btn_start"
                                      : std::string("ready_btn_dif") + name[3];
        children.replace(children.find(mark), mark.size(),
                         pictures ? R"(, "image": "ui/)" + image + R"(.png")" : "");
    }
    return test::screenJson(children);
}

// Fixture for the setup window. It keeps the window opened last and reaches its buttons, inventory
// and question box through it.
class DKstartSetupTest : public test::ItemMenuTest {
protected:
    // Stage 23 is the base of several expected values: the clear data key 23, the stage levels
    // from 2300 and the picture stg/map23.png. The inventory layout is needed too, because
    // pressing a slot opens that list inside the setup window.
    DKstartSetupTest()
    {
        writeLayout("rw_start_setup2.json", setupLayout());
        writeLayout("rw_inventory_desc_1.json", test::screenJson(test::itemListPanelJson()));
        profile().stageId = 23;
    }

    // May be called more than once in a test. The pointer then moves to the newest window, and an
    // earlier one stays under the owner unless the test has removed it.
    DKstartSetup* open()
    {
        setup = DKstartSetup::create("ui/rw_start_setup2.json", {0, 0}, toOwner());
        EXPECT_NE(setup, nullptr);
        showUnderOwner(setup, 0, 0.5f);
        return setup;
    }
    eng::Widget* tagged(int tag) const { return setup->getRoot()->findChildByTag(tag); }
    // Gives null both when no widget has the tag and when the widget is not a button.
    eng::Button* slot(int tag) const { return dynamic_cast<eng::Button*>(tagged(tag)); }
    DKinventory* inventory() const { return childOf<DKinventory>(setup); }
    /// Answers the unlock question as the box would report it.
    void answer(bool yes)
    {
        // A missing box ends only this helper, not the calling test, although the failure is still
        // recorded.
        DKmsgBox* box = childOf<DKmsgBox>(setup);
        ASSERT_NE(box, nullptr);
        // Button 0 is yes and button 1 is no. The box's own handler is called directly, so the
        // answer takes the same path back to the setup window as a press on the box.
        box->onBtn(box->getButtons()[yes ? 0 : 1], 2);
        app->advance(1.0f);
    }

    // Does not keep the window alive. After removeFromParent() or a close it may be used only if
    // the test holds its own reference, or after the next open().
    DKstartSetup* setup = nullptr;
};

}  // namespace

TEST_F(DKstartSetupTest, FiveSlotsShowThreeLockedUnitSlotsAndUnlockingOpensTheNext)
{
    profile().zcoin = 1000;
    open();
    // The slots unlock in order. Only the next one, 105, can be pressed and has its full colour;
    // the two after it show their prices but are grey and take no touch.
    const struct {
        int tag;
        const char* price;
        bool touchable;
        eng::Color3B colour;
    } locks[] = {{105, "Unit slot\n300 Z", true, eng::Color3B::White},
                 {106, "Unit slot\n500 Z", false, {88, 88, 88}},
                 {107, "Unit slot\n900 Z", false, {88, 88, 88}}};
    for (const auto& lock : locks) {
        eng::Button* button = slot(lock.tag);
        ASSERT_NE(button, nullptr) << lock.tag;
        EXPECT_EQ(button->getTitleText(), lock.price) << lock.tag;
        EXPECT_EQ(button->isTouchEnabled(), lock.touchable) << lock.tag;
        EXPECT_EQ(button->getColor(), lock.colour) << lock.tag;
    }
    // The equipped slots show their items' pictures.
    EXPECT_EQ(slot(101)->getNormalTexturePath(), "ui/icon.png");

    release(setup, slot(105));
    DKmsgBox* box = childOf<DKmsgBox>(setup);
    ASSERT_NE(box, nullptr);
    // The question box carries the tag of the slot it asks about.
    EXPECT_EQ(box->getTag(), 105);
    answer(true);
    EXPECT_EQ(profile().slots.size(), 6u);
    // Unlocking slot 105 costs 300, so 1000 leaves 700. That still covers the 500 for slot 106,
    // which becomes pressable next.
    EXPECT_EQ(profile().zcoin, 700);
    EXPECT_EQ(slot(105)->getNormalTexturePath(), "ui/btn1_0.png");
    EXPECT_TRUE(slot(106)->isTouchEnabled());
    EXPECT_EQ(slot(106)->getColor(), eng::Color3B::White);
    EXPECT_EQ(effects().back(), effectPath(8));

    // The new unit slot now opens its inventory.
    release(setup, slot(105));
    ASSERT_NE(inventory(), nullptr);
    // The inventory is given the slot's index, not its tag: 105 - 100 = 5.
    EXPECT_EQ(inventory()->getSlot(), 5);
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(DKstartSetupTest, UnlockingWithoutEnoughZcoinOnlyPops)
{
    // One less than the price of 300, so this is the highest balance that must be refused before
    // the question is asked.
    profile().zcoin = 299;
    open();
    release(setup, slot(105));
    EXPECT_EQ(childOf<DKmsgBox>(setup), nullptr);
    EXPECT_NE(childOf<DKmsgPop>(setup), nullptr);
    EXPECT_EQ(profile().slots.size(), 5u);

    // Refused at confirmation time (the balance fell meanwhile): the error effect.
    profile().zcoin = 300;
    // The balance is checked twice, once before the question and once when it is answered. 300
    // passes the first check, and the drop to 10 below has to fail the second.
    release(setup, slot(105));
    profile().zcoin = 10;
    answer(true);
    EXPECT_EQ(profile().slots.size(), 5u);
    EXPECT_EQ(effects().back(), effectPath(2));
    // No: nothing happens.
    profile().zcoin = 300;
    release(setup, slot(105));
    answer(false);
    EXPECT_EQ(profile().slots.size(), 5u);
    EXPECT_EQ(profile().zcoin, 300);
}

// The clear value holds one decimal digit per difficulty: ones for normal, tens for easy, hundreds
// for hard. So 21 means normal 1 and easy 2. In 359 the digits 9 and 5 both show grade picture 3,
// the highest one. In these cases hard is open when the normal digit is 2 or more, which is why 2
// opens it and 21 does not.
TEST_F(DKstartSetupTest, ClearValueDecidesHardAndShowsTheGrades)
{
    const struct {
        int clear;
        bool hardOpen;
        const char* normalGrade;  // picture in the normal holder, "" for none
        const char* easyGrade;
        const char* hardGrade;
    } cases[] = {
        {0, false, "", "", ""},
        {21, false, "ui/ready_clr1.png", "ui/ready_clr2.png", ""},
        {2, true, "ui/ready_clr2.png", "", ""},
        {359, true, "ui/ready_clr3.png", "ui/ready_clr3.png", "ui/ready_clr3.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clear);
        profile().clearData[23] = c.clear;
        open();
        // The hard button has one of two tags, 2002 when open and TAG_HARD_LOCKED when locked, so
        // exactly one of the two lookups may succeed.
        EXPECT_EQ(tagged(2002) != nullptr, c.hardOpen);
        EXPECT_EQ(tagged(DKstartSetup::TAG_HARD_LOCKED) != nullptr, !c.hardOpen);
        eng::Widget* hard = c.hardOpen ? tagged(2002) : tagged(DKstartSetup::TAG_HARD_LOCKED);
        // The locked button still takes touches, although it is grey, because pressing it must
        // bring up a message.
        EXPECT_TRUE(hard->isTouchEnabled());
        EXPECT_EQ(hard->getColor(), c.hardOpen ? eng::Color3B::White : (eng::Color3B{88, 88, 88}));
        const char* grades[] = {c.normalGrade, c.easyGrade, c.hardGrade};
        // The index is the number in the holder's name: 0 is normal, 1 easy and 2 hard. The grades
        // array follows that order.
        for (int j = 0; j < 3; ++j) {
            eng::Widget* holder =
                setup->getRoot()->findChildByName("Image_dif" + std::to_string(j));
            auto* image = childOf<eng::ImageView>(holder);
            // A holder without a picture is compared as an empty string, which matches the empty
            // entries in the table.
            EXPECT_EQ(image ? image->getTexturePath() : "", grades[j]) << j;
        }
        // Takes this case's window away before the next one opens, so windows do not pile up under
        // the owner.
        setup->removeFromParent();
    }
}

TEST_F(DKstartSetupTest, DifficultySetsTheStageLevelAndTheLockedHardPops)
{
    open();
    // The level is the stage number times 100 plus the difficulty: 23 * 100 + 0 for normal, 2301
    // for easy and 2302 for hard. The button tags 2000 to 2002 end in the same digit.
    EXPECT_EQ(profile().stageLevel, 2300);
    EXPECT_EQ(textOf(setup->getRoot(), "Label_item_dif"), "DIFFICULTY - Normal");
    EXPECT_EQ(setup->getRoot()->findChildByName("cursor_dif")->getPosition(),
              tagged(2000)->getPosition());
    release(setup, tagged(2001));
    EXPECT_EQ(profile().stageLevel, 2301);
    EXPECT_EQ(textOf(setup->getRoot(), "Label_item_dif"), "DIFFICULTY - Easy");

    release(setup, tagged(DKstartSetup::TAG_HARD_LOCKED));
    EXPECT_EQ(profile().stageLevel, 2301);
    EXPECT_NE(childOf<DKmsgPop>(setup), nullptr);

    // A normal digit of 3 opens hard, but the window already on screen was built with the old
    // value, so a second one is opened.
    profile().clearData[23] = 3;
    open();
    release(setup, tagged(2002));
    EXPECT_EQ(profile().stageLevel, 2302);
    EXPECT_EQ(textOf(setup->getRoot(), "Label_item_dif"), "DIFFICULTY - Hard");
}

// Follows a choice from the list back to the slot: the inventory reports the pressed item, the
// setup window equips it, rebuilds the slot's button and saves. The pending slot stays set until
// the inventory closes, so further choices go to the same slot.
TEST_F(DKstartSetupTest, ChoosingInTheInventoryEquipsTheSlotAtOnce)
{
    profile().items[1102] = 4;
    open();
    // Slot 4 starts with the stackable barricade: its count shows.
    EXPECT_TRUE(tagged(1040)->isVisible());
    EXPECT_EQ(dynamic_cast<eng::Text*>(tagged(1040))->getString(), "1");
    release(setup, slot(104));
    DKinventory* list = inventory();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemScrollView()->getTag(), 20);
    EXPECT_EQ(setup->getPendingSlotBtn(), slot(104));

    eng::Button* spikes = nullptr;
    for (int tag = TAG_FIRST_ITEM_BTN; tag < TAG_FIRST_ITEM_BTN + 5; ++tag) {
        // The loop tries five tags from the first item button on. Tags without a button give null
        // and are skipped; the ASSERT after the loop catches the case where the item is not
        // listed.
        eng::Button* b = list->findItemBtn(tag);
        if (b && DKitemView::itemOf(b)->id == 1102) {
            spikes = b;
        }
    }
    ASSERT_NE(spikes, nullptr);
    release(list, spikes);
    EXPECT_EQ(profile().slots[4], 1102);
    const std::optional<sProfileRecord> saved = test::readSavedProfile(profile().slot);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->slots[4], 1102);  // equipment is saved at once
    EXPECT_EQ(setup->getPendingSlotBtn(), slot(104));  // the rebuilt button
    EXPECT_TRUE(tagged(1040)->isVisible());
    EXPECT_EQ(dynamic_cast<eng::Text*>(tagged(1040))->getString(), "4");
    EXPECT_EQ(list->getParent(), setup);  // the inventory stays open

    // An item the slot refuses leaves the slot as it was.
    const sItemdef* camp = DKgamedata::ref().getItemDef(8001);
    // This button is not part of the list. It only carries an item definition as user data, which
    // is how the handler learns what was chosen. The cast is needed because user data is a pointer
    // to non-const.
    eng::Button* fake = eng::Button::create();
    fake->setUserData(const_cast<sItemdef*>(camp));
    setup->onItemSelected(fake);
    EXPECT_EQ(profile().slots[4], 1102);

    list->closeAnim();
    app->advance(0.5f);
    EXPECT_EQ(setup->getPendingSlotBtn(), nullptr);
}

TEST_F(DKstartSetupTest, MainSlotsListTheirGroupsAndFireSupportEquipsNothing)
{
    open();
    const struct {
        int tag;
        int group;
    } slots[] = {{100, 8}, {101, 4}, {102, 3}, {103, 2}};
    for (const auto& s : slots) {
        release(setup, slot(s.tag));
        DKinventory* list = inventory();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getItemScrollView()->getTag(), s.group);
        EXPECT_EQ(list->getSlot(), s.tag - 100);
        // The list for group 2 is opened with an empty report, so a choice made there has no way
        // back to the slot.
        EXPECT_EQ(list->getReport().isEmpty(), s.group == 2);
        // Removes the list at once, without its closing animation, so that the next inventory()
        // call finds the new list and not this one.
        list->removeFromParent();
    }
}

TEST_F(DKstartSetupTest, StartReportsTheWindowTaggedStart)
{
    open();
    release(setup, tagged(DKstartSetup::TAG_SETUP_START));
    ASSERT_EQ(owner->senders.size(), 1u);
    // The sender is the window itself, not the pressed button. The window carries the start tag as
    // its result, and the owner tells starting from closing by that tag.
    EXPECT_EQ(owner->senders[0], setup);
    EXPECT_EQ(owner->tags[0], DKstartSetup::TAG_SETUP_START);
}

TEST_F(DKstartSetupTest, ShowsTheStageAndClosingSavesAndDropsThePicture)
{
    open();
    EXPECT_TRUE(setup->isTouchEnabled());  // modal
    EXPECT_EQ(setup->getStageImage(), "stg/map23.png");
    eng::Widget* map = setup->getRoot()->findChildByName("Panel_map");
    auto* picture = childOf<eng::ImageView>(map);
    ASSERT_NE(picture, nullptr);
    // The factors stretch a 40 by 40 picture over the 300 by 225 panel: 7.5 across and 5.625 up.
    // The two axes are scaled separately, so the panel is filled without keeping the picture's
    // proportions.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 300.0f / 40.0f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 225.0f / 40.0f);
    EXPECT_EQ(textOf(setup->getRoot(), "Label_item_main"), "MAIN SELECT");
    EXPECT_EQ(textOf(setup->getRoot(), "Label_start"), "START DEFENCE");
    EXPECT_NE(eng::TextureCache::get()->getTextureForKey("stg/map23.png"), nullptr);

    // Changed after the window has opened and not saved by the test itself, so finding 55 in the
    // file at the end shows that closing wrote the profile.
    profile().zcoin = 55;
    const eng::RefPtr<DKstartSetup> hold(setup);
    release(setup, tagged(TAG_CLOSE));
    app->advance(0.5f);
    EXPECT_EQ(setup->getParent(), nullptr);
    EXPECT_FALSE(setup->isTouchEnabled());
    EXPECT_EQ(owner->tags, std::vector<int>{TAG_CLOSE});
    // The stage picture must leave the texture cache together with the window; the same lookup
    // found it while the window was open.
    EXPECT_EQ(eng::TextureCache::get()->getTextureForKey("stg/map23.png"), nullptr);
    // Throws away the profile held in memory, so that the load below has to take its values from
    // the file.
    test::resetGameSingletons();
    ASSERT_TRUE(profile().load(0));
    EXPECT_EQ(profile().zcoin, 55);
}

TEST_F(DKstartSetupTest, AProfileWithEveryUnitSlotHasNoLockedButton)
{
    // Eight entries mean that all unit slots are unlocked; the zeros stand for empty slots. Empty
    // and locked must look different: an empty slot has no title and shows the plain button
    // picture.
    profile().slots = {8001, 4011, 3031, 2011, 1101, 0, 0, 0};
    open();
    for (int tag = 104; tag <= 107; ++tag) {
        EXPECT_TRUE(slot(tag)->getTitleText().empty()) << tag;
    }
    EXPECT_EQ(slot(107)->getNormalTexturePath(), "ui/btn1_0.png");
    EXPECT_EQ(boxes(), 0u);
}

// The difficulty and START buttons have their words painted in: a Korean
// player gets the pack's Korean twins, in the size the layout gives, and an
// English player the plain pictures.
TEST_F(DKstartSetupTest, WordedButtonsShowTheirKoreanTwinsOnlyInKorean)
{
    for (const char* name :
         {"ready_btn_dif1", "ready_btn_dif2", "ready_btn_dif3", "ready_btn_start"}) {
        // Written at 180 by 64, unlike any size in the layout, so the size check below can tell
        // whether the picture has wrongly resized the button.
        writePicture(std::string("ui/") + name + ".png", 180, 64);
        writePicture(std::string("ui/") + name + "_kr.png", 180, 64);
    }
    // Replaces the layout from the constructor with one that names pictures. It has to be written
    // before the windows below are opened.
    writeLayout("rw_start_setup2.json", setupLayout(true));
    const struct {
        const char* button;
        const char* picture;
        eng::Size size;
    } buttons[] = {{"Button_dif1", "ui/ready_btn_dif1", {150, 54}},
                   {"Button_dif0", "ui/ready_btn_dif2", {150, 54}},
                   {"Button_dif2", "ui/ready_btn_dif3", {150, 54}},
                   {"Button_start", "ui/ready_btn_start", {100, 60}}};
    for (const eng::Language language : {eng::Language::English, eng::Language::Korean}) {
        // Set before open(), because the window chooses its pictures while it is being built.
        app->platform().setLanguage(language);
        const bool korean = language == eng::Language::Korean;
        open();
        for (const auto& b : buttons) {
            const auto* button =
                dynamic_cast<eng::Button*>(setup->getRoot()->findChildByName(b.button));
            ASSERT_NE(button, nullptr) << b.button;
            EXPECT_EQ(button->getNormalTexturePath(),
                      std::string(b.picture) + (korean ? "_kr.png" : ".png"))
                << b.button;
            EXPECT_EQ(button->getContentSize(), b.size) << b.button;
        }
        setup->removeFromParent();
    }
    EXPECT_EQ(boxes(), 0u);
}
