/*
 * Shows the statistics of one unit at a time in a window and steps to the next on request. The
 * next id comes from a queue owned by the caller or from a single stored id; each candidate goes
 * to updateUnitInfo, which rewrites the widgets it finds by name under "Image_listback". Button
 * taps arrive in onUiControl, which either asks for another unit, closes the window when none is
 * left, or pops up a stat's name. onInit clears the queue pointer, so a queue has to be set after
 * it has run.
 */
#include "game/battle/ui/DKunitInfo.h"

#include <string>

#include "engine/director/director.h"
#include "engine/labels/label.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sBulletdef.h"
#include "game/data/sUnitdef.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKtags.h"

namespace {

constexpr float kFigureScale = 1.2f;
// Added to the name label's height, so the negative value pulls the figure down: over a label 50
// high it stands 30 above the label's position.
constexpr float kFigureLift = -20;
// A stat's value sits in the lower part of its box, under the stat's name,
// at this share of the box's height from its bottom.
constexpr float kStatValueRise = 0.27f;
constexpr float kBodyDrop = -30;
constexpr float kStatPopLift = 60;
constexpr int kStatPopZ = 100;

// The unit's damage per hit: a player unit that shoots a damaging bullet
// deals the bullet's; buff bullets and melee use the unit's own.
float shownDamage(const sUnitdef& def)
{
    if (def.id >= kFirstPlayerUnitId && def.bulletId != 0) {
        const sBulletdef* bullet = DKgamedata::ref().getBulletDef(def.bulletId);
        // Both ends of the buff range count as buffs. A missing bullet definition also falls
        // through to the unit's own attack.
        if (bullet && (bullet->atkType < kAtkFirstBuff || bullet->atkType > kAtkLastBuff)) {
            return bullet->damage;
        }
    }
    return def.stat.atk;
}

void setStatTitle(eng::Widget* body, const char* name, const std::string& text)
{
    auto* button = dynamic_cast<eng::Button*>(body->findChildByName(name));
    if (!button) {
        return;
    }
    button->setTitleText(text);
    // The position is set again with each new text; in a box 100 high the title's y becomes 27.
    if (eng::Label* title = button->getTitleRenderer()) {
        const eng::Size box = button->getContentSize();
        title->setPosition(eng::Vec2{box.width * 0.5f, box.height * kStatValueRise});
    }
}

}  // namespace

DKunitInfo::DKunitInfo() = default;

DKunitInfo::~DKunitInfo() = default;

DKunitInfo* DKunitInfo::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(new DKunitInfo, [&](DKunitInfo& window) {
        return window.init(layoutFile, position, report);
    });
}

void DKunitInfo::onInit()
{
    setResult(TAG_UNIT_INFO_CLOSED);
    unitQueue = nullptr;
    setAlwaysSwallow(true);
    if (eng::Widget* body = getRoot()->findChildByName("Image_listback")) {
        const eng::Director* director = eng::Director::get();
        const eng::Size screen = director ? director->getVisibleSize() : eng::Size{};
        const eng::Size size = body->getContentSize();
        const eng::Vec2 offset = getLeftOffset();
        // Subtracting half the body's size centres it by its lower-left corner. With a 960x640
        // screen, a 600x400 body and no offset this gives (180, 90), the 90 including the drop of
        // 30.
        body->setPosition(eng::Vec2{screen.width * 0.5f - size.width * 0.5f + offset.x,
                                    screen.height * 0.5f - size.height * 0.5f + kBodyDrop +
                                        offset.y});
    }
    startAnim();
}

bool DKunitInfo::showNextUnitInfo()
{
    // A queue takes precedence even when empty: unitId is then ignored.
    if (!unitQueue) {
        if (unitId == -1) {
            return false;
        }
        const int id = unitId;
        // Cleared before the update, so an id is tried only once, even if it has no definition.
        unitId = -1;
        return updateUnitInfo(id);
    }
    // Taken from the back, so {3, 7, 5} starts with 5. This shrinks the caller's own vector, and
    // ids that fail are dropped too.
    while (!unitQueue->empty()) {
        const int id = unitQueue->back();
        unitQueue->pop_back();
        if (updateUnitInfo(id)) {
            return true;
        }
    }
    return false;
}

