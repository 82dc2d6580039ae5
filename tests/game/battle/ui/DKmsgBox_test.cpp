/*
 * Checks the yes/no message box from its layout to the report its owner receives. A box opens,
 * takes one answer, freezes its buttons, and only after a delay reports to the owner and leaves
 * it. Tests that tap a button therefore first advance 0.3 s for the opening, and those that wait
 * for the report advance again after the tap. The fixture makes the box a child of the owner, so
 * removing the owner takes the box with it.
 */
#include "game/battle/ui/DKmsgBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/headless/headless_audio.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "tests/support/headless_app.h"
#include "tests/support/report_recorder.h"
#include "tests/support/touch_input.h"

namespace {

/// Owns the box; remembers each report's tag and the box's result when it came.
using Owner = test::ReportRecorder;

/// Gives the yes and no buttons a 120 × 60 picture, so they can be tapped.
void addButtonPictures()
{
    // Four bytes per pixel, 28800 in all; the size matters because a button's touch area comes
    // from its picture.
    const std::vector<std::uint8_t> pixels(120 * 60 * 4, 255);
    for (const char* name : {"ui/btn1_yes.png", "ui/btn1_no.png"}) {
        eng::TextureCache::get()->addTexture(name, eng::Texture::createFromPixels(120, 60, pixels));
    }
}

struct BoxFixture {
    BoxFixture()
    {
        addButtonPictures();
        owner = Owner::create();
        // Reads the result while the report is being delivered, because the box is gone from its
        // owner afterwards.
        owner->note = [](eng::Ref* sender) { return static_cast<DKmsgBox*>(sender)->getResult(); };
        app.scene().addChild(owner);
        box = DKmsgBox::create("Quit?", "title", 555, 1, owner->report());
        owner->addChild(box);
        app.step(0);  // drain the pool, so only the scene graph holds the box
    }

    // Scene position of a button's middle, worked out from its size in its own space, so it holds
    // whatever the button's anchor or parent.
    eng::Vec2 centreOf(const eng::Button* button) const
    {
        const eng::Size size = button->getContentSize();
        return button->convertToWorldSpace(eng::Vec2{size.width * 0.5f, size.height * 0.5f});
    }

    test::HeadlessApp app;
    Owner* owner = nullptr;
    DKmsgBox* box = nullptr;
};

TEST(DKmsgBox, ShortMessageGetsTheMinimumFrameAndTallStylesDoubleTheTextArea)
{
    struct Case {
        int style;
        eng::Size frame;
    };
    // The width is 500 for the text plus 80. The height is 120 + 150 + 80 = 350 for style 1, and
    // 120 + 300 + 80 = 500 for the other two.
    const Case cases[] = {{1, {580, 350}}, {2, {580, 500}}, {3, {580, 500}}};
    for (const Case& c : cases) {
        test::HeadlessApp app;
        DKmsgBox* box = DKmsgBox::create("Quit?", "", 1, c.style, sReport{});
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getFrame()->getContentSize(), c.frame) << c.style;
        EXPECT_EQ(box->getFrame()->getPosition(), (eng::Vec2{640, 360}));
        EXPECT_EQ(box->getOpacity(), 140);
        EXPECT_EQ(box->getColor(), eng::Color3B::Black);
    }
}

TEST(DKmsgBox, LongMessageWidensTheFrame)
{
    test::HeadlessApp app;
    DKmsgBox* box = DKmsgBox::create(
        "Do you really want to leave this mission and lose every zombie you have spawned?", "", 1,
        1, sReport{});
    ASSERT_NE(box->getLabel(), nullptr);
    const eng::Size text = box->getLabel()->getRendererSize();
    // Below 500 the minimum width would apply and the sum expected next would not hold.
    ASSERT_GE(text.width, 500);
    EXPECT_EQ(box->getFrame()->getContentSize(),
              (eng::Size{text.width + 80, 120 + text.height + 80}));
}

TEST(DKmsgBox, YesReportsItsResultAboutSevenTenthsOfASecondAfterThePress)
{
    BoxFixture f;
    const std::vector<eng::Button*>& buttons = f.box->getButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getTag(), DKmsgBox::kYes);
    EXPECT_EQ(buttons[1]->getTag(), DKmsgBox::kNo);
    f.app.advance(0.3f);
    EXPECT_TRUE(f.box->isStarted());

    test::tap(1, f.centreOf(buttons[0]));
    EXPECT_EQ(f.box->getResult(), DKmsgBox::kYes);
    for (const eng::Button* button : buttons) {
        EXPECT_FALSE(button->isTouchEnabled());
        EXPECT_EQ(button->getColor(), (eng::Color3B{100, 100, 100}));
    }
    test::tap(2, f.centreOf(buttons[1]));  // frozen: the second answer is ignored
    EXPECT_EQ(f.box->getResult(), DKmsgBox::kYes);

    // Brackets the delay: nothing at 0.65 s after the tap, the report by 0.75 s.
    f.app.advance(0.65f);
    EXPECT_TRUE(f.owner->tags.empty());
    f.app.advance(0.1f);
    EXPECT_EQ(f.owner->tags, std::vector<int>{555});
    EXPECT_EQ(f.owner->notes, std::vector<int>{DKmsgBox::kYes});
    // By the time the report has been heard, the box has also removed itself from its owner.
    EXPECT_EQ(f.owner->getChildrenCount(), 0u);
}

TEST(DKmsgBox, PressClicksOnce)
{
    // Declared before the fixture, so it is in place when the app starts and outlives it.
    eng::headless::HeadlessAudio audio;
    BoxFixture f;
    f.app.advance(0.3f);
    // Drops whatever was played while the box opened, so that only the press is counted.
    audio.clearCalls();
    test::tap(1, f.centreOf(f.box->getButtons()[1]));
    const auto played = audio.pathsOf(eng::headless::HeadlessAudio::Op::PlayEffect);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].find("click_"), std::string::npos) << played[0];
    EXPECT_EQ(f.box->getResult(), DKmsgBox::kNo);
}

TEST(DKmsgBox, SwallowsEveryTouchWhileShown)
{
    BoxFixture f;
    int behind = 0;
    eng::Widget* catcher = eng::Widget::create();
    catcher->setAnchorPoint(eng::Vec2{});
    catcher->setContentSize(eng::Size{1280, 720});
    catcher->setTouchEnabled(true);
    catcher->addTouchEventListener([&](eng::Widget&, eng::Widget::TouchEventType) { ++behind; });
    // Covers the whole window but lies behind the box, so it would count a touch the box let
    // through.
    f.app.scene().addChild(catcher, -1);
    test::tap(1, {10, 10});
    EXPECT_EQ(behind, 0);
    // Zero means no answer yet: a tap beside the buttons neither answers nor closes the box.
    EXPECT_EQ(f.box->getResult(), 0);
}

TEST(DKmsgBox, ReportThatFreesTheOwnerLeavesNothingTouchingFreedMemory)
{
    BoxFixture f;
    // Removing the owner lets go of the box too, while the box is still inside its own report. The
    // lambda holds its own copy of the pointer and does not reach through the fixture.
    f.owner->onHeard = [o = f.owner](eng::Ref*) { o->removeFromParent(); };
    f.app.advance(0.3f);
    test::tap(1, f.centreOf(f.box->getButtons()[1]));
    f.app.advance(1.0f);
    // Owner and box are gone here, so only the scene may be examined.
    EXPECT_EQ(f.app.scene().getChildrenCount(), 0u);
}

}  // namespace
