/*
 * Checks the title menu: the three player slots, the panel where one is chosen, deleting saved
 * data, and the start sequence that ends in a report to the owner. Each test prepares save files
 * first and then calls open(), because the menu reads the slots when it is built. Most tests call
 * the menu's control handler directly, while the tap test sends real touches to see which widget
 * gets them. Starting runs in steps (message, loader, short wait, report), so those tests advance
 * time between checks.
 */
#include "game/menus/DKtitleMenu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/keys/key_code.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/files/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKasyncloader.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkDevMode.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/touch_input.h"

namespace {

// Panel_profile starts at y 900, above the 768 high design, so it is out of sight until it slides
// in. Panel_back is 1 by 1 here and grows to the whole window while that panel is open.
const char* const kLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "ImageView", "name": "back", "size": [512, 384]},
      {"type": "Button", "name": "Button_start", "tag": 1007, "position": [512, 200], "size": [200, 60], "text": "start"},
      {"type": "Button", "name": "Button_profile", "tag": 65638, "position": [900, 700], "size": [200, 60], "text": "p"},
      {"type": "Panel", "name": "Panel_back", "size": [1, 1], "touchEnabled": true},
      {"type": "Panel", "name": "Panel_profile", "position": [300, 900], "size": [400, 300],
       "children": [
         {"type": "Button", "name": "Button_profile1", "tag": 65632, "position": [200, 250], "size": [300, 60], "text": "1"},
         {"type": "Button", "name": "Button_profile2", "tag": 65634, "position": [200, 150], "size": [300, 60], "text": "2"},
         {"type": "Button", "name": "Button_profile3", "tag": 65636, "position": [200, 50], "size": [300, 60], "text": "3"},
         {"type": "Button", "name": "Button_profile_close", "tag": 65641, "position": [380, 280], "size": [30, 30]}
       ]},
      {"type": "Button", "name": "Button_delete", "tag": 65639, "position": [50, 50], "size": [40, 40]},
      {"type": "Button", "name": "Button_delete_edit", "tag": 65640, "position": [100, 50], "size": [40, 40]}
    ]
  }
})";

