/*
 * Builds the battle's HUD (status panel, pause, speed and start buttons, weapon buttons) and
 * passes their presses on. init creates the parts mostly without positions, and placeCorners then
 * sets them, as it does again after each change of view or scale. Start, pause and the new-unit
 * notice go out through _report, weapons through _spWepReport, while speed and the extra-weapon
 * list are handled here. _btns gathers the DKbtnSpawn buttons for cancelling, cool-down bonus and
 * reset; _rowBtns and _exBtns serve placement. Gold arrives through slot 0 of the profile's
 * goldReport, which must be released before the HUD goes.
 */
#include "game/battle/ui/DKuiMain.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/menus/menu.h"
#include "engine/labels/label.h"
#include "engine/menus/menu_item.h"
#include "engine/platform/platform.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/image_view.h"
#include "game/battle/ui/DKbtn.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKmainUi.h"
#include "game/battle/ui/DKnodeUi.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sItemdef.h"
#include "game/data/zStageWave.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkGameSpeed.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"

namespace {

constexpr const char* kLayout = "ui/rw_main_ui_1.json";
constexpr const char* kArmatureSet = "ui";
// Slots 0 and 1 get no button here, so with the limit of 8 the row holds six weapons at most.
constexpr int kFirstWeaponSlot = 2;
// The HUD lays out buttons for the eight equipment slots only, whatever a
// restored profile carries.
constexpr int kSlotLimit = 8;
constexpr int kExtraWeaponGroup = 24;
constexpr int kPortraitTag = 12351;
constexpr float kButtonStep = 140.0f;
// Also the mark of a closed list: placeCorners and toggleWeaponEx take a y below 0 as hidden, so a
// shown button must stand at 0 or higher.
constexpr float kHiddenY = -500.0f;
constexpr float kPauseInset = 74.0f;
// The speed button stands left of the pause button.
constexpr float kSpeedGap = 96.0f;
constexpr const char* kSpeedFont = "NanumGothicExtraBold.ttf";
constexpr float kSpeedFontSize = 34.0f;


const eng::Color3B kSelectedTint{100, 100, 100};

eng::Size screenSize()
{
    const eng::Director* director = eng::Director::get();
    return director ? director->getVisibleSize() : eng::Size{};
}

// Any speed other than 2 reads as "1x", matching toggleSpeed, which knows only these two.
const char* speedText(int speed) { return speed == 2 ? "2x" : "1x"; }

// Both ends count: 20000000 and 29999999 match, 30000000 does not.
bool isStrikePattern(int exType) { return exType >= 20000000 && exType <= 29999999; }

// A null sender or one that is not a node gives 0.
int tagOf(eng::Ref* sender)
{
    const auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : 0;
}

}  // namespace

DKuiMain* DKuiMain::create(eng::Node* map, const sReport& hudReport, const sReport& spWepReport)
{
    return eng::createAutoreleased(
        new DKuiMain, [&](DKuiMain& o) { return o.init(map, hudReport, spWepReport); });
}

// init registers the gold report before the HUD enters a scene, so one that never enters is
// released only here.
DKuiMain::~DKuiMain() { releaseGoldReport(); }

void DKuiMain::onEnter()
{
    eng::Node::onEnter();
    // Registered again because onExit clears it; a HUD that leaves and comes back would otherwise
    // miss gold changes.
    DKplayerdata::ref().goldReport[0] = sReport(this, &DKuiMain::onGoldChanged);
}

void DKuiMain::onExit()
{
    releaseGoldReport();
    // The list holds each name once, so each armature file is given back once even when several
    // weapons share it.
    for (const std::string& name : _uiArmatures) {
        DKanimMgr::ref().removeArmatureFile(name, kArmatureSet);
    }
    _uiArmatures.clear();
    eng::Node::onExit();
}

