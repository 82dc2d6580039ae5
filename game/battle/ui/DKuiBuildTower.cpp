/*
 * Turns a ring of buttons around a tower or an empty mount point into one code in _selected, which
 * the owner reads when _report is called. init places the menu and fills the ring through
 * showTowerOption or showBuildBasicTower, both ending in addMenuButtons and addBtn. Button touches
 * come back through onBtn; touches on the layer itself reach onTouchEnded, which closes the menu
 * or, in rally mode, picks a road point. _selected and _pickPos must be set before finish, which
 * reports first and then removes the menu. While open, the menu holds slot 1 of the profile's
 * goldReport; deactivate, onExit and the destructor give it back.
 */
#include "game/battle/ui/DKuiBuildTower.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/sprites/sprite.h"
#include "engine/touch/touch.h"
#include "engine/ui/image_view.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/sTowerBuff.h"
#include "game/battle/ui/DKbtn.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/battle/ui/dkBuildMenuCodes.h"
#include "game/data/DKgamedata.h"
#include "game/data/sTowerdef.h"
#include "game/data/zStageWave.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkText.h"

namespace {

// The menu keeps this radius around it on screen; the top strip is the HUD's.
constexpr float kScreenMargin = 150.0f;
constexpr float kTopStrip = 40.0f;
constexpr float kRingRadius = 90.0f;
// Along the bottom stand the weapon, spawn and start-wave buttons (about 110
// high): the ring's lowest button (radius plus half a button) stays above them,
// so no ring button is ever hidden under them or out of reach.
constexpr float kBottomButtonsHeight = 112.0f;
// 112 + 90 + 36 = 238. A ring centred 238 up has its lowest button centred at 148, with that
// button's lower edge at 112.
constexpr float kBottomMargin = kBottomButtonsHeight + kRingRadius + 36.0f;
// A rally point may lie this far outside the range; it is pulled inside.
constexpr float kRallyReach = 80.0f;
// Below 1, so a tap outside the circle lands clearly inside it and not on its edge, before the
// road is searched.
constexpr float kRallyPull = 0.85f;
constexpr float kPathSearch = 80.0f;
// Only gives the hidden range circle of an empty mount point a first scale; pressing a tower
// button replaces it.
constexpr int kBasicTower = 101;


const eng::Color3B kBuffedTint{255, 210, 50};
const eng::Color3B kCannotPay{255, 50, 0};
const eng::Color3B kLockedTint{88, 88, 88};

// onBtn and addBtn test this before the action codes, so an action code between 1 and
// kBuildMaxTowerId would be priced and charged as a tower.
bool isTowerCode(int code) { return code >= 1 && code <= kBuildMaxTowerId; }

void playEffect(int index) { DKsndMgr::ref().playEffect(index); }

// Can give null; the callers here test for it or hand it to rangeScale, which answers 0.
sTowerdef* towerDef(int id) { return DKgamedata::ref().getTowerDef(id, false); }

// An id is type * 100 + level: 203 is type 2, level 3, and is open when levelCaps[1] is at least
// 3. Type 9 has its own cap, and other types stay locked.
bool isUnlocked(int towerId)
{
    const zStageWave& stage = DKgamedata::ref().getStageWave();
    const int type = towerId / 100;
    const int level = towerId % 100;
    if (type >= 1 && type <= 4) {
        return level <= stage.levelCaps[type - 1];
    }
    if (type == 9) {
        return level <= stage.campLevelCap;
    }
    return false;
}

// What opens a locked level: tower levels come with later stages, the base
// camp's levels are bought in the Upgrade screen.
const char* lockedReason(int towerId)
{
    return towerId / 100 == 9 ? "Upgrade the base camp\nin the Upgrade screen"
                              : "This level opens\nin a later stage";
}

// Why a rally tap was refused: the soldiers stand on the road, in reach.
constexpr const char* kRallyHint = "Tap the road\ninside the circle";

// `format` must hold exactly one int conversion. Text beyond 95 characters is cut off.
std::string formatInt(const char* format, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

DKuiBuildTower* DKuiBuildTower::create(sTowerdef* def, sTowerBuff* buff, eng::Vec2 towerPos,
                                       bool mountable, const sReport& report)
{
    return eng::createAutoreleased(new DKuiBuildTower, [&](DKuiBuildTower& o) {
        return o.init(def, buff, towerPos, mountable, report);
    });
}

// Also needed for a menu that found no overlay: init registers the gold report even then.
DKuiBuildTower::~DKuiBuildTower() { releaseGoldReport(); }

// Without a buff this is 1, not 0, so a defined range of 149 counts as 150. The tint test asks for
// more than 1, which keeps an unbuffed circle white.
float DKuiBuildTower::rangeAdd() const { return _pBuff ? _pBuff->rangeAdd : 1.0f; }

float DKuiBuildTower::rangeScale(const sTowerdef* def) const
{
    // A range of 149 without a buff gives (1 + 149) * 0.01 * 2 = 3. onTouchEnded limits rally taps
    // with the same sum, so change both together or the circle will not show the real limit.
    return def ? (rangeAdd() + def->range) * 0.01f * 2.0f : 0.0f;
}

bool DKuiBuildTower::init(sTowerdef* def, sTowerBuff* buff, eng::Vec2 towerPos, bool mountable,
                          const sReport& report)
{
    if (!eng::Layer::init()) {
        return false;
    }
    eng::Node* overlay = DKgame::getOverlayNode();
    if (overlay) {
        overlay->addChild(this, 1);
    }
    setAnchorPoint({0.5f, 0.5f});

    // Clamp in the overlay's parent's space: from the screen's origin to its
    // top less the HUD strip.
    const eng::Director* director = eng::Director::get();
    const eng::Size screen = director ? director->getVisibleSize() : eng::Size{};
    // Without an overlay the menu is still set up, and the clamp falls back to plain screen
    // coordinates.
    const eng::Node* area = overlay ? overlay->getParent() : nullptr;
    const eng::Vec2 lb = area ? area->convertToNodeSpace({0, 0}) : eng::Vec2{0, 0};
    const eng::Vec2 rt = area ? area->convertToNodeSpace({screen.width, screen.height - kTopStrip})
                              : eng::Vec2{screen.width, screen.height - kTopStrip};
    eng::Vec2 placed = towerPos;
    // On an area 1280 wide starting at 0, x = 60 becomes 150 and x = 1250 becomes 1130. The outer
    // max wins when the area is too small for both margins, so the left and bottom ones are kept.
    placed.x = std::max(lb.x + kScreenMargin, std::min(placed.x, rt.x - kScreenMargin));
    placed.y = std::max(lb.y + kBottomMargin, std::min(placed.y, rt.y - kScreenMargin));

    _pTowerDef = def;
    _pBuff = buff;
    _mountable = mountable;
    // The tower's own place, not the clamped one: the rally range is measured from here even when
    // the ring has been pushed inwards.
    _pickPos = towerPos;
    _rallyMode = false;
    _nearPathFlag = true;
    _selected = 0;
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setTag(kTagMenu);
    _report = report;

    // The ring is a node of its own so that it can grow from nothing while the range circle, a
    // child of the menu, keeps its scale.
    _pRing = eng::Node::create();
    _pRing->setPosition({0, 0});
    _pRing->setAnchorPoint({0.5f, 0.5f});
    addChild(_pRing, 3);
    if (eng::Sprite* frame = dkCreateSprite("menu_build_frm.png", {0, 0}, {0.5f, 0.5f})) {
        _pRing->addChild(frame, 0, kTagFrame);
    }
    _pBtnLayer = eng::Node::create();
    _pRing->addChild(_pBtnLayer, 1);

    // Centred on the tower once the menu has reached its clamped place.
    _pRangeSpr = dkCreateSprite("tower_range.png", towerPos - placed, {0.5f, 0.5f});
    if (_pRangeSpr) {
        _pRangeSpr->setColor(rangeAdd() > 1.0f ? kBuffedTint : eng::Color3B::White);
        addChild(_pRangeSpr);
    }

    // Takes the slot over from whatever held it. onGoldChg finds the price labels through
    // _pBtnLayer, so it needs that layer to exist.
    DKplayerdata::ref().goldReport[1] = sReport(this, &DKuiBuildTower::onGoldChg);

    if (def) {
        // Must be set before the buttons are made: addBtn reads it for the sell price.
        _towerId = def->id;
        showTowerOption(_towerId);
        if (_pRangeSpr) {
            _pRangeSpr->setVisible(true);
            _pRangeSpr->setScale(rangeScale(def));
        }
    } else {
        _towerId = 0;
        showBuildBasicTower();
        if (_pRangeSpr) {
            // With no tower there is no range to show until a tower button is held down.
            _pRangeSpr->setVisible(false);
            _pRangeSpr->setScale(rangeScale(towerDef(kBasicTower)));
        }
    }

    playEffect(kSndMenuPop1);
    // The ring grows to full size in the same 0.2 s in which the menu slides from the tower to its
    // clamped place.
    _pRing->setScale(0.0f);
    setPosition(towerPos);
    runAction(eng::ActionEase::create(eng::ActionEase::Curve::In,
                                      eng::MoveTo::create(0.2f, placed), 0.4f));
    _pRing->runAction(eng::ActionEase::create(eng::ActionEase::Curve::In,
                                              eng::ScaleTo::create(0.2f, 1.0f), 0.1f));
    return true;
}

void DKuiBuildTower::onExit()
{
    // A restart or the battle's end can drop the menu without a choice.
    releaseGoldReport();
    eng::Layer::onExit();
}

void DKuiBuildTower::releaseGoldReport()
{
    sReport& report = DKplayerdata::ref().goldReport[1];
    // Another menu may have taken the slot meanwhile, and clearing it blindly would cut that one
    // off from gold changes. The test also lets the three callers run one after another.
    if (report.target == this) {
        report.clear();
    }
}

// Claiming the touch is what makes onTouchEnded or onTouchCancelled follow.
bool DKuiBuildTower::onTouchBegan(eng::Touch&, const eng::TouchEvent&) { return true; }

void DKuiBuildTower::onTouchEnded(eng::Touch& touch, const eng::TouchEvent&)
{
    // finish removes the menu from its parent, which may drop the last reference while this method
    // is still running.
    const eng::RefPtr<DKuiBuildTower> hold(this);
    if (!_rallyMode) {
        playEffect(kSndMenuPop2);
        _selected = 0;
        finish();
        return;
    }
    // The tap is read in the parent's space because _pickPos is kept there; the feedback below
    // needs the menu's own space instead.
    const eng::Node* space = getParent();
    eng::Vec2 point = space ? space->convertTouchToNodeSpace(touch) : touch.getLocation();
    const float range = rangeAdd() + (_pTowerDef ? _pTowerDef->range : 0.0f);
    const eng::Vec2 offset = point - _pickPos;
    // Three bands follow. With a range of 200, a tap 300 away is refused as it is beyond 280, one
    // at 250 is pulled inside, and one at 150 is used as it is.
    const float distance = offset.length();
    // A refused spot says why as well as showing the no sign: the sign alone
    // was gone before a player knew what it meant.
    if (distance > range + kRallyReach) {
        showNoIcon(convertTouchToNodeSpace(touch));
        showHintPop(kRallyHint, convertTouchToNodeSpace(touch));
        return;
    }
    // Scales the offset and keeps its direction: at 250 with range 200 the factor is 0.85 * 200 /
    // 250 = 0.68, which puts the point 170 from the tower. The test against 0 guards the division.
    if (distance > range && distance > 0.0f) {
        point = _pickPos + offset * (kRallyPull * range / distance);
    }
    eng::Vec2 onPath;
    // A point without road nearby is refused, but the menu stays in rally mode, so the player can
    // tap again.
    if (!RWmapNode::ref()->getNearPosFromPath(point, onPath, _nearPathFlag, kPathSearch)) {
        showNoIcon(convertTouchToNodeSpace(touch));
        showHintPop(kRallyHint, convertTouchToNodeSpace(touch));
        return;
    }
    playEffect(kSndBuildComp);
    // Overwritten only on success: until then _pickPos is the centre from which the next tap is
    // measured.
    _pickPos = onPath;
    _selected = kBuildRallyPicked;
    finish();
}

void DKuiBuildTower::onTouchCancelled(eng::Touch&, const eng::TouchEvent&)
{
    // Closes the menu in rally mode too, so an owner that was told kBuildRally may get 0 next
    // instead of a picked point.
    const eng::RefPtr<DKuiBuildTower> hold(this);
    if (_pRangeSpr) {
        _pRangeSpr->setVisible(false);
    }
    playEffect(kSndMenuPop2);
    _selected = 0;
    finish();
}

void DKuiBuildTower::finish()
{
    // The order matters: the receiver reads the choice from the menu, and deactivate may free it.
    // Callers therefore hold a reference across this call.
    _report.call(this);
    deactivate();
}

// Runs for several touch states of one button. Pressed only previews the range and the help text,
// cancelled takes the preview back, and the choice is made on kTouchIdle.
void DKuiBuildTower::onBtn(eng::Ref* button)
{
    auto* btn = dynamic_cast<DKbtn*>(button);
    if (!btn) {
        return;
    }
    const eng::RefPtr<DKuiBuildTower> hold(this);
    // The rally branch removes the layer that owns this button while its report is still running.
    const eng::RefPtr<DKbtn> holdBtn(btn);
    const int code = btn->getTag();
    // Set in every state, even for a press that leads to nothing, so the value counts only while a
    // report is being delivered. The closing paths overwrite it.
    _selected = code;
    eng::Node* help = btn->getChildByTag(kTagHelp);
    switch (btn->getTouchState()) {
        case DKnodeTouch::kTouchPressed:
            // A padlocked level shows neither range nor help while held; it answers on release.
            if (btn->getChildByTag(kTagLock)) {
                break;
            }
            // Shows the reach of the tower on offer, buff included, in place of the present one.
            if (isTowerCode(code) && _pRangeSpr) {
                if (const sTowerdef* def = towerDef(code)) {
                    _pRangeSpr->setVisible(true);
                    _pRangeSpr->setScale(rangeScale(def));
                }
            }
            if (help) {
                help->setVisible(true);
            }
            break;
        case DKnodeTouch::kTouchCancelled:
            backToRangeDefault();
            if (help) {
                help->setVisible(false);
            }
            break;
        case DKnodeTouch::kTouchIdle:
            backToRangeDefault();
            if (help) {
                help->setVisible(false);
            }
            if (btn->getChildByTag(kTagLock)) {
                // Closes as a tap beside the ring would, leaving the reason behind.
                showLockedPop(btn);
                // showLockedPop has to come first, since it puts the pop on the parent that finish
                // takes the menu from. The 0 replaces the tower code, so the owner sees no
                // purchase.
                _selected = 0;
                finish();
                return;
            }
            if (isTowerCode(code)) {
                const int price = IshaveEnoughGold(code);
                // Too little gold and a missing definition both give -1. The menu stays open, so
                // the tap can be repeated once there is enough gold.
                if (price < 0) {
                    playEffect(kSndError);
                    return;
                }
                // setGold gets the change, not the new total: a price of 70 is passed as -70. It
                // is charged before the owner hears of the purchase.
                DKplayerdata::ref().setGold(-price, false);
                finish();
            } else if (code == kBuildRally) {
                // Reports without finish, because the menu is still needed for the tap on the
                // road. A second report follows, with kBuildRallyPicked or, after a cancelled
                // touch, 0.
                _report.call(this);
                setRallyPoint();
            } else if (code == kBuildSell) {
                playEffect(kSndSell);
                // Priced by the standing tower's id and paid before the report, after which the
                // owner may act on the sale.
                DKplayerdata::ref().setGold(DKgamedata::ref().getTowerSellPrice(_towerId), false);
                finish();
            } else {
                finish();
            }
            break;
        default:
            break;
    }
}

void DKuiBuildTower::onGoldChg(eng::Ref*)
{
    // Rally mode has dropped the buttons, but gold can still change while the menu waits for a
    // tap.
    if (!_pBtnLayer) {
        return;
    }
    for (eng::Node* btn : _pBtnLayer->getChildren()) {
        // Skips the sell button, whose amount is a gain and stays white although its label has the
        // same tag.
        if (!isTowerCode(btn->getTag())) {
            continue;
        }
        if (eng::Node* price = btn->getChildByTag(kTagPrice)) {
            // The colour is only a hint; onBtn checks the gold again when the button is released.
            price->setColor(IshaveEnoughGold(btn->getTag()) < 0 ? kCannotPay : eng::Color3B::White);
        }
    }
}

// Exactly enough gold is enough: 70 gold for a price of 70 returns 70. Test the result for below
// 0, as a price of 0 is a valid answer.
int DKuiBuildTower::IshaveEnoughGold(int towerId)
{
    const sTowerdef* def = towerDef(towerId);
    if (!def) {
        return -1;
    }
    return DKplayerdata::ref().gold >= def->price ? def->price : -1;
}

void DKuiBuildTower::showBuildBasicTower()
{
    // Level 1 of the four types, a quarter turn apart: 101 at the top, then counter-clockwise 201
    // left, 301 at the bottom and 401 right.
    std::vector<int> codes = {101, 201, 301, 401};
    addMenuButtons(codes, false);
}

// The order of the codes is their order around the ring. A next level without a definition gets no
// button, while a locked one does, with a padlock.
void DKuiBuildTower::showTowerOption(int towerId)
{
    std::vector<int> codes;
    bool pair = false;
    // The 9xx ids can be upgraded and rallied but have no sell button.
    if (towerId >= 900 && towerId <= 999) {
        if (towerDef(towerId + 1)) {
            codes.push_back(towerId + 1);
        }
        codes.push_back(kBuildRally);
        if (_mountable) {
            codes.push_back(kBuildHero);
        }
        addMenuButtons(codes, false);
        return;
    }
    // Levels 4 and up are final: 201 offers 202, but 204 offers no upgrade.
    if (towerId % 100 < 4) {
        if (towerDef(towerId + 1)) {
            codes.push_back(towerId + 1);
        }
        // The third level branches into two final towers, x04 and x05.
        if ((towerId + 1) % 100 == 4 && towerDef(towerId + 2)) {
            codes.push_back(towerId + 2);
            // 203 offers 204 and 205; the flag makes addMenuButtons set the two side by side
            // around the top.
            pair = true;
        }
    }
    codes.push_back(kBuildSell);
    const int type = towerId / 100;
    if (type == 3 || type == 4) {
        codes.push_back(kBuildRally);
    }
    if (_mountable) {
        codes.push_back(kBuildHero);
    }
    addMenuButtons(codes, pair);
}

void DKuiBuildTower::addMenuButtons(std::vector<int>& codes, bool pair)
{
    // Besides having nothing to show, an empty list would divide by zero below.
    if (codes.empty()) {
        return;
    }
    const float step = 360.0f / static_cast<float>(codes.size());
    eng::Vec2 start{0, kRingRadius};
    if (pair) {
        // Turning the start back by half a step puts the first two buttons level with each other.
        // With three codes the step is 120, so they stand at about (78, 45) and (-78, 45) and the
        // third at (0, -90).
        start = getBtnPos(-step / 2, start);
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        addBtn(codes[i], getBtnPos(step * static_cast<float>(i), start));
    }
}

// A quarter turn takes (0, 90) to (-90, 0), from the top to the left.
eng::Vec2 DKuiBuildTower::getBtnPos(float angle, eng::Vec2 start)
{
    const float radians = angle * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {start.x * c - start.y * s, start.x * s + start.y * c};
}

// First collects what the code needs, then builds the parts in one common path. The code becomes
// the button's tag, which onBtn and onGoldChg read back.
DKbtn* DKuiBuildTower::addBtn(int code, eng::Vec2 pos)
{
    DKbtn* btn = DKbtn::create("menu_build_btn_1.png", code, pos,
                               sReport(this, &DKuiBuildTower::onBtn), true, 0);
    if (!btn) {
        return nullptr;
    }
    std::string icon;
    std::string help;
    bool hasAmount = false;
    int amount = 0;
    bool affordable = true;
    bool locked = false;
    bool litFrame = false;
    DKgamedata& data = DKgamedata::ref();
    if (isTowerCode(code)) {
        icon = formatInt("menu_build_%i.png", code);
        const sTowerdef* def = towerDef(code);
        hasAmount = def != nullptr;
        amount = def ? def->price : 0;
        affordable = IshaveEnoughGold(code) >= 0;
        // A tower without a definition cannot be bought.
        locked = !def || !isUnlocked(code);
        if (!locked) {
            litFrame = true;
            const int type = code / 100;
            // def cannot be null here, because a missing definition has already counted as locked.
            help = data.getUIText(type >= 1 && type <= 4 ? def->name : "Upgrade tower");
        }
    } else if (code == kBuildHero) {
        icon = formatInt("menu_build_mount_%i.png", DKplayerdata::ref().getSelectedHeroUnitId());
        help = data.getUIText("Place hero");
    } else if (code == kBuildRally) {
        icon = "menu_build_rally.png";
        help = data.getUIText("Set rallypoint");
    } else if (code == kBuildSell) {
        icon = "menu_build_sell.png";
        hasAmount = true;
        amount = data.getTowerSellPrice(_towerId);
        litFrame = true;
        help = data.getUIText("Sell tower");
    }
    if (litFrame) {
        if (eng::Sprite* frame = dkCreateSprite("menu_build_btn_1a.png", {0, 0}, {0.5f, 0.5f})) {
            btn->addChild(frame, 1);
        }
    }
    // Child orders on the button: icon -1, lit frame 1, price and help 3, padlock 4. A new part
    // needs its place among these.
    eng::Sprite* iconSpr = icon.empty() ? nullptr : dkCreateSprite(icon, {0, 0}, {0.5f, 0.5f});
    if (iconSpr) {
        btn->addChild(iconSpr, -1);
    }
    if (hasAmount) {
        if (eng::BitmapFontLabel* label =
                dkCreateBMLabel("ui/score.fnt", formatInt("%i", amount), {-14, -51}, {0, 0}, 1.0f,
                                affordable ? eng::Color3B::White : kCannotPay)) {
            // A locked level keeps its price label but does not show it, as it cannot be bought
            // yet.
            label->setVisible(!locked);
            btn->addChild(label, 3, kTagPrice);
        }
    }
    if (_pBtnLayer) {
        // Lower buttons get the higher order: 1090 at y = -90 against 910 at y = 90, so they
        // overlap the ones above them.
        _pBtnLayer->addChild(btn, 1000 - static_cast<int>(pos.y));
    }
    if (locked) {
        // It stays touchable: a tap says what opens it.
        if (iconSpr) {
            iconSpr->setColor(kLockedTint);
        }
        // A padlock says the level is not open yet, not merely dark.
        if (eng::Sprite* lock = dkCreateSprite("icon_lock.png", {0, 0}, {0.5f, 0.5f})) {
            btn->addChild(lock, 4, DKuiBuildTower::kTagLock);
        }
    } else if (!help.empty()) {
        // Starts hidden; onBtn shows it while the button is held and finds it by its tag.
        if (eng::ImageView* text = DKccsUi::createHelpTxt(help.c_str(), {0, 50}, 20)) {
            text->setVisible(false);
            btn->addChild(text, 3, kTagHelp);
        }
    }
    return btn;
}

void DKuiBuildTower::setRallyPoint()
{
    if (_pBtnLayer) {
        _pBtnLayer->removeFromParent();
        // The layer went with its parent, so the pointer must not stay; onGoldChg relies on the
        // null.
        _pBtnLayer = nullptr;
    }
    if (_pRing) {
        if (eng::Node* frame = _pRing->getChildByTag(kTagFrame)) {
            frame->setVisible(false);
        }
    }
    // Made once, on entering rally mode, and then reused for each refused tap.
    if (!_pNoIcon) {
        _pNoIcon = dkCreateSprite("ui_no1.png", {0, 0}, {0.5f, 0.5f});
        if (_pNoIcon) {
            _pNoIcon->setVisible(false);
            addChild(_pNoIcon, 3);
        }
    }
    if (_pRangeSpr) {
        _pRangeSpr->setVisible(true);
        // Back to the tower's own range, since this circle now marks where the rally point may go.
        _pRangeSpr->setScale(rangeScale(_pTowerDef));
    }
    // From here on onTouchEnded takes a tap as a road point and no longer as a wish to close.
    _rallyMode = true;
}

// Undoes the preview of a held tower button: a standing tower gets its own circle back, an empty
// mount point hides it.
void DKuiBuildTower::backToRangeDefault()
{
    if (!_pRangeSpr) {
        return;
    }
    if (_pTowerDef) {
        _pRangeSpr->setScale(rangeScale(_pTowerDef));
    } else {
        _pRangeSpr->setVisible(false);
    }
    _pRangeSpr->setColor(rangeAdd() > 1.0f ? kBuffedTint : eng::Color3B::White);
}

void DKuiBuildTower::showNoIcon(eng::Vec2 pos)
{
    playEffect(kSndError);
    if (!_pNoIcon) {
        return;
    }
    // Without this, the Hide left from an earlier refusal would cut the new sign short.
    _pNoIcon->stopAllActions();
    _pNoIcon->setVisible(true);
    _pNoIcon->setPosition(pos);
    _pNoIcon->setScale(0.0f);
    // One pulse lasts 0.3 s and runs twice, so the sign disappears after 0.6 s.
    auto* pulse =
        eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)});
    _pNoIcon->runAction(
        eng::Sequence::create({eng::Repeat::create(pulse, 2), eng::Hide::create()}));
}

