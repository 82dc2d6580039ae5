#include "game/battle/ui/DKpause.h"

#include <algorithm>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/labels/label.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/menus/menu.h"
#include "engine/menus/menu_item.h"
#include "game/battle/ui/DKmsgBox.h"
#include "engine/ui/image_view.h"
#include "game/data/DKgamedata.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"
#include "game/shell/dkEscape.h"

namespace {

// A panel with a title, then the choices from the most wanted down: RESUME
// first, where the eye lands, and the basic controls last.
constexpr float kItemSpacing = 88;
constexpr float kItemFontSize = 44;
constexpr float kTitleFontSize = 52;
constexpr float kTitleGap = 104;   // from the title's centre to the first item's
constexpr float kPanelWidth = 640;
constexpr float kPanelMargin = 56;  // above the title and below the last item
constexpr eng::Color3B kTitleColour{255, 206, 64};
constexpr float kConfirmDelay = 0.1f;

constexpr const char* kKeysHint =
    "Esc resume    Space next wave    + / - zoom    arrows move    F11 full screen";
constexpr float kKeysFontSize = 22.0f;
constexpr float kKeysGap = 48.0f;   // the panel's added height for the keys line
constexpr float kKeysSide = 28.0f;  // between the line's ends and the panel's sides

eng::MenuItemLabel* textItem(const char* key, int tag, eng::Vec2 position, DKpause* target)
{
    eng::Label* label = eng::Label::createWithTTF(DKgamedata::ref().getUIText(key),
                                                  "NanumGothicExtraBold.ttf", kItemFontSize);
    eng::MenuItemLabel* item =
        eng::MenuItemLabel::create(label, eng::MenuItem::memberCallback(target, &DKpause::onBtn));
    if (item) {
        item->setTag(tag);
        item->setAnchorPoint(eng::Vec2{0.5f, 0.5f});
        item->setPosition(position);
    }
    return item;
}

}  // namespace

DKpause::DKpause() = default;

DKpause::~DKpause() = default;

DKpause* DKpause::create(int resumeTag, eng::Color4B colour, const sReport& report,
                         const char* title)
{
    return eng::createAutoreleased(new DKpause, [&](DKpause& window) {
        return window.init(resumeTag, colour, report, title);
    });
}

bool DKpause::init(int resumeTag, eng::Color4B colour, const sReport& owner, const char* title)
{
    if (!initWithColor(colour)) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    report = owner;
    resumeItemTag = resumeTag;

    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getVisibleSize() : eng::Size{};
    const float x = window.width * 0.5f;
    constexpr int kItems = 4;
    // The desktop keys close the panel, inside it: under it they ran over the
    // HUD's buttons at the bottom of the screen.
    eng::Label* keys = eng::Label::createWithTTF(DKgamedata::ref().getUIText(kKeysHint),
                                                 "NanumGothicExtraBold.ttf", kKeysFontSize);
    const float height = 2 * kPanelMargin + kTitleGap + (kItems - 1) * kItemSpacing +
                         (keys ? kKeysGap : 0.0f);
    const float top = window.height * 0.5f + height * 0.5f;
    const float titleY = top - kPanelMargin;
    const float y = titleY - kTitleGap;  // the first item
    float panelWidth = kPanelWidth;
    if (keys) {
        // The panel grows to the line, up to the window; a line longer still shrinks.
        const float room = std::max(kPanelWidth, window.width - 2 * kKeysSide) - 2 * kKeysSide;
        const float wide = keys->getContentSize().width;
        if (wide > room && wide > 0) {
            keys->setScale(room / wide);
        }
        panelWidth = std::max(kPanelWidth, std::min(wide, room) + 2 * kKeysSide);
    }

    if (eng::ImageView* body = DKccsUi::createImageView("ui/button_scale9.png", {x, top - height * 0.5f},
                                                        {0.5f, 0.5f}, true)) {
        body->setContentSize({panelWidth, height});
        addChild(body, 1);
    }
    if (eng::Label* heading = eng::Label::createWithTTF(
            DKgamedata::ref().getUIText(title && *title ? title : "PAUSED"),
            "NanumGothicExtraBold.ttf", kTitleFontSize)) {
        heading->setTextColor({kTitleColour.r, kTitleColour.g, kTitleColour.b, 255});
        heading->setPosition({x, titleY});
        addChild(heading, 5);
    }

    eng::MenuItemLabel* resume = textItem("RESUME", resumeTag, {x, y}, this);
    eng::MenuItemLabel* restart =
        textItem("RESTART MISSION", TAG_BATTLE_RESTART, {x, y - kItemSpacing}, this);
    eng::MenuItemLabel* leave =
        textItem("END MISSION", TAG_BATTLE_LEAVE, {x, y - 2 * kItemSpacing}, this);
    eng::MenuItemLabel* controls =
        textItem("VIEW BASIC CONTROLS", TAG_BATTLE_CONTROLS, {x, y - 3 * kItemSpacing}, this);

    menu = eng::Menu::createWithItems({resume, restart, leave, controls});
    if (!menu) {
        return false;
    }
    menu->setPosition(eng::Vec2{});
    addChild(menu, 10);

    // The desktop keys, for players at a keyboard, on the panel's last line.
    if (keys) {
        keys->setTextColor({230, 230, 230, 255});
        keys->enableShadow({0, 0, 0, 200}, {2, -2}, 0);
        keys->setPosition({x, top - height + kPanelMargin * 0.5f + kKeysFontSize * 0.5f});
        keys->setTag(kTagKeysHint);
        addChild(keys, 5);
    }
    return true;
}