bool DKunitInfo::updateUnitInfo(int id)
{
    DKgamedata& data = DKgamedata::ref();
    const sUnitdef* def = data.getUnitDef(id);
    eng::Widget* body = getRoot()->findChildByName("Image_listback");
    if (!def || !body) {
        return false;
    }
    auto* name = dynamic_cast<eng::Text*>(body->findChildByName("Label_unit_name"));
    if (name) {
        name->setString(data.getUIText(def->name));
    }

    // The previous unit's figure goes first, so figures don't pile up; if no new sprite is
    // obtained, the panel stays without one.
    body->removeChildByTag(TAG_FIGURE);
    if (DKccsSpr* figure = DKanimMgr::ref().getUnitccsSpr(def, true)) {
        figure->playAni("walk", DKccsSpr::kLoop);
        figure->setSpeedScale(def->stat.aniFPS);
        figure->setScale(kFigureScale);
        if (name) {
            figure->setPosition(name->getPosition() +
                                eng::Vec2{0, name->getContentSize().height + kFigureLift});
        }
        body->addChild(figure, 0, TAG_FIGURE);
    }

    setStatTitle(body, "Button_dmg", dkFormat("%0.1f", static_cast<double>(shownDamage(*def))));
    // Hit points show as a whole number, 149.6 as 150, while both damage values keep one decimal.
    setStatTitle(body, "Button_hp", dkFormat("%0.0f", static_cast<double>(def->stat.hp)));
    setStatTitle(body, "Button_dmg_b", dkFormat("%0.1f", static_cast<double>(def->stat.base_dmg)));
    setStatTitle(body, "Button_def_p", data.getGradeStrDef(def->stat.p_def));
    setStatTitle(body, "Button_def_m", data.getGradeStrDef(def->stat.m_def));
    setStatTitle(body, "Button_spd", data.getGradeStrSpeed(def->stat.spd));

    if (auto* ability = dynamic_cast<eng::Text*>(body->findChildByName("Label_ability"))) {
        ability->setString(data.getUnitAbilityInfo(def));
    }
    auto* view = dynamic_cast<eng::ScrollView*>(body->findChildByName("ScrollView_desc"));
    auto* desc = view ? dynamic_cast<eng::Text*>(view->findChildByName("Label_unit_desc")) : nullptr;
    setLabelTextinSrollviewAndMatchScoll(desc, view, data.getUnitDesc(id));
    return true;
}

void DKunitInfo::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    // Becomes the key for getUIText. Every case that doesn't set it returns early, so it is not
    // null when used.
    const char* stat = nullptr;
    switch (widget->getTag()) {
    case TAG_HP:
        stat = "Hit point";
        break;
    case TAG_DEF_P:
        stat = "Ballistic damage resistance";
        break;
    case TAG_DEF_M:
        stat = "Explosive damage resistance";
        break;
    case TAG_DMG:
        stat = "Damage to units";
        break;
    case TAG_SPD:
        stat = "Movement speed";
        break;
    case TAG_DMG_B:
        stat = "Damage to basecamp";
        break;
    case TAG_NEXT:
        // This call already fills in the new unit, so the animation starts with its data in place.
        if (showNextUnitInfo()) {
            startAnim();
        } else {
            closeAnim();
        }
        return;
    default:
        return;
    }
    showStatDesc(DKgamedata::ref().getUIText(stat), widget->getPosition());
}

void DKunitInfo::showStatDesc(const char* text, eng::Vec2 position)
{
    eng::Widget* body = getRoot()->findChildByName("Image_listback");
    if (!body) {
        return;
    }
    if (DKmsgPop* pop = DKmsgPop::create(text, position + eng::Vec2{0, kStatPopLift}, sReport{}, 0,
                                         eng::Color4B{0, 0, 0, 0}, 30, 0, false)) {
        // Added to the body because the position is in its coordinates; the z-order puts it above
        // the figure, which is at 0.
        body->addChild(pop, kStatPopZ);
    }
}
