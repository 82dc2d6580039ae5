/*
 * Drives a check box with simulated touches and compares both its selected state and the events
 * its listener heard. Two taps on the box switch it on and off again, then a third touch begins on
 * it and is released elsewhere.
 */
#include "engine/ui/check_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

TEST(CheckBox, ReleaseInsideTogglesAndReleaseOutsideDoesNot)
{
    test::HeadlessApp app;
    eng::CheckBox* box = eng::CheckBox::create();
    box->setContentSize(eng::Size{40, 40});
    box->setPosition(eng::Vec2{100, 100});
    std::vector<eng::CheckBox::EventType> heard;
    box->addEventListener(
        [&](eng::CheckBox&, eng::CheckBox::EventType type) { heard.push_back(type); });
    app.scene().addChild(box);

    test::tap(1, {100, 100});
    EXPECT_TRUE(box->isSelected());
    test::tap(2, {100, 100});
    EXPECT_FALSE(box->isSelected());
    test::touchDown(3, {100, 100});
    // The release is far outside the 40 × 40 box, so the state stays unselected. The list below
    // holds just the two tap events, which shows that this gesture sent none.
    test::touchUp(3, {300, 300});
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(heard, (std::vector<eng::CheckBox::EventType>{eng::CheckBox::EventType::Selected,
                                                            eng::CheckBox::EventType::Unselected}));
}

}  // namespace