void DKpause::onEnter()
{
    eng::LayerColor::onEnter();
    dkOnEscape(this, [this] {
        if (!menu || !menu->isEnabled()) {
            return false;
        }
        if (eng::Node* resume = menu->getChildByTag(resumeItemTag)) {
            onBtn(resume);
        }
        return true;
    });
}

bool DKpause::onTouchBegan(eng::Touch&, const eng::TouchEvent&) { return true; }

void DKpause::onBtn(eng::Ref* sender)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) {
        return;
    }
    DKsndMgr::ref().playEffect(kSndClick);
    menu->setEnabled(false);

    const int tag = button->getTag();
    if (tag == TAG_BATTLE_RESTART || tag == TAG_BATTLE_LEAVE) {
        const char* question = tag == TAG_BATTLE_RESTART ? "Restart mission?"
                                                        : "Are you sure to return\nto map screen?";
        DKmsgBox* box = DKmsgBox::create(DKgamedata::ref().getUIText(question), nullptr, tag, 1,
                                         sReport(this, &DKpause::doCloseConfirm));
        if (box) {
            // One window at a time: the panel steps aside while the box
            // asks, so no choice shows around the question.
            setPanelShown(false);
            addChild(box, kPopupZOrder);
        } else {
            menu->setEnabled(true);
        }
        return;
    }

    // The owner may drop the whole battle layer in its report: keep this
    // window alive until it has removed itself.
    const eng::RefPtr<DKpause> self(this);
    report.call(sender);
    removeFromParentAndCleanup(true);
}

void DKpause::doCloseConfirm(eng::Ref* sender)
{
    const auto* box = dynamic_cast<DKmsgBox*>(sender);
    if (!box) {
        return;
    }
    if (box->getResult() != DKmsgBox::kYes) {
        setPanelShown(true);
        menu->setEnabled(true);
        return;
    }
    setTag(box->getTag());
    scheduleOnce(&DKpause::onConfirmDelay, kConfirmDelay);
}

void DKpause::onConfirmDelay(float) { doClose(); }

void DKpause::setPanelShown(bool shown)
{
    for (eng::Node* child : getChildren()) {
        if (!dynamic_cast<DKmsgBox*>(child)) {
            child->setVisible(shown);
        }
    }
}

void DKpause::doClose()
{
    // The report may drop the last other reference to the window, and the removal below still
    // needs it.
    const eng::RefPtr<DKpause> self(this);
    report.call(this);
    removeFromParentAndCleanup(true);
}
