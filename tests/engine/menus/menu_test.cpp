/*
 * Builds real menus inside a headless app and drives them with simulated touches, checking which
 * item answers, how it looks while held, and which touches travel on to other listeners. A
 * callback appends the sender's tag to a vector, so both the fact of a press and its source can be
 * compared afterwards. The app has to exist before any sprite or menu is made, and a menu hears
 * touches here only after it has been added to the scene.
 */
#include "engine/menus/menu.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/menus/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_one_by_one_listener.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"

namespace {

// The two sprites are kept beside the item so that a test can see which one is visible. They are
// raw pointers that own nothing, so they are only good while the item and its menu live.
struct PauseButton {
    eng::Sprite* normal;
    eng::Sprite* selected;
    eng::MenuItemSprite* item;
};

// A 40 × 40 button centred at (100, 100), like the HUD's pause button.
PauseButton makeButton(std::vector<int>& pressed, int tag)
{
    PauseButton b;
    const auto square = [] {
        return eng::Sprite::createWithTexture(test::makeSolidTexture(40, 40, eng::Color4B::White));
    };
    b.normal = square();
    b.selected = square();
    // The tint sets the held look apart from the normal one; both squares are otherwise the same
    // white texture.
    b.selected->setColor({100, 100, 100});
    // The callback holds a reference to the caller's vector, so that vector must still exist
    // whenever the item can be pressed.
    b.item = eng::MenuItemSprite::create(b.normal, b.selected, nullptr,
                                         [&pressed](eng::MenuItem& sender) {
                                             pressed.push_back(sender.getTag());
                                         });
    b.item->setTag(tag);
    b.item->setPosition(100, 100);
    return b;
}

}  // namespace

TEST(Menu, ReleaseOnTheItemCallsBackWithTheItemAsSender)
{
    test::HeadlessApp app({400, 300});
    std::vector<int> pressed;
    PauseButton button = makeButton(pressed, 21020);
    auto* menu = eng::Menu::createWithItems({button.item});
    app.scene().addChild(menu, 10);
    EXPECT_TRUE(button.normal->isVisible());
    EXPECT_FALSE(button.selected->isVisible());

    // The button covers 80 to 120 on both axes, so (110, 90) is off centre but inside. Touching
    // down only selects; the tag is recorded on release.
    test::touchDown(1, {110, 90});
    EXPECT_TRUE(button.item->isSelected());
    EXPECT_TRUE(button.selected->isVisible());
    EXPECT_FALSE(button.normal->isVisible());
    EXPECT_TRUE(pressed.empty());
    test::touchUp(1, {110, 90});
    EXPECT_EQ(pressed, std::vector<int>{21020});
    EXPECT_FALSE(button.item->isSelected());
    EXPECT_TRUE(button.normal->isVisible());

    // Sliding off before lifting presses nothing.
    test::touchDown(2, {100, 100});
    test::touchMove(2, {300, 250});
    EXPECT_FALSE(button.item->isSelected());
    test::touchUp(2, {300, 250});
    EXPECT_EQ(pressed.size(), 1u);
}

TEST(Menu, TouchesItDoesNotTakeReachListenersBehindIt)
{
    test::HeadlessApp app({400, 300});
    std::vector<int> pressed;
    PauseButton button = makeButton(pressed, 7);
    auto* menu = eng::Menu::createWithItems({button.item});
    app.scene().addChild(menu);
    int behind = 0;
    auto* listener = eng::TouchOneByOneListener::create();
    listener->setOnTouchBegan([&behind](eng::Touch&, const eng::TouchEvent&) {
        ++behind;
        return true;
    });
    // The listener claims each touch it hears, so its counter shows exactly which touches the menu
    // let through.
    app.director().getTouchDispatcher().addListenerWithFixedPriority(listener, 1);

    test::tap(1, {100, 100});  // swallowed by the menu
    EXPECT_EQ(behind, 0);
    test::tap(1, {300, 250});  // beside the button
    EXPECT_EQ(behind, 1);

    // A disabled menu, a disabled item and a hidden item must all let the touch pass. Each state
    // is undone before the next is set, so each tap tests one cause alone.
    menu->setEnabled(false);
    test::tap(1, {100, 100});
    EXPECT_EQ(behind, 2);
    menu->setEnabled(true);
    button.item->setEnabled(false);
    test::tap(1, {100, 100});
    EXPECT_EQ(behind, 3);
    button.item->setEnabled(true);
    button.item->setVisible(false);
    test::tap(1, {100, 100});
    EXPECT_EQ(behind, 4);
    EXPECT_EQ(pressed, std::vector<int>{7});  // only the first tap pressed it
}

TEST(Menu, AMemberCallBackReceivesThePressedItem)
{
    class Hud : public eng::Node {
    public:
        void onMenuBtn(eng::Ref* sender) { last = dynamic_cast<eng::Node*>(sender); }
        eng::Node* last = nullptr;
    };
    test::HeadlessApp app({400, 300});
    // The hud is never added to the scene, so this RefPtr is what keeps it alive until the tap
    // calls its method.
    eng::RefPtr<Hud> hud = eng::createAutoreleased(new Hud, [](Hud& h) { return h.init(); });
    auto* item = eng::MenuItemSprite::create(
        eng::Sprite::createWithTexture(test::makeSolidTexture(40, 40, eng::Color4B::White)),
        nullptr, nullptr, eng::MenuItem::memberCallback(hud.get(), &Hud::onMenuBtn));
    item->setTag(21020);
    item->setPosition(50, 50);
    app.scene().addChild(eng::Menu::createWithItems({item}), 10);
    test::tap(1, {50, 50});
    // A failed cast would leave null here, so the test stops before the tag is read through the
    // pointer.
    ASSERT_EQ(hud->last, item);
    EXPECT_EQ(hud->last->getTag(), 21020);
}

TEST(Menu, LabelItemsAreTouchedOverTheirLabelAndTheFrontItemWins)
{
    test::HeadlessApp app({400, 300});
    std::vector<int> pressed;
    const auto record = [&pressed](eng::MenuItem& sender) { pressed.push_back(sender.getTag()); };
    auto* back = eng::MenuItemLabel::create(
        eng::Sprite::createWithTexture(test::makeSolidTexture(200, 60, eng::Color4B::White)),
        record);
    back->setTag(21022);
    back->setPosition(200, 150);
    auto* front = eng::MenuItemLabel::create(
        eng::Sprite::createWithTexture(test::makeSolidTexture(60, 60, eng::Color4B::White)),
        record);
    front->setTag(21026);
    front->setPosition(200, 150);
    EXPECT_EQ(front->getContentSize(), (eng::Size{60, 60}));
    auto* menu = eng::Menu::createWithItems({back, front});
    app.scene().addChild(menu);

    // The back item spans x 100 to 300 and the front one 170 to 230. The first tap hits both and
    // goes to the item listed last; the second, at x 120, hits only the back one.
    test::tap(1, {200, 150});
    test::tap(1, {120, 150});
    EXPECT_EQ(pressed, (std::vector<int>{21026, 21022}));

    // Disabled, a label item turns grey and ignores the press.
    front->setEnabled(false);
    EXPECT_EQ(front->getLabel()->getColor(), (eng::Color3B{126, 126, 126}));
    test::tap(1, {200, 150});
    EXPECT_EQ(pressed.back(), 21022);
    front->setEnabled(true);
    EXPECT_EQ(front->getLabel()->getColor(), eng::Color3B::White);
}
