// The mouse resting over buttons: which widget shows the hover look.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/menus/menu.h"
#include "engine/menus/menu_item.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/button.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

// A modal window's touch shield: takes every tap, says nothing about hover.
class Shield : public eng::Layer {
public:
    // Touch is switched on only after init() has succeeded; a failed init is passed back to
    // createAutoreleased as false.
    static Shield* create()
    {
        return eng::createAutoreleased(new Shield, [](Shield& s) {
            if (!s.init()) {
                return false;
            }
            s.setTouchEnabled(true);
            return true;
        });
    }
    // Returning true claims the touch wherever it lands, and that is what takes the hover away
    // from buttons underneath.
    bool onTouchBegan(eng::Touch&, const eng::TouchEvent&) override { return true; }
};

// Tests give points in scene coordinates while the dispatcher is given UI coordinates, so the
// point is converted first. Both steps go through Director::get(), so the test must have built its
// HeadlessApp before calling this.
void hoverAt(eng::Vec2 scenePoint)
{
    eng::Director* director = eng::Director::get();
    director->getTouchDispatcher().setHoverLocation(director->convertToUI(scenePoint));
}

// The button reaches 50 to each side and 20 up and down from `centre`: at (200, 200) it spans x
// from 150 to 250. The parent owns it, so the returned pointer is only for looking at it and
// changing it.
eng::Button* addButton(eng::Node& parent, eng::Vec2 centre)
{
    eng::Button* button = eng::Button::create();
    button->setContentSize({100, 40});
    button->setPosition(centre);
    parent.addChild(button);
    return button;
}