void DKuiMain::releaseGoldReport()
{
    // The profile outlives the HUD; it must not keep calling a freed one.
    sReport& report = DKplayerdata::ref().goldReport[0];
    // A new HUD takes the slot in its init, perhaps while the old one still exists; the old one
    // must not clear it then.
    if (report.target == this) {
        report.clear();
    }
}

bool DKuiMain::init(eng::Node* map, const sReport& hudReport, const sReport& spWepReport)
{
    if (!eng::Node::init()) {
        return false;
    }
    _report = hudReport;
    _spWepReport = spWepReport;
    DKplayerdata& player = DKplayerdata::ref();
    player.goldReport[0] = sReport(this, &DKuiMain::onGoldChanged);

    // The HUD stands where the map stands, at the map's scale, so it is
    // drawn at the stage's size; its children are placed at screen points.
    if (map) {
        setContentSize(map->getContentSize());
        setAnchorPoint(map->getAnchorPoint());
        setScale(map->getScaleX(), map->getScaleY());
        eng::Node* parent = map->getParent();
        setPosition(parent ? parent->convertToWorldSpace(map->getPosition()) : map->getPosition());
    }

    // Has to exist before addBtn1 and addSpeedBtn run, since they put their items into it.
    _pMenu = eng::Menu::create();
    addChild(_pMenu, 10);
    _pMainUi = DKmainUi::create(kLayout, {}, sReport(this, &DKuiMain::onMenuBtn));
    if (_pMainUi) {
        addChild(_pMainUi, 11);
    }
    _pPauseBtn = addBtn1("btn1_stop.png", TAG_PAUSE, {}, this, &DKuiMain::onMenuBtn);
    addSpeedBtn();

    std::vector<sItemdef*> weapons;
    const int slotCount = std::min(static_cast<int>(player.slots.size()), kSlotLimit);
    for (int i = kFirstWeaponSlot; i < slotCount; ++i) {
        // Empty slots are skipped, so the row closes up and leaves no gaps.
        if (sItemdef* item = player.getItemDefinSlot(i)) {
            weapons.push_back(item);
        }
    }
    // The fire support comes first; a profile may have fewer than two weapons.
    if (weapons.size() >= 2) {
        // Only the first two change places: A, B, C becomes B, A, C.
        std::swap(weapons[0], weapons[1]);
    }
    for (sItemdef* item : weapons) {
        // A stackable item with none left gets no button. One whose stackable is 0 gets it
        // whatever the count.
        if (item->stackable > 0 && player.getNumofItem(item->id) <= 0) {
            continue;
        }
        // addSpWeponBtn has already put the button into _btns; adding it as a child and to its row
        // is left to the caller.
        if (DKbtnSpawn* btn = addSpWeponBtn(item, {}, &DKuiMain::onPowBtn)) {
            addChild(btn, 1);
            _rowBtns.push_back(btn);
        }
    }

    std::vector<sItemdef*> extras;
    player.getMyItemDeflist(kExtraWeaponGroup, extras);
    // Without extra weapons there is no menu button either, so a null _pWepMenuBtn is a normal
    // state that later code has to test for.
    if (!extras.empty()) {
        _pWepMenuBtn = DKbtnSpawn::create(kTagWepMenu, "btn1_wep_menu.png",
                                          sReport(this, &DKuiMain::onMenuBtn), {}, true);
        if (_pWepMenuBtn) {
            // It opens a list and has nothing to aim at; the same goes for the start button below.
            _pWepMenuBtn->setAimable(false);
            addChild(_pWepMenuBtn, 1);
            _btns.push_back(_pWepMenuBtn);
        }
        for (sItemdef* item : extras) {
            // The hidden y matters beyond the first frame: placeCorners reads it to know that the
            // list is closed.
            if (DKbtnSpawn* btn = addSpWeponBtn(item, {0, kHiddenY}, &DKuiMain::onPowExBtn)) {
                addChild(btn, 2);
                _exBtns.push_back(btn);
            }
        }
    }

    _pStartBtn = DKbtnSpawn::create(TAG_START_WAVE, "btn1_start.png",
                                    sReport(this, &DKuiMain::onMenuBtn), {}, true);
    if (_pStartBtn) {
        _pStartBtn->setAimable(false);
        addChild(_pStartBtn, 1);
        _btns.push_back(_pStartBtn);
        if (eng::ImageView* help = DKccsUi::createHelpTxt(
                DKgamedata::ref().getUIText("Start Wave"), {0, -44}, 20)) {
            // Added before placeCorners runs, which measures the button's children to keep them on
            // screen.
            _pStartBtn->addChild(help, 100);
        }
    }
    placeCorners();  // the extra weapons stay hidden until their menu opens
    return true;
}

