/*
 * Moves a simulated finger along a slider and checks that the percent follows it, and that the
 * listener hears a value only when a touch changes it.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

TEST(Slider, TouchAndDragSetThePercentAndReportEachChange)
{
    test::HeadlessApp app;
    eng::Slider* slider = eng::Slider::create();
    slider->setAnchorPoint(eng::Vec2{});
    slider->setContentSize(eng::Size{200, 20});
    slider->setPosition(eng::Vec2{100, 100});
    std::vector<int> heard;
    slider->addEventListener([&](eng::Slider& sender, eng::Slider::EventType type) {
        EXPECT_EQ(type, eng::Slider::EventType::PercentChanged);
        heard.push_back(sender.getPercent());
    });
    app.scene().addChild(slider);

    // The bar spans x 100 to 300, so x 150 lies 50 of 200 along and gives 25; x 500 would give 200
    // and is held at 100.
    test::touchDown(1, {150, 110});
    test::touchMove(1, {150, 110});  // no change, no report
    test::touchMove(1, {500, 110});  // past the end: clamped
    test::touchUp(1, {500, 110});
    EXPECT_EQ(heard, (std::vector<int>{25, 100}));

    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_EQ(heard.size(), 2u) << "setting the percent in code reports nothing";
}

}  // namespace