// Fixture that runs the menu in a started app and reaches its buttons by name. It also writes the
// save files the menu reads, either as raw bytes or through the real profile class.
class DKtitleMenuTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        startApp();
        layout = writeLayoutFile("title.json", kLayout);
    }
    // The owner frees its children as soon as it hears a report, as the real title layer does. The
    // menu pointer must therefore not be used after the start sequence has reported; such tests
    // look only at the owner from then on.
    void open()
    {
        // The title layer rebuilds its screen, freeing the menu that reported.
        owner->onHeard = [o = owner](eng::Ref*) { o->removeAllChildren(); };
        menu = DKtitleMenu::create(layout.c_str(), {0, 0}, toOwner());
        showUnderOwner(menu, 1);
    }
    eng::Button* button(const char* name) const
    {
        return dynamic_cast<eng::Button*>(menu->getRoot()->findChildByName(name));
    }
    // Calls the handler directly, so it gets through even when the button is hidden or disabled.
    // Tests use this to check that the menu itself refuses a repeated press.
    void press(const char* name) { menu->onUiControl(UICTRL_BUTTON, 2, button(name)); }
    void writeSave(int slot, const std::string& bytes)
    {
        // Replaces the slot's file with the given bytes as they are. They need not form a profile,
        // which is how the tests make files that exist but cannot be read.
        std::ofstream(app->writableDir() + "playerdat" + std::to_string(slot) + ".txt") << bytes;
    }
    // A real profile file in `slot` with `stars` earned and `cleared` stages.
    void writeProfile(int slot, int stars, int cleared)
    {
        // Uses the one shared profile object, so the slot written here stays loaded in memory when
        // the menu opens.
        DKplayerdata& profile = DKplayerdata::ref();
        ASSERT_TRUE(profile.load(slot));
        profile.zstar = stars;
        // Stage numbers start at 11, so three cleared stages are 11, 12 and 13.
        for (int i = 0; i < cleared; ++i) {
            profile.setStageClearData(11 + i, 1);
        }
        ASSERT_TRUE(profile.save());
    }
    DKmsgBox* box() const
    {
        // Looks only at the menu's direct children and returns the first box, or null when no
        // question is open.
        for (eng::Node* child : menu->getChildren()) {
            if (auto* found = dynamic_cast<DKmsgBox*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Answers the open yes/no box and lets it close.
    void answer(int choice)
    {
        DKmsgBox* open = box();
        ASSERT_NE(open, nullptr);
        // The button is found by its tag, so the order of yes and no in the box does not matter.
        for (eng::Button* b : open->getButtons()) {
            if (b->getTag() == choice) {
                open->onBtn(b, 2);
            }
        }
        app->advance(1.0f);
    }
    template <class T>
    int childrenOf() const
    {
        int count = 0;
        for (eng::Node* child : menu->getChildren()) {
            // The comparison adds 1 for a match and 0 otherwise. A class derived from T is counted
            // as well.
            count += dynamic_cast<T*>(child) != nullptr;
        }
        return count;
    }

    std::string layout;
    // Not an owning pointer; it refers to the menu opened last.
    DKtitleMenu* menu = nullptr;
};

}  // namespace

// The tint of the chosen slot's button. A button that is no longer chosen goes back to white.
constexpr eng::Color3B kGold{255, 210, 96};

TEST_F(DKtitleMenuTest, EmptySlotsReadEmptyInDarkGreyAndSlotOneIsSelected)
{
    open();
    for (int slot = 1; slot <= 3; ++slot) {
        eng::Button* b = button(("Button_profile" + std::to_string(slot)).c_str());
        EXPECT_EQ(b->getTitleText(), "PLAYER SLOT " + std::to_string(slot) + "\nEMPTY");
        EXPECT_EQ(b->getTitleColor(), (eng::Color3B{78, 78, 78}));
    }
    EXPECT_EQ(menu->getSelectedSlot(), 1);
    EXPECT_EQ(menu->getSelectedBtn(), button("Button_profile1"));
    EXPECT_EQ(button("Button_profile1")->getColor(), kGold);
    EXPECT_EQ(button("Button_profile")->getTitleText(), "PLAYER SLOT 1\nEMPTY");
    EXPECT_EQ(button("Button_start")->getTitleText(), "TAP TO START");
}

TEST_F(DKtitleMenuTest, UsedSlotsShowTheirStarsAndClearedStages)
{
    // Goes through a real save, so the title text is checked against values read back from the
    // file. Slot 3 gets unreadable text instead: it counts as used, with zeros, and not as empty.
    writeProfile(2, 7, 3);
    writeSave(3, "anything");  // a file that cannot be read counts nothing
    open();
    EXPECT_EQ(button("Button_profile2")->getTitleText(), "PLAYER SLOT 2\nStars 7   Cleared 3");
    EXPECT_EQ(button("Button_profile2")->getTitleColor(), (eng::Color3B{28, 28, 28}));
    EXPECT_EQ(button("Button_profile3")->getTitleText(), "PLAYER SLOT 3\nStars 0   Cleared 0");
}

TEST_F(DKtitleMenuTest, SlotPanelOpensAndChoosingTheSelectedSlotOrEscOnlyClosesIt)
{
    open();
    eng::Widget* panel = menu->getRoot()->findChildByName("Panel_profile");
    eng::Widget* shield = menu->getRoot()->findChildByName("Panel_back");
    // The panel's two resting places are measured from the window's edges: 10 above the top when
    // closed and 250 above the bottom when open.
    const float top = menu->getRightTop().y;
    const float bottom = menu->getLeftOffset().y;
    EXPECT_FALSE(shield->isVisible()) << "closed, the shield neither dims nor takes a touch";

    press("Button_profile");
    app->advance(0.3f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), bottom + 250);
    // The shield dims and takes the whole window's touches while the panel is open.
    EXPECT_TRUE(shield->isVisible());
    // The shield has grown from 1 by 1 to the full design size. The next line checks its corner as
    // well, since the right size at a wrong place would leave part of the window open to touches.
    EXPECT_EQ(shield->getContentSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(shield->convertToWorldSpace({0, 0}), (eng::Vec2{0, 0}));

    press("Button_profile1");
    app->advance(0.3f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), top + 10);
    EXPECT_EQ(shield->getContentSize(), (eng::Size{1, 1}));
    EXPECT_FALSE(shield->isVisible());
    EXPECT_EQ(menu->getSelectedSlot(), 1);
    EXPECT_EQ(button("Button_profile1")->getColor(), kGold);

    // Esc closes the open panel as its close button does, and only it.
    press("Button_profile");
    app->advance(0.3f);
    // A true result means that the menu has used the key, so it does not go on to another handler.
    // The last check confirms that Esc closed the panel and left the menu in place.
    EXPECT_TRUE(app->director().getKeyDispatcher().dispatchKey(eng::KeyCode::Escape));
    app->advance(0.3f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), top + 10);
    EXPECT_FALSE(shield->isVisible());
    EXPECT_EQ(menu->getParent(), owner);
}