void DKuiMain::placeOnScreen(float scale)
{
    // Written this way round so that NaN is refused along with zero and negative scales.
    if (!(scale > 0)) {
        return;
    }
    const eng::Size screen = screenSize();
    setAnchorPoint({0, 0});
    // Size times scale covers the screen: 1280 by 720 at scale 2 gives a content size of 640 by
    // 360.
    setContentSize(eng::Size{screen.width / scale, screen.height / scale});
    setScale(scale, scale);
    setPosition(eng::Vec2{0, 0});
    // Must follow the new scale and position, since each place is converted through them.
    placeCorners();
}

void DKuiMain::onViewResized(const eng::Size& oldSize, const eng::Size& newSize)
{
    eng::Node::onViewResized(oldSize, newSize);
    placeCorners();
}

// Can be called again at any time. Parts that were not made are skipped, and the open or closed
// state of the extra weapons is kept.
void DKuiMain::placeCorners()
{
    const eng::Size screen = screenSize();
    // Screen points into the HUD's own space, whatever scale it stands at.
    const auto at = [this](float x, float y) { return convertToNodeSpace(eng::Vec2{x, y}); };
    if (_pMainUi) {
        _pMainUi->initPosition(at(0, screen.height));
    }
    if (_pSpeedBtn) {
        // The centre is 74 + 96 = 170 from the right edge: at a width of 1280 it stands at 1110,
        // with pause at 1206.
        _pSpeedBtn->setPosition(at(screen.width - kPauseInset - kSpeedGap, screen.height - kPauseInset));
    }
    if (_pPauseBtn) {
        // Its edges within 40 of the corner's, as the other corner groups.
        _pPauseBtn->setPosition(at(screen.width - kPauseInset, screen.height - kPauseInset));
    }
    for (std::size_t i = 0; i < _rowBtns.size(); ++i) {
        // Screen x runs 80, 220, 360 and so on from the left.
        _rowBtns[i]->setPosition(at(80 + kButtonStep * static_cast<float>(i), 66));
    }
    // 130 above the weapon row. Stored because the extra weapons stack up from it, and
    // toggleWeaponEx falls back on it.
    _wepMenuPos = at(80, 66 + 130);
    if (_pWepMenuBtn) {
        _pWepMenuBtn->setPosition(_wepMenuPos);
    }
    for (std::size_t i = 0; i < _exBtns.size(); ++i) {
        DKbtnSpawn* btn = _exBtns[i];
        // Read from the present y before it is overwritten, so a resize leaves an open list open.
        const bool shown = btn->getPositionY() >= 0;
        btn->setPosition(eng::Vec2{
            _wepMenuPos.x, shown ? _wepMenuPos.y + kButtonStep * static_cast<float>(i + 1)
                                 : kHiddenY});
    }
    if (_pStartBtn) {
        // The base place comes first: the overhang below is measured with the button standing
        // there.
        _pStartBtn->setPosition(at(screen.width - 66, 66));
        // Its caption hangs below it: moved in just enough to keep it whole
        // on screen when the HUD stands larger (4:3) or the text is longer.
        constexpr float kCaptionMargin = 4;
        // dx can only fall and dy only rise, so the button moves left and up, never outwards. At a
        // width of 1280, a corner at x = 1290 gives dx = 1280 - 4 - 1290 = -14, and one at y = -2
        // gives dy = 6.
        float dx = 0;
        float dy = 0;
        for (const eng::Node* part : _pStartBtn->getChildren()) {
            const eng::Rect box = part->getBoundingBox();
            // The two bottom corners are enough, as only the right and bottom edges are guarded.
            for (const eng::Vec2 corner : {box.origin, box.origin + eng::Vec2{box.size.width, 0}}) {
                const eng::Vec2 p = _pStartBtn->convertToWorldSpace(corner);
                dx = std::min(dx, screen.width - kCaptionMargin - p.x);
                dy = std::max(dy, kCaptionMargin - p.y);
            }
        }
        if (dx != 0 || dy != 0) {
            _pStartBtn->setPosition(at(screen.width - 66 + dx, 66 + dy));
        }
    }
    if (_pNewZombieBtn) {
        // The same point as in showNewZombieBtn; change both together.
        _pNewZombieBtn->setPosition(at(120, screen.height - 60));
    }
}