void DKuiBuildTower::showLockedPop(DKbtn* btn)
{
    playEffect(kSndError);
    eng::Node* host = getParent();
    const eng::Node* layer = btn->getParent();
    if (!host || !layer) {
        return;
    }
    // Shares its tag with the pops of showHintPop, so the parent carries at most one of either
    // kind.
    host->removeChildByTag(kTagLockedPop, true);
    // Goes through world space, because the button sits in the ring, which may still be growing or
    // moving.
    const eng::Vec2 at = host->convertToNodeSpace(layer->convertToWorldSpace(btn->getPosition()));
    const std::string text = DKgamedata::ref().getUIText(lockedReason(btn->getTag()));
    // No catcher and a short life: it outlives the ring but blocks nothing.
    if (DKmsgPop* pop = DKmsgPop::create(text.c_str(), at + eng::Vec2{0, 80}, sReport(), -1,
                                         eng::Color4B{0, 0, 0, 0}, 24, 2.0f, false)) {
        host->addChild(pop, 10, kTagLockedPop);
    }
}

// Hangs the pop on the parent so that closing the menu does not take the text away. It is given
// 1.5 where the locked pop gets 2.
void DKuiBuildTower::showHintPop(const char* key, eng::Vec2 at)
{
    eng::Node* host = getParent();
    if (!host || !key) {
        return;
    }
    host->removeChildByTag(kTagLockedPop, true);
    const eng::Vec2 place = host->convertToNodeSpace(convertToWorldSpace(at));
    const std::string text = DKgamedata::ref().getUIText(key);
    if (DKmsgPop* pop = DKmsgPop::create(text.c_str(), place + eng::Vec2{0, 80}, sReport(), -1,
                                         eng::Color4B{0, 0, 0, 0}, 24, 1.5f, false)) {
        host->addChild(pop, 10, kTagLockedPop);
    }
}

// Touch goes off first, so a menu still held by a reference takes no further taps.
// removeFromParent comes last because it may free the menu.
void DKuiBuildTower::deactivate()
{
    setTouchEnabled(false);
    releaseGoldReport();
    removeFromParent();
}
