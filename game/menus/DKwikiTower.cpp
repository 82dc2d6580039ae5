/*
 * Lays the player's tower progress over a grid of buttons and describes the level that is tapped.
 * One number, kind * 100 + level, serves as the button's tag in the layout and as the id of the
 * description. onInit locks the levels above the highest one used; taps then reach showDesc
 * through onUiControl, while taps on the background go to onBackTouch through the root's own
 * listener. The cursor and the description pop appear together in showDesc and go together in
 * onBackTouch.
 */
#include "game/menus/DKwikiTower.h"

#include <cstddef>

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/math/color.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/DKgamedata.h"
#include "game/menus/dkDescPop.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkDevMode.h"
#include "game/shell/dkSndEffect.h"

namespace {

constexpr int kKinds = 4;
constexpr int kLevels = 5;
constexpr eng::Color3B kCaptionColour{70, 238, 255};
constexpr eng::Color3B kLockedButton{45, 45, 45};
constexpr eng::Color3B kLockedFrame{88, 88, 88};
// Where the cursor is parked while disabled; showDesc gives it a full position again.
constexpr float kHiddenY = 1000;

// 305 splits into kind 3, level 5 and passes; 306 fails on the level and 501 on the kind.
bool isTowerLevel(int id)
{
    const int kind = id / 100;
    const int level = id % 100;
    return kind >= 1 && kind <= kKinds && level >= 1 && level <= kLevels;
}

// The highest level of tower kind `kind` the player has had; a short list
// counts as none.
int usedLevel(int kind)
{
    const auto& used = DKplayerdata::ref().usedTowers;
    // Kind 1 is stored at index 0. A kind of 0 would wrap round to a huge index and so read as
    // none.
    const auto index = static_cast<std::size_t>(kind - 1);
    return index < used.size() ? used[index] : 0;
}

}  // namespace

DKwikiTower::DKwikiTower() = default;

DKwikiTower::~DKwikiTower() = default;

DKwikiTower* DKwikiTower::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(new DKwikiTower, [&](DKwikiTower& window) {
        return window.init(layoutFile, position, report);
    });
}

void DKwikiTower::onInit()
{
    leaveReport = getReport();
    eng::Widget* layout = getRoot();
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {{"Label_title", "Tower Info"},
                    {"Label_gun", "Gun tower"},
                    {"Label_molotov", "Molotov tower"},
                    {"Label_mine", "Mine tower"},
                    {"Label_barracks", "Barracks"}};
    // A label that is missing, or is not a text widget, is skipped and the others are still set.
    for (const auto& c : captions) {
        if (auto* label = dynamic_cast<eng::Text*>(layout->findChildByName(c.name))) {
            label->setString(DKgamedata::ref().getUIText(c.caption));
            label->setTextColor(eng::Color4B{kCaptionColour.r, kCaptionColour.g, kCaptionColour.b, 255});
        }
    }

    dkHideUnlessDev(layout->findChildByTag(TAG_UNLOCK_ALL));
    eng::Widget* panel = layout->findChildByName("Panel_root");
    for (int kind = 1; kind <= kKinds && panel; ++kind) {
        const int used = usedLevel(kind);
        for (int level = 1; level <= kLevels; ++level) {
            eng::Widget* button = panel->findChildByTag(kind * 100 + level);
            if (!button) {
                continue;
            }
            // Each level button found gets a frame, locked or not. If the image cannot be made,
            // the locking below still works on the button alone.
            eng::ImageView* frame =
                createImageView("ui/menu_build_btn_1.png", button->getAnchorPointInPoints(),
                                eng::Vec2{0.5f, 0.5f}, false);
            if (frame) {
                button->addChild(frame, 1, TAG_FRAME);
            }
            // With 3 as the highest level used, levels 1 to 3 stay open and 4 and 5 are locked;
            // with 0 all five are. Touch is switched off as well as the colour darkened, so a
            // locked level does not lead to a description.
            if (level > used) {
                button->setTouchEnabled(false);
                button->setColor(kLockedButton);
                if (frame) {
                    frame->setColor(kLockedFrame);
                }
            }
        }
    }

    cursor = layout->findChildByName("cursor");
    if (cursor) {
        cursor->setEnabled(false);
    }
    // The root has to accept touches itself, or onBackTouch would not hear taps beside the
    // buttons.
    layout->setTouchEnabled(true);
    bindTouch(layout, this, &DKwikiTower::onBackTouch);
    if (panel) {
        panel->setScaleY(0.1f);
        panel->runAction(eng::easeBounceOut(eng::ScaleTo::create(0.1f, 1.0f)));
    }
    playUiEffect(kSndMenuPop1);
}

void DKwikiTower::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    // The unlock tag lies far outside the level range, so the two branches cannot meet. The range
    // also lets through numbers that are no level, such as 106 or 501; showDesc turns those away.
    const int tag = widget->getTag();
    if (tag == TAG_UNLOCK_ALL) {
        unlockAll();
    } else if (tag >= 101 && tag <= 599) {
        showDesc(tag, widget);
    }
}

void DKwikiTower::showDesc(int id, eng::Widget* button)
{
    if (!button || !isTowerLevel(id)) {
        return;
    }
    // Cursor and button may have different parents, so the button's position goes to world space
    // and back into the cursor's parent. Without a cursor the description still appears.
    if (cursor && cursor->getParent() && button->getParent()) {
        cursor->setPosition(cursor->getParent()->convertToNodeSpace(
            button->getParent()->convertToWorldSpace(button->getPosition())));
        cursor->setScale(0.95f);
        cursor->setEnabled(true);
    }
    // Kept inside the page's body, as the upgrade tree keeps its bubbles.
    dkShowDescPop(this, button, DKgamedata::ref().getTowerDesc(id), TAG_DESC_POP,
                  getRoot()->findChildByName("Image_page_back"));
}

// Undoes in the widgets what onInit did to locked levels. `usedTowers` is not written, so a page
// opened afterwards locks the same levels again.
void DKwikiTower::unlockAll()
{
    eng::Widget* panel = getRoot()->findChildByName("Panel_root");
    for (int kind = 1; kind <= kKinds && panel; ++kind) {
        for (int level = 1; level <= kLevels; ++level) {
            eng::Widget* button = panel->findChildByTag(kind * 100 + level);
            if (!button) {
                continue;
            }
            button->setTouchEnabled(true);
            button->setColor(eng::Color3B::White);
            // Found by the tag onInit gave it; null where the frame could not be made.
            if (eng::Node* frame = button->getChildByTag(TAG_FRAME)) {
                frame->setColor(eng::Color3B::White);
            }
        }
    }
}

void DKwikiTower::onBackTouch(eng::Ref* /*sender*/, int event)
{
    // The event is tested first, so a press or a move does not close the pop. When dkCloseDescPop
    // returns false the cursor is left as it is.
    if (event != 2 || !dkCloseDescPop(this, TAG_DESC_POP)) {
        return;
    }
    if (cursor) {
        cursor->setPositionY(kHiddenY);
        cursor->setEnabled(false);
    }
}

void DKwikiTower::onExit()
{
    DKccsUi::onExit();
    // The cursor belongs to the layout, which goes with the children below; clearing it first
    // keeps getCursor from handing out a dead pointer.
    cursor = nullptr;
    removeAllChildrenWithCleanup(true);
    const int tag = getTag();
    // Set for the length of the call, so that the owner sees a close from this sender, then
    // restored.
    setTag(TAG_CLOSE);
    leaveReport.call(this);
    setTag(tag);
}