// Without a panel the value goes straight to the profile, so subHp still finds it there. `flag`
// only matters to the panel.
void DKuiMain::setHp(float hp, bool flag)
{
    if (_pMainUi) {
        _pMainUi->setHp(hp, flag);
    } else {
        DKplayerdata::ref().setBaseHp(hp, true);
    }
}

float DKuiMain::subHp(float damage)
{
    setHp(DKplayerdata::ref().baseHp - damage, false);
    // Read back from the profile and not calculated, so the caller gets what was really stored.
    return DKplayerdata::ref().baseHp;
}

void DKuiMain::setTimerStr(unsigned ms)
{
    if (_pMainUi) {
        _pMainUi->setTimer(ms);
    }
}

void DKuiMain::setWave(const char* text)
{
    if (_pMainUi) {
        _pMainUi->setWave(text);
    }
}

void DKuiMain::onGoldChanged(eng::Ref*)
{
    if (_pMainUi) {
        _pMainUi->setGold(DKplayerdata::ref().gold);
    }
}

void DKuiMain::onMenuBtn(eng::Ref* sender)
{
    // The receiver of the report may remove the HUD, so it is kept alive until this method ends.
    const eng::RefPtr<DKuiMain> hold(this);
    const int tag = tagOf(sender);
    // The touch state is not checked for these two, because pressPause, pressStartWave and the end
    // of the countdown come here without a touch.
    if (tag == TAG_START_WAVE || tag == TAG_PAUSE) {
        DKsndMgr::ref().playEffect(kSndClick);
        _report.call(sender);
        return;
    }
    if (tag == kTagWepMenu) {
        const auto* btn = dynamic_cast<DKbtnSpawn*>(sender);
        // Reports in other touch states are ignored; otherwise one tap could open the list and
        // close it again.
        if (btn && btn->getTouchState() == DKnodeTouch::kTouchIdle) {
            toggleWeaponEx();
        }
    }
}

void DKuiMain::onPowBtn(eng::Ref* sender)
{
    const auto* btn = dynamic_cast<DKbtnSpawn*>(sender);
    // Only a completed press reaches the battle; the other touch states end here.
    if (btn && btn->getTouchState() == DKnodeTouch::kTouchIdle) {
        _spWepReport.call(sender);
    }
}

void DKuiMain::onPowExBtn(eng::Ref* sender)
{
    const eng::RefPtr<DKuiMain> hold(this);
    auto* btn = dynamic_cast<DKbtnSpawn*>(sender);
    if (!_pWepMenuBtn || !btn || btn->getTouchState() != DKnodeTouch::kTouchIdle) {
        return;
    }
    // The button is read again after the report, whose receiver may have dropped it.
    const eng::RefPtr<DKbtnSpawn> pressed(btn);
    _spWepReport.call(sender);
    // The battle has set the pressed button's cool-down (or, for a used-up
    // stock, the button kept the item's own), and the menu button shares it.
    _pWepMenuBtn->coolTime(pressed->getCoolLength(), false);
    // The press came from an open list, so this closes it.
    toggleWeaponEx();
}

