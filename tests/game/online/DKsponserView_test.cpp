/*
 * Drives the supporters' view with taps and checks the text of each page against a list put into
 * sSupportInfo. The first entry is left out, and the rest go eight to a page under a fixed
 * heading. A full page is followed by another, even one with no names, while a tap on a shorter
 * page removes the view. The list has to be filled before open(), and each page is looked up again
 * by tag, since a tap swaps the pop.
 */
#include "game/online/DKsponserView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/sSupportInfo.h"
#include "tests/game/online/eventWindowKit.h"
#include "tests/support/touch_input.h"

namespace {

class DKsponserViewTest : public test::EventServerTest {
protected:
    DKsponserView* open()
    {
        DKsponserView* view = DKsponserView::create(sReport{});
        EXPECT_NE(view, nullptr);
        owner->addChild(view, 39, 85133);
        app->advance(0.3f);
        return view;
    }
    std::string page() const
    {
        const eng::Node* view = owner->getChildByTag(85133);
        return view ? popText(view->getChildByTag(1231)) : "<no view>";
    }
    void tapPage()
    {
        test::tap(3, {100, 100});
        app->advance(0.5f);
    }
};

const std::string kHeading = "Thank you for your support! \n \n";

}  // namespace

TEST_F(DKsponserViewTest, NineLinesShowTwoToNineThenTheHeadingThenTheViewGoes)
{
    sSupportInfo::ref().sponserLines = {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9"};
    const DKsponserView* view = open();
    EXPECT_EQ(page(), kHeading + "l2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\n");
    // The index of the last entry shown: l9 sits at 8. The list is used up, but the page is full,
    // so a page with only the heading follows.
    EXPECT_EQ(view->getLineIndex(), 8);
    tapPage();
    EXPECT_EQ(page(), kHeading);
    EXPECT_EQ(view->getChildrenCount(), 1u);  // the old page went
    tapPage();
    EXPECT_EQ(owner->getChildByTag(85133), nullptr);
}

TEST_F(DKsponserViewTest, TenLinesFillOnePageAndOverflowOneLine)
{
    for (int i = 1; i <= 11; ++i) {
        sSupportInfo::ref().sponserLines.push_back("n" + std::to_string(i));
    }
    open();
    EXPECT_EQ(page(), kHeading + "n2\nn3\nn4\nn5\nn6\nn7\nn8\nn9\n");
    tapPage();
    EXPECT_EQ(page(), kHeading + "n10\nn11\n");
    tapPage();
    EXPECT_EQ(owner->getChildByTag(85133), nullptr);
}

TEST_F(DKsponserViewTest, AnEmptyListShowsOnlyTheHeading)
{
    const DKsponserView* view = open();
    EXPECT_EQ(page(), kHeading);
    EXPECT_EQ(view->getLineIndex(), -1);
    tapPage();
    EXPECT_EQ(owner->getChildByTag(85133), nullptr);
}