TEST(Hover, TheButtonATapWouldReachShowsIt)
{
    struct Case {
        const char* name;
        // Given the scene and two buttons (`back` at (200, 200), `front` over
        // it at (230, 200)), changes the world with the mouse already resting.
        std::function<void(eng::Scene&, eng::Button& back, eng::Button& front)> change;
        eng::Vec2 mouse;
        bool backHovered;
        bool frontHovered;
    };
    // The back button spans x from 150 to 250 and the front one from 180 to 280, so x = 160
    // touches only the back one and x = 230 touches both. Where they overlap, the one added later
    // wins.
    const std::vector<Case> cases = {
        {"enter the back button only", nullptr, {160, 200}, true, false},
        {"the front one wins where they overlap", nullptr, {230, 200}, false, true},
        {"outside both", nullptr, {600, 600}, false, false},
        {"a disabled front button lets the tap through",
         [](eng::Scene&, eng::Button&, eng::Button& front) { front.setEnabled(false); },
         {230, 200}, true, false},
        {"a hidden front button lets the tap through",
         [](eng::Scene&, eng::Button&, eng::Button& front) { front.setVisible(false); },
         {230, 200}, true, false},
        {"a modal shield opened over both",
         [](eng::Scene& scene, eng::Button&, eng::Button&) { scene.addChild(Shield::create(), 5); },
         {160, 200}, false, false},
        {"a button on the modal window above its shield",
         [](eng::Scene& scene, eng::Button&, eng::Button&) {
             // The new button sits on the shield at the mouse's place, yet the row still expects
             // false twice, because the flags speak only of the two buttons below the window.
             eng::Layer* shield = Shield::create();
             scene.addChild(shield, 5);
             addButton(*shield, {160, 200});
         },
         {160, 200}, false, false},
        {"a paused button (its battle is paused)",
         [](eng::Scene&, eng::Button& back, eng::Button&) { back.pause(); }, {160, 200}, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh application for each row keeps a disabled button or an open shield from leaking
        // into the next one.
        test::HeadlessApp app;
        eng::Button* back = addButton(app.scene(), {200, 200});
        eng::Button* front = addButton(app.scene(), {230, 200});
        // The mouse is placed before the world changes, so a row with a change shows that the
        // hover is worked out again without any mouse movement.
        hoverAt(c.mouse);
        // Rows with nullptr hold an empty std::function, which must not be called.
        if (c.change) {
            c.change(app.scene(), *back, *front);
            app.director().getTouchDispatcher().refreshHover();  // as every frame does
        }
        EXPECT_EQ(back->isHovered(), c.backHovered);
        EXPECT_EQ(front->isHovered(), c.frontHovered);
    }
}

TEST(Hover, FollowsTheMouseAndWaitsWhileAButtonIsDown)
{
    test::HeadlessApp app;
    eng::Button* button = addButton(app.scene(), {200, 200});
    eng::TouchDispatcher& dispatcher = app.director().getTouchDispatcher();

    hoverAt({200, 200});
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(dispatcher.getHoveredNode(), button);
    // At x = 400 the mouse is well outside the button, which ends at 250.
    hoverAt({400, 200});
    EXPECT_FALSE(button->isHovered()) << "left it";
    hoverAt({200, 200});
    dispatcher.clearHoverLocation();
    EXPECT_FALSE(button->isHovered()) << "the mouse left the window";

    hoverAt({200, 200});
    // The stored mouse position stays at (200, 200) during the press, so letting go brings the
    // hover back without a new move.
    test::touchDown(0, {200, 200});
    EXPECT_FALSE(button->isHovered()) << "the press look replaces it";
    EXPECT_TRUE(button->isHighlighted());
    test::touchUp(0, {200, 200});
    EXPECT_TRUE(button->isHovered()) << "back once the button is let go";

    // A window covering a still mouse, then closing again.
    eng::Layer* shield = Shield::create();
    app.scene().addChild(shield, 5);
    // Nothing moved the mouse, so the dispatcher has to be asked to look again after the shield
    // opens, and once more after it closes.
    dispatcher.refreshHover();
    EXPECT_FALSE(button->isHovered());
    shield->removeFromParent();
    dispatcher.refreshHover();
    EXPECT_TRUE(button->isHovered());

    // Gone while hovered: nothing is left pointing at it.
    button->removeFromParent();
    // This is checked before refreshHover(), so leaving the scene must by itself end the button's
    // hover look.
    EXPECT_FALSE(button->isHovered());
    dispatcher.refreshHover();
    EXPECT_EQ(dispatcher.getHoveredNode(), nullptr);
}

TEST(Hover, TouchWithoutAMouseNeverHovers)
{
    test::HeadlessApp app;
    eng::Button* button = addButton(app.scene(), {200, 200});
    // No hover position is set anywhere in this test, so the refresh after the touch has no point
    // to look under.
    test::touchDown(1, {200, 200});
    test::touchMove(1, {210, 200});
    test::touchUp(1, {210, 200});
    app.director().getTouchDispatcher().refreshHover();
    EXPECT_FALSE(button->isHovered());
}

TEST(Hover, AMenuShowsItsItemUnderTheMouseSelected)
{
    test::HeadlessApp app;
    // The items are 30 high and centred at y = 300 and y = 250, so they cover 285 to 315 and 235
    // to 265 and no point lies on both.
    eng::MenuItem* first = eng::MenuItem::create();
    first->setContentSize({100, 30});
    first->setAnchorPoint({0.5f, 0.5f});
    first->setPosition({300, 300});
    eng::MenuItem* second = eng::MenuItem::create();
    second->setContentSize({100, 30});
    second->setAnchorPoint({0.5f, 0.5f});
    second->setPosition({300, 250});
    eng::Menu* menu = eng::Menu::createWithItems({first, second});
    app.scene().addChild(menu);
    eng::Button* behind = addButton(app.scene(), {600, 300});
    // Order -1 puts the button below the menu, so the mouse can reach it only if the menu ignores
    // points that are on none of its items.
    behind->setLocalZOrder(-1);

    hoverAt({300, 300});
    EXPECT_TRUE(first->isSelected());
    hoverAt({300, 250});
    // Moving straight from one item to the next must release the old one as well as select the new
    // one.
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(second->isSelected());
    hoverAt({600, 300});
    EXPECT_FALSE(second->isSelected());
    EXPECT_TRUE(behind->isHovered()) << "the full-window menu lets the mouse through between items";
}

TEST(Hover, ATextItemTakesTheHoverColourAndGivesItsOwnBack)
{
    test::HeadlessApp app;
    // A plain coloured node serves as the label, since only its size and colour matter here.
    eng::Node* label = eng::Node::create();
    label->setContentSize({120, 30});
    label->setColor({200, 230, 255});
    eng::MenuItemLabel* item = eng::MenuItemLabel::create(label);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition({300, 300});
    app.scene().addChild(eng::Menu::createWithItems({item}));

    hoverAt({300, 300});
    // The test only asks that the colour changes, so the hover colour itself can be altered
    // without touching it.
    EXPECT_NE(label->getColor(), (eng::Color3B{200, 230, 255}));
    // y = 100 lies below the item, which covers 285 to 315, so the original colour has to come
    // back.
    hoverAt({300, 100});
    EXPECT_EQ(label->getColor(), (eng::Color3B{200, 230, 255}));
}

TEST(Hover, APictureItemGrowsAboutItsCentreInsteadOfShowingItsPressedLook)
{
    test::HeadlessApp app;
    eng::Node* normal = eng::Node::create();
    normal->setContentSize({40, 40});
    eng::Node* pressed = eng::Node::create();
    pressed->setContentSize({40, 40});
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(normal, pressed);
    item->setPosition({300, 300});
    app.scene().addChild(eng::Menu::createWithItems({item}));
    // The middle of the 40 x 40 picture, measured before hovering so that it can be compared with
    // the grown one.
    const eng::Vec2 centre = normal->convertToWorldSpace({20, 20});

    hoverAt({320, 320});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_FLOAT_EQ(normal->getScaleX(), 1.08f);
    const eng::Vec2 grown = normal->convertToWorldSpace({20, 20});
    // Scaled about its corner, the middle would move from 20 to 20 * 1.08 = 21.6, so the picture
    // has to be shifted back by 1.6 for this to hold.
    EXPECT_NEAR(grown.x, centre.x, 0.01f);
    EXPECT_NEAR(grown.y, centre.y, 0.01f);
    hoverAt({100, 100});
    EXPECT_FLOAT_EQ(normal->getScaleX(), 1.0f);
    // The shift made for growing must be undone together with the scale, or the picture would
    // creep a little with each hover.
    EXPECT_EQ(normal->getPosition(), (eng::Vec2{0, 0}));
}

}  // namespace