void DKuiMain::onNewZombieBtn(eng::Ref* sender)
{
    const eng::RefPtr<DKuiMain> hold(this);
    DKsndMgr::ref().playEffect(kSndClick);
    _report.call(sender);
}

// Builds both looks from one image, the pressed one being the same picture darkened. Returns null
// when a sprite or the item cannot be made, so callers keep a pointer that may be null.
eng::MenuItemSprite* DKuiMain::addBtn1(const char* image, int tag, eng::Vec2 pos, eng::Ref* target,
                                       void (eng::Ref::*selector)(eng::Ref*))
{
    eng::Sprite* normal = dkCreateUiSprite(image ? image : "", {0, 0}, {0.5f, 0.5f});
    eng::Sprite* selected = dkCreateUiSprite(image ? image : "", {0, 0}, {0.5f, 0.5f});
    if (!normal || !selected) {
        return nullptr;
    }
    selected->setColor(kSelectedTint);
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(
        normal, selected, nullptr, [target, selector](eng::MenuItem& sender) {
            // The item keeps a plain pointer to its target and must not outlive it. With the HUD
            // as target this holds, as the menu is its child.
            if (target && selector) {
                (target->*selector)(&sender);
            }
        });
    if (!item) {
        return nullptr;
    }
    item->setAnchorPoint({0.5f, 0.5f});
    item->setTag(tag);
    item->setPosition(pos);
    if (_pMenu) {
        _pMenu->addChild(item);
    }
    return item;
}

DKbtnSpawn* DKuiMain::addSpWeponBtn(sItemdef* item, eng::Vec2 pos,
                                    void (DKuiMain::*selector)(eng::Ref*))
{
    if (!item) {
        return nullptr;
    }
    const std::string armature = item->aimpoint_ani;
    // Asked for before the button is created from the same item. A missing armature brings up a
    // message, and the button is still attempted.
    if (!DKanimMgr::ref().getArmature(armature, kArmatureSet, false)) {
        eng::showMessageBox(armature, "ERROR: Armature not Found");
    }
    // Two items may name the same armature; a second entry would make onExit remove it twice.
    if (std::find(_uiArmatures.begin(), _uiArmatures.end(), armature) == _uiArmatures.end()) {
        _uiArmatures.push_back(armature);
    }
    DKbtnSpawn* btn = DKbtnSpawn::create(item, sReport(this, selector), pos, true);
    if (!btn) {
        return nullptr;
    }
    if (isStrikePattern(item->exType)) {
        // An item may have no aim marker; only these patterns get theirs flattened to 0.9 of its
        // height.
        if (DKccsSpr* marker = btn->getAimPoint()) {
            marker->setScaleY(0.9f);
        }
    }
    // Puts it within reach of cancelBtnPow, coolTimeBonus and restart.
    _btns.push_back(btn);
    return btn;
}

void DKuiMain::addSpeedBtn()
{
    // Starts from the speed in force, so a battle entered at double speed shows "2x" at once.
    _pSpeedLabel = eng::Label::createWithTTF(speedText(dkGetGameSpeed()), kSpeedFont, kSpeedFontSize);
    if (!_pSpeedLabel) {
        return;
    }
    _pSpeedLabel->setTextColor({255, 255, 255, 255});
    _pSpeedLabel->enableShadow({0, 0, 0, 200}, {2, -2}, 0);
    _pSpeedBtn = eng::MenuItemLabel::create(
        _pSpeedLabel, [this](eng::MenuItem&) { toggleSpeed(); });
    if (!_pSpeedBtn) {
        // The button would have owned the label. Without it nothing keeps the label, so the
        // pointer must not stay.
        _pSpeedLabel = nullptr;
        return;
    }
    _pSpeedBtn->setTag(kTagSpeed);
    _pSpeedBtn->setAnchorPoint({0.5f, 0.5f});
    if (_pMenu) {
        _pMenu->addChild(_pSpeedBtn);
    }
}

