/*
 * Shows a description pop beside a button and closes it again, with the tag on the window as the
 * only record of which pop is open. Opening reuses or clears the tagged child, creates a pop at
 * the button, shifts its frame off the button and then clamps it to a rectangle. Closing finds the
 * pop by the same tag, so both calls need the same window and tag.
 */
#include "game/menus/dkDescPop.h"

#include "engine/director/director.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/shell/dkZOrder.h"
#include "game/shell/sReport.h"

namespace {
constexpr float kDescFontSize = 30;
constexpr float kUpperHalfY = 384;
constexpr float kButtonGap = 60;

}  // namespace

DKmsgPop* dkShowDescPop(eng::Node* window, eng::Widget* button, const char* text, int tag,
                        const eng::Widget* bounds)
{
    if (!window || !button) {
        return nullptr;
    }
    if (eng::Node* old = window->getChildByTag(tag)) {
        auto* oldPop = dynamic_cast<DKmsgPop*>(old);
        // The stored button pointer is only compared here, never followed.
        if (oldPop && oldPop->getUserData() == button && !oldPop->isClosing()) {
            return oldPop;
        }
        old->removeFromParentAndCleanup(true);
    }

    // The anchor goes through world space because the button may sit deeper in the layout than a
    // direct child of the window.
    const eng::Vec2 at =
        window->convertToNodeSpace(button->convertToWorldSpace(button->getAnchorPointInPoints()));
    DKmsgPop* pop = DKmsgPop::create(text ? text : "", at, sReport{}, -1, eng::Color4B{0, 0, 0, 0},
                                     kDescFontSize, 0, false);
    if (!pop) {
        return nullptr;
    }
    // The pop joins the window before the conversions below, which depend on its place in the node
    // tree.
    window->addChild(pop, kPopupZOrder, tag);
    pop->setUserData(button);

    eng::ImageView* frame = pop->getWindow();
    const float shift = pop->getWindowSize().height * 0.5f + kButtonGap;
    const float y = frame->getPositionY();
    // With a window height of 200 the shift is 160: a frame at y 500 moves down to 340, and one at
    // exactly 384 moves up to 544.
    frame->setPositionY(y > kUpperHalfY ? y - shift : y + shift);

    const eng::Director* director = eng::Director::get();
    const eng::Size screen = director ? director->getVisibleSize() : eng::Size{};
    eng::Vec2 low = pop->convertToNodeSpace(eng::Vec2{0, 0});
    eng::Vec2 high = pop->convertToNodeSpace(eng::Vec2{screen.width, screen.height});
    if (bounds) {
        const eng::Size size = bounds->getContentSize();
        const eng::Vec2 a = pop->convertToNodeSpace(bounds->convertToWorldSpace({0, 0}));
        const eng::Vec2 b =
            pop->convertToNodeSpace(bounds->convertToWorldSpace({size.width, size.height}));
        // Only where the body is wide and tall enough to hold the pop.
        const eng::Size need = pop->getWindowSize();
        if (b.x - a.x >= need.width && b.y - a.y >= need.height) {
            low = a;
            high = b;
        }
    }
    pop->fixPositionInRect(eng::Rect{low, eng::Size{high.x - low.x, high.y - low.y}});
    return pop;
}

bool dkCloseDescPop(eng::Node* window, int tag)
{
    if (!window) {
        return false;
    }
    auto* pop = dynamic_cast<DKmsgPop*>(window->getChildByTag(tag));
    if (!pop) {
        return false;
    }
    pop->closingAnim();
    return true;
}
