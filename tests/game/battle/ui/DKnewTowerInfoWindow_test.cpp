/*
 * Checks the notice that presents newly gained towers one bubble at a time. It turns the record
 * into a list of tower ids and shows them from the back; a tap closes the current bubble, and its
 * close brings up the next. When the list is empty the notice reports once to its owner and
 * removes itself.
 */
#include "game/battle/ui/DKnewTowerInfoWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/image_view.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/shell/DKtags.h"
#include "tests/game/battle/ui/tipTestKit.h"
#include "tests/support/touch_input.h"

namespace {

// The tower picture inside the bubble's icon.
std::string towerIcon(const DKmsgPop& pop)
{
    for (eng::Node* child : pop.getWindow()->getChildren()) {
        // The window may have children of other kinds, hence the checked cast; the icon is known
        // by its background picture and its single child, which carries the tower.
        auto* icon = dynamic_cast<eng::ImageView*>(child);
        if (icon && icon->getTexturePath() == "ui/menu_build_btn_1.png" &&
            icon->getChildrenCount() == 1) {
            return static_cast<eng::ImageView*>(icon->getChildren()[0])->getTexturePath();
        }
    }
    return "<none>";
}

}  // namespace

TEST(DKnewTowerInfoWindow, ShowsTheLastTowerGivenFirstAndReportsAfterTheLast)
{
    tiptest::Game game(std::make_unique<tiptest::Assets>());
    DKnewTowerInfoWindow* notice = DKnewTowerInfoWindow::create(game.owner->report());
    ASSERT_NE(notice, nullptr);
    notice->setTag(TAG_TIP_WINDOW);
    game.owner->addChild(notice, 150);
    // The map menu's record has a fifth value; only four trees exist.
    const int record[5] = {2, 0, 0, 1, 0};
    // Position and value together make an id: 2 in the first place gives 102, 1 in the fourth
    // gives 401. Zeros add nothing.
    notice->setNewTowerInfo(record);
    game.app->step(0);

    ASSERT_NE(notice->getStepPop(), nullptr);
    EXPECT_EQ(towerIcon(*notice->getStepPop()), "ui/menu_build_401.png");
    // An id leaves the list as its bubble appears, so only the one still waiting remains.
    EXPECT_EQ(notice->getTowerIds(), (std::vector<std::int32_t>{102}));
    EXPECT_EQ(notice->getChildByTag(1313), notice->getStepPop());

    test::tap(1, {20, 20});
    // Covers both the closing of the first bubble and the arrival of the second.
    game.app->advance(0.4f);
    ASSERT_NE(notice->getStepPop(), nullptr);
    EXPECT_EQ(towerIcon(*notice->getStepPop()), "ui/menu_build_102.png");
    EXPECT_TRUE(notice->getTowerIds().empty());
    EXPECT_EQ(game.owner->count(), 0);

    test::tap(1, {20, 20});
    test::tap(1, {20, 20});  // the bubble is already closing
    game.app->advance(0.4f);
    EXPECT_EQ(game.owner->count(), 1);
    EXPECT_EQ(game.owner->lastTag(), TAG_TIP_WINDOW);
    EXPECT_EQ(game.owner->getChildrenCount(), 0u);
}

TEST(DKnewTowerInfoWindow, WithNothingToShowATapLetsThePlayerOut)
{
    tiptest::Game game(std::make_unique<tiptest::Assets>());
    DKnewTowerInfoWindow* notice = DKnewTowerInfoWindow::create(game.owner->report());
    ASSERT_NE(notice, nullptr);
    game.owner->addChild(notice, 150);
    const int none[4] = {0, 0, 0, 0};
    notice->setNewTowerInfo(none);
    game.app->step(0);
    EXPECT_EQ(notice->getStepPop(), nullptr);
    test::tap(1, {20, 20});
    // No bubble has to close first, so the report arrives with the tap itself, without advancing
    // the app.
    EXPECT_EQ(game.owner->count(), 1);
    EXPECT_EQ(game.owner->getChildrenCount(), 0u);
}