void DKuiMain::toggleSpeed()
{
    DKsndMgr::ref().playEffect(kSndClick);
    // 2 goes to 1, and anything else goes to 2.
    dkSetGameSpeed(dkGetGameSpeed() == 2 ? 1 : 2);
    if (_pSpeedLabel) {
        // The label and the time scale are both read back after the change, so they follow the
        // speed actually stored.
        _pSpeedLabel->setString(speedText(dkGetGameSpeed()));
    }
    if (eng::Director* director = eng::Director::get()) {
        director->setTimeScale(static_cast<float>(dkGetGameSpeed()));
    }
}

void DKuiMain::pressPause()
{
    // Takes the same path as a tap, click sound and report included.
    if (_pPauseBtn) {
        onMenuBtn(_pPauseBtn);
    }
}

bool DKuiMain::pressStartWave()
{
    // A hidden button means no wave can be called now; false tells the caller that nothing was
    // started.
    if (!_pStartBtn || !_pStartBtn->isVisible()) {
        return false;
    }
    onMenuBtn(_pStartBtn);
    return true;
}

void DKuiMain::toggleWeaponEx()
{
    if (_exBtns.empty()) {
        return;
    }
    // The first button speaks for all, since they are shown and hidden together.
    if (_exBtns.front()->getPositionY() < 0) {
        const float base = _pWepMenuBtn ? _pWepMenuBtn->getPositionY() : _wepMenuPos.y;
        for (std::size_t i = 0; i < _exBtns.size(); ++i) {
            // Each stands one step higher: from a base of 196 they go to 336, 476 and so on. x is
            // left as placeCorners set it.
            _exBtns[i]->setPositionY(base + kButtonStep * static_cast<float>(i + 1));
        }
        return;
    }
    for (DKbtnSpawn* btn : _exBtns) {
        btn->setPositionY(kHiddenY);
    }
}

void DKuiMain::cancelBtnPow()
{
    const eng::RefPtr<DKuiMain> hold(this);
    // Loops over a copy, so a handler called out of cancelThisTouch can change _btns without
    // upsetting the loop.
    for (DKbtnSpawn* btn : std::vector<DKbtnSpawn*>(_btns)) {
        btn->cancelThisTouch();
    }
}

// Each button moves on by a share of its own length: 0.25 of a cool-down of 20 adds 5. Lengths
// under 0.01 count as no cool-down and are skipped.
void DKuiMain::coolTimeBonus(float fraction)
{
    for (DKbtnSpawn* btn : _btns) {
        const float length = btn->getCoolLength();
        if (length >= 0.01f) {
            btn->addCoolElapsed(fraction * length);
        }
    }
}

void DKuiMain::showEarlyBonus(int gold)
{
    // "+N" rises from the start button: the gold an early call paid.
    if (_pStartBtn && _pStartBtn->getParent()) {
        // Hung on the button's parent, so the number stays visible when the start button is
        // hidden.
        DKnodeUi::floatGold(_pStartBtn->getParent(),
                            gold, _pStartBtn->getPosition() + eng::Vec2{-20, 50}, 1.0f);
    }
}

void DKuiMain::showStartWaveBtn(bool on)
{
    if (_pStartBtn) {
        _pStartBtn->setVisible(on);
        _pStartBtn->stopAllActions();
    }
}