TEST_F(DKtitleMenuTest, ChoosingAnotherSlotMovesTheTintAndRenamesTheProfileButton)
{
    open();
    press("Button_profile");
    press("Button_profile3");
    EXPECT_EQ(menu->getSelectedSlot(), 3);
    EXPECT_EQ(button("Button_profile3")->getColor(), kGold);
    EXPECT_EQ(button("Button_profile1")->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(button("Button_profile")->getTitleText(), "PLAYER SLOT 3\nEMPTY");
}

// Walks through the start sequence in time. The press locks the button and shows a message, the
// loader appears after 0.15 s, and one report follows when loading and a 0.1 s wait are over. The
// extra second at the end would show a second report.
TEST_F(DKtitleMenuTest, StartWithAnEmptySlotLoadsOnceAndReportsTitleDoneOnce)
{
    open();
    press("Button_start");
    EXPECT_FALSE(button("Button_start")->isEnabled());
    EXPECT_FALSE(button("Button_start")->isVisible());
    // The slot is chosen: its button goes, so the loader is drawn over nothing.
    EXPECT_FALSE(button("Button_profile")->isVisible());
    EXPECT_FALSE(button("Button_profile")->isEnabled());
    EXPECT_EQ(childrenOf<DKmsgPop>(), 1);
    // Slot 1 has no file, so starting gives a new profile and no error.
    EXPECT_TRUE(DKplayerdata::ref().newProfile);
    press("Button_start");  // a second quick tap
    EXPECT_EQ(childrenOf<DKmsgPop>(), 1);

    app->advance(0.2f);  // past the pop's 0.15 s
    EXPECT_EQ(childrenOf<DKasyncloader>(), 1);
    EXPECT_EQ(owner->count(), 0);
    app->advance(0.5f);  // the loader and the 0.1 s wait
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(owner->lastTag(), TAG_TITLE_DONE);
    app->advance(1.0f);
    EXPECT_EQ(owner->count(), 1);
}

TEST_F(DKtitleMenuTest, ATapAnywhereTheOtherButtonsLeaveFreeStarts)
{
    open();
    // The profile button, and the open slot panel's shield, keep their taps.
    test::tap(1, {900, 700});
    app->advance(0.3f);
    // An ASSERT, because the next tap proves something about the shield only if the panel is
    // really open.
    ASSERT_EQ(menu->getRoot()->findChildByName("Panel_profile")->getPositionY(),
              menu->getLeftOffset().y + 250);
    // This point lies beside the panel's buttons, so the open shield must take the tap and keep it
    // from starting the game.
    test::tap(1, {100, 500});
    app->advance(0.3f);
    EXPECT_TRUE(button("Button_start")->isVisible());
    EXPECT_EQ(childrenOf<DKmsgPop>(), 0);
    press("Button_profile_close");
    app->advance(0.3f);

    // DELETE SAVES asks; its box keeps the taps while open.
    test::tap(1, {50, 50});
    ASSERT_NE(box(), nullptr);
    test::tap(1, {100, 600});
    EXPECT_EQ(childrenOf<DKmsgPop>(), 0);
    answer(DKmsgBox::kNo);

    // Closed again, a tap in the sky starts once.
    test::tap(1, {100, 600});
    EXPECT_FALSE(button("Button_start")->isVisible());
    EXPECT_EQ(childrenOf<DKmsgPop>(), 1);
    test::tap(1, {100, 600});
    EXPECT_EQ(childrenOf<DKmsgPop>(), 1);
    // Covers the same two steps as the test above, 0.2 s and 0.5 s, in one go. Two quick taps must
    // still give a single report.
    app->advance(0.7f);
    EXPECT_EQ(owner->count(), 1);
}

// An unreadable file must stop the start before anything is loaded. The player gets a box in place
// of the usual message, and the start button stays enabled for another try.
TEST_F(DKtitleMenuTest, UnreadableProfileShowsABoxAndKeepsStartUsable)
{
    writeSave(1, "not a profile at all");
    open();
    press("Button_start");
    EXPECT_EQ(childrenOf<DKmsgBox>(), 1);
    EXPECT_EQ(childrenOf<DKmsgPop>(), 0);
    EXPECT_TRUE(button("Button_start")->isEnabled());
    app->advance(1.0f);
    EXPECT_EQ(childrenOf<DKasyncloader>(), 0);
    EXPECT_EQ(owner->count(), 0);
}

TEST_F(DKtitleMenuTest, DeletingAllDataAsksFirstThenEmptiesSlotsOneToThreeAndKeepsTheProfileInMemory)
{
    // Files 0 to 3 are written although the menu shows slots 1 to 3, so that the test can see file
    // 0 survive.
    for (int slot = 0; slot <= 3; ++slot) {
        writeSave(slot, "x");
    }
    std::ofstream(app->writableDir() + "unitdef_1.txt") << "x";
    // Set in memory and never saved, so it shows later whether deleting the files also reset the
    // loaded profile.
    DKplayerdata::ref().zcoin = 77;
    open();
    ASSERT_EQ(button("Button_profile1")->getTitleText(), "PLAYER SLOT 1\nStars 0   Cleared 0");

    // No: nothing is deleted.
    press("Button_delete");
    answer(DKmsgBox::kNo);
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(app->files().isFileExist(app->writableDir() + "playerdat1.txt"));

    press("Button_delete");
    EXPECT_TRUE(app->files().isFileExist(app->writableDir() + "playerdat1.txt"));  // still asking
    answer(DKmsgBox::kYes);
    EXPECT_EQ(button("Button_profile")->getTitleText(), "PLAYER SLOT 1\nEMPTY");
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(button(("Button_profile" + std::to_string(slot)).c_str())->getTitleText(),
                  "PLAYER SLOT " + std::to_string(slot) + "\nEMPTY");
        EXPECT_FALSE(app->files().isFileExist(app->writableDir() + "playerdat" + std::to_string(slot) + ".txt"));
    }
    EXPECT_TRUE(app->files().isFileExist(app->writableDir() + "playerdat0.txt"));
    EXPECT_TRUE(app->files().isFileExist(app->writableDir() + "unitdef_1.txt"));
    EXPECT_EQ(DKplayerdata::ref().zcoin, 77);

    // Works without a question, unlike the delete button for saves. Developer mode is off here, so
    // the button is hidden, and the press arrives only because the handler is called directly.
    press("Button_delete_edit");
    EXPECT_FALSE(app->files().isFileExist(app->writableDir() + "unitdef_1.txt"));
}

TEST_F(DKtitleMenuTest, DeleteUnitEditsIsShownOnlyInDeveloperModeAndThePanelCloses)
{
    open();
    EXPECT_FALSE(button("Button_delete_edit")->isVisible());
    EXPECT_TRUE(button("Button_delete")->isVisible());  // players keep DELETE SAVES
    // The mode is read while the menu is being built, so a second menu is opened to see the
    // change.
    dkSetDevMode(true);
    open();
    EXPECT_TRUE(button("Button_delete_edit")->isVisible());

    eng::Widget* panel = menu->getRoot()->findChildByName("Panel_profile");
    const float top = menu->getRightTop().y;
    press("Button_profile");
    app->advance(0.3f);
    // Makes sure the panel has come down before the close button is pressed; otherwise the final
    // position check could pass without the button doing anything.
    ASSERT_LT(panel->getPositionY(), top);
    press("Button_profile_close");
    app->advance(0.3f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), top + 10);
}