void DKuiMain::ReadyStartWave(float seconds)
{
    if (_pStartBtn) {
        // Running out counts as a press: the countdown ends in onMenuBtn, and the owner gets the
        // same report as for a tap.
        _pStartBtn->autoTimer(seconds, [this] { onStartCountdownEnd(); });
    }
}

void DKuiMain::onStartCountdownEnd()
{
    // Runs inside the countdown action, which lives on a descendant of this HUD.
    if (_pStartBtn) {
        onMenuBtn(_pStartBtn);
    }
}

float DKuiMain::getStartWaveProgress() const
{
    return _pStartBtn ? _pStartBtn->getPercentage() : 0.0f;
}

void DKuiMain::showNewZombieBtn(int unitId)
{
    // One button serves all notices. It is made on first use, and a later unit only changes its
    // portrait.
    if (!_pNewZombieBtn) {
        const eng::Size screen = screenSize();
        const eng::Vec2 at = convertToNodeSpace({120, screen.height - 60});
        _pNewZombieBtn = DKbtn::create("btn_new_zombie.png", TAG_NEW_ZOMBIE, at,
                                       sReport(this, &DKuiMain::onNewZombieBtn), false, 0);
        if (!_pNewZombieBtn) {
            return;
        }
        // onNewZombieBtn does not look at the touch state, so a report at touch-down would act
        // before the finger is lifted.
        _pNewZombieBtn->reportTouchDown(false);
        addChild(_pNewZombieBtn, 1);
    }
    // Done even when the new id has no figure; otherwise the previous unit's portrait would stay
    // under the new notice.
    _pNewZombieBtn->removeChildByTag(kPortraitTag);
    // An id without a definition has no figure; the notice still shows.
    if (eng::Node* portrait = DKanimMgr::ref().getUnitSpr(unitId)) {
        // Lowered by a fifth of the button's height: 20 for a height of 100.
        portrait->setPosition(
            eng::Vec2{0, -0.2f * _pNewZombieBtn->getTouchSize().height});
        _pNewZombieBtn->addChild(portrait, -2, kPortraitTag);
    }
    // A notice may arrive while the last one is still springing; two scale actions would pull
    // against each other.
    _pNewZombieBtn->stopAllActions();
    _pNewZombieBtn->setScale(0.5f);
    _pNewZombieBtn->runAction(eng::ActionEase::create(
        eng::ActionEase::Curve::ElasticOut, eng::ScaleTo::create(0.75f, 1.0f), 0.5f));
    DKsndMgr::ref().playEffect(kSndBeep);
    // Ids gather in the order shown, repeats included. Removing the button keeps them; only
    // restart empties the list.
    _newZombieIds.push_back(unitId);
}

void DKuiMain::removeNewZombieBtn()
{
    if (!_pNewZombieBtn) {
        return;
    }
    _pNewZombieBtn->stopAllActions();
    _pNewZombieBtn->removeFromParent();
    // The null lets the next notice build a fresh button and makes placeCorners pass over this
    // one.
    _pNewZombieBtn = nullptr;
}

// Hit points and gold are read from the profile, so it must hold the starting values before this
// is called.
void DKuiMain::restart()
{
    showStartWaveBtn(true);
    // "0/N" before the first wave: the player sees how many waves are coming.
    const int waves = DKgamedata::ref().getStageWave().getNumOfWave();
    // The formatted text is a temporary that lives only until setWave returns. Twelve waves give
    // "0/12", and a stage without waves shows a blank.
    setWave(waves > 0 ? dkFormat("0/%i", waves).c_str() : " ");
    setTimerStr(0);
    DKplayerdata& player = DKplayerdata::ref();
    setHp(player.baseHp, false);
    if (_pMainUi) {
        _pMainUi->setGold(player.gold);
    }
    _newZombieIds.clear();
    removeNewZombieBtn();
    // Covers the weapon-menu and start buttons as well as the weapons, since all of them are in
    // this list.
    for (DKbtnSpawn* btn : _btns) {
        btn->reset();
    }
}
