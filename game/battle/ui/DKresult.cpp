/*
 * Fills the end-of-battle window and plays its reveal. onInit writes the kills and clear time and
 * hides the stars and reward panels; setStageComplete must come after it, because onInit zeroes
 * the reward fields that it fills. On a win those fields drive a chain: a delayed showStarGrade
 * queues the stars and then the Zcoin count, whose last tick starts the zstar count, whose last
 * tick shows the item. Both counts share counter, so they must run one after the other. Restart
 * and close leave through the window's report, with the choice in its tag.
 */
#include "game/battle/ui/DKresult.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/sItemdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkTime.h"

namespace {

// The order matters: showStar reveals the stars in this sequence, 66099 first, then 66097, then
// 66101.
constexpr int kStarTags[3] = {66099, 66097, 66101};
constexpr int kZcoinPanel = 66114;
constexpr int kZcoinCount = 66115;
constexpr int kZstarPanel = 66132;
constexpr int kZstarCount = 66133;
constexpr int kRestartButton = 1001;
constexpr int kItemButton = 1002;
constexpr int kZstarDesc = 91;
constexpr int kZcoinDesc = 92;
// Item ids from 4000 to 4999, both ends included, get the new-hero caption in layOutRewards.
constexpr int kHeroFirst = 4000;
constexpr int kHeroLast = 4999;

// Seconds between two ticks of either count. At 4 Zcoins a tick, a reward of 100 takes 25 ticks,
// about half a second.
constexpr float kCountInterval = 0.02f;
constexpr int kZcoinStep = 4;
constexpr int kZstarStep = 1;
constexpr float kPopDuration = 0.3f;
constexpr float kPopScale = 1.2f;
constexpr float kRowCentre = 682;
constexpr float kRowGap = 200;

// A defeat's rows: the wave reached, then the kills, then the hint.
constexpr float kDefeatWaveRowY = 530;
constexpr float kDefeatKillRowY = 482;

// Does nothing when the root is null, the name is not found or the widget is not a text, so a
// layout may leave labels out.
void setText(eng::Widget* root, const char* name, const std::string& text)
{
    if (auto* label = dynamic_cast<eng::Text*>(root ? root->findChildByName(name) : nullptr)) {
        label->setString(text);
    }
}

// Gives nullptr for a null panel and for a child that is missing or not a text. The timers then
// skip the label but still count to the end, so the reveal does not depend on it.
eng::Text* countLabel(eng::Widget* panel, int tag)
{
    return dynamic_cast<eng::Text*>(panel ? panel->findChildByTag(tag) : nullptr);
}

// Undoes the hiding done in onInit or layOutRewards. Touch comes back together with visibility,
// which is what lets a tap open the widget's description from now on. The widget must not be null.
void popIn(eng::Widget* widget)
{
    widget->setVisible(true);
    widget->setTouchEnabled(true);
    widget->setColor(eng::Color3B::White);
    dkPopScale(widget, true, kPopDuration, kPopScale);
}

}  // namespace

DKresult::DKresult() = default;

DKresult::~DKresult() = default;

DKresult* DKresult::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(
        new DKresult, [&](DKresult& window) { return window.init(layoutFile, position, report); });
}

void DKresult::onInit()
{
    zstar = zcoin = stars = itemId = 0;
    addBackLayer(220);
    fadeInBackLayer(1.25f);
    eng::Widget* root = getRoot();
    root->setName("result_window");

    clearPanel = root->findChildByName("Panel_clear_root");
    DKgamedata& data = DKgamedata::ref();
    const DKplayerdata& profile = DKplayerdata::ref();
    setText(root, "Label_score", data.getUIText("KILL"));
    setText(root, "Label_score_", std::to_string(profile.stageKills));
    setText(root, "Label_time", data.getUIText("CLEAR TIME"));
    // Minutes and seconds: hundredths after a second colon read as hours.
    const int seconds = std::max(0, profile.defendTimeMs) / 1000;
    // Whole seconds, rounded down: 125900 ms gives 125 s and reads "2:05". A negative time was
    // raised to 0 above and reads "0:00".
    setText(root, "Label_time_", dkFormat("%i:%02i", seconds / 60, seconds % 60));
    setText(root, "Label_reward", data.getUIText("CLEAR REWARD"));

    // The stars start hidden because showStar uses their visibility as its record of how many it
    // has already revealed.
    if (clearPanel) {
        for (int tag : kStarTags) {
            if (eng::Widget* star = clearPanel->findChildByTag(tag)) {
                star->setVisible(false);
            }
        }
    }
    // Both panels stay hidden and deaf to touch until popIn, so their descriptions cannot be
    // opened before the reward is revealed.
    for (int tag : {kZcoinPanel, kZstarPanel}) {
        if (eng::Widget* panel = root->findChildByTag(tag)) {
            panel->setTouchEnabled(false);
            panel->setVisible(false);
        }
    }
}

void DKresult::setStageComplete(const sClearInfo& info)
{
    eng::Widget* root = getRoot();
    eng::Widget* fail = root->findChildByName("Panel_fail_root");
    DKgamedata& data = DKgamedata::ref();
    // The defeat branch returns before the reward fields are filled or the reveal is queued, so
    // they keep the zeros from onInit.
    if (!info.cleared) {
        if (clearPanel) {
            clearPanel->setVisible(false);
        }
        if (fail) {
            fail->setVisible(true);
        }
        setText(root, "Label_result_f", data.getUIText("DEFEAT"));
        // A defeat has no clear time and no reward: only the kills stay, in
        // the middle of the window instead of over an empty block.
        for (const char* name : {"Label_time", "Label_time_", "Label_reward", "Image_divider"}) {
            if (eng::Widget* widget = root->findChildByName(name)) {
                widget->setVisible(false);
            }
        }
        for (const char* name : {"Label_score", "Label_score_"}) {
            if (eng::Widget* widget = root->findChildByName(name)) {
                widget->setPositionY(kDefeatKillRowY);
            }
        }
        DKsndMgr::ref().playEffect(kSndGameOver);
        return;
    }

    if (fail) {
        fail->setVisible(false);
    }
    setText(root, "Label_result", data.getUIText("VICTORY"));
    // After a win the way back to the map goes on with the campaign; END
    // MISSION is the pause menu's word for giving a battle up.
    if (auto* leave = dynamic_cast<eng::Button*>(root->findChildByTag(TAG_CLOSE))) {
        leave->setTitleText(data.getUIText("CONTINUE"));
    }
    DKsndMgr::ref().playEffect(kSndStageClear);
    zstar = info.zstarReward;
    zcoin = info.zcoinReward;
    stars = info.stars;
    itemId = info.itemReward;
    // The delay keeps the first step from running inside this call, so layOutRewards below has
    // placed the row and made the item button before anything is revealed.
    root->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.7f), eng::CallFunc::create(this, &DKresult::showStarGrade)}));
    layOutRewards();
}

// Only fills in texts; showing the fail panel is left to setStageComplete.
void DKresult::setDefeatStats(const sDefeatStats& stats)
{
    eng::Widget* root = getRoot();
    DKgamedata& data = DKgamedata::ref();
    setText(root, "Label_wave_f", data.getUIText("WAVE"));
    setText(root, "Label_wave_f_", dkFormat("%i/%i", stats.wave, stats.waves));
    setText(root, "Label_hint_f", data.getUIText(dkDefeatHint(stats)));
}

// Collects the rewards that were earned, in the order Zcoin, zstar, item, and spreads them evenly
// about the row's centre. The widgets are placed while still hidden; the reveal steps show them
// later.
void DKresult::layOutRewards()
{
    if (!clearPanel) {
        return;
    }
    eng::Widget* root = getRoot();
    eng::Widget* zcoinPanel = root->findChildByTag(kZcoinPanel);
    eng::Widget* zstarPanel = root->findChildByTag(kZstarPanel);

    std::vector<eng::Widget*> row;
    if (zcoin >= 1 && zcoinPanel) {
        row.push_back(zcoinPanel);
    }
    if (zstar >= 1 && zstarPanel) {
        row.push_back(zstarPanel);
    }
    const sItemdef* item = itemId > 0 ? DKgamedata::ref().getItemDef(itemId) : nullptr;
    if (item) {
        const std::string icon = std::string("ui/") + item->btn_icon;
        // The button takes the coin panel's place for the sake of its height: the loop at the end
        // replaces x but keeps y.
        const eng::Vec2 at = zcoinPanel ? zcoinPanel->getPosition() : eng::Vec2{};
        if (eng::Button* button = DKccsUi::createUIButton(icon.c_str(), at, {0.5f, 0.5f},
                                                          asWindow(), &DKccsUi::onBtn, false)) {
            button->setTag(kItemButton);
            clearPanel->addChild(button, 4);
            // Hidden and deaf to touch until showRewardItem finds it again by kItemButton.
            button->setTouchEnabled(false);
            button->setVisible(false);
            if (itemId >= kHeroFirst && itemId <= kHeroLast) {
                // The button's anchor is its middle, so the anchor in points is the centre in the
                // button's own space, where the caption is placed 70 units lower.
                const eng::Vec2 centre = button->getAnchorPointInPoints();
                if (eng::Button* caption = DKccsUi::createUIButton(
                        DKgamedata::ref().getUIText("New hero available"),
                        centre + eng::Vec2{0, -70}, asWindow(), &DKccsUi::onBtn)) {
                    button->addChild(caption, 2);
                    // The caption is itself a button but is there for its text, so it must not
                    // take touches.
                    caption->setTouchEnabled(false);
                }
            }
            row.push_back(button);
        }
    }

    const float n = static_cast<float>(row.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
        eng::Widget* widget = row[k];
        // Half the row's span is taken off the centre, then one gap is added per place. One reward
        // sits at 682, two at 582 and 782, three at 482, 682 and 882.
        const float x = kRowCentre - (n - 1) * (kRowGap / 2) + kRowGap * static_cast<float>(k);
        widget->setPosition(eng::Vec2{x, widget->getPosition().y});
    }
}

// Queues one showStar call per star, 0.3 s apart, and the Zcoin count half a second after the
// last. With three stars the sequence lasts 0.75 + 0.9 + 0.5 = 2.15 s.
void DKresult::showStarGrade()
{
    if (stars < 1) {
        return;
    }
    std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(0.75f)};
    for (int i = 0; i < stars; ++i) {
        steps.push_back(eng::DelayTime::create(0.3f));
        steps.push_back(eng::CallFunc::create(this, &DKresult::showStar));
    }
    steps.push_back(eng::DelayTime::create(0.5f));
    steps.push_back(eng::CallFunc::create(this, &DKresult::showRewardZcoin));
    getRoot()->runAction(eng::Sequence::create(steps));
}

// Takes no index: a call reveals the first star in kStarTags that is still hidden and returns, so
// repeated calls walk through the list.
void DKresult::showStar()
{
    if (!clearPanel) {
        return;
    }
    // Keeps the index inside the three tags. Calls beyond the third star find nothing hidden and
    // do nothing.
    const int shown = std::clamp(stars, 0, 3);
    for (int i = 0; i < shown; ++i) {
        eng::Widget* star = clearPanel->findChildByTag(kStarTags[i]);
        if (star && !star->isVisible()) {
            star->setVisible(true);
            star->setColor(eng::Color3B::White);
            dkPopScale(star, true, kPopDuration, kPopScale);
            DKsndMgr::ref().playEffect(kSndNiceShot);
            return;
        }
    }
}

void DKresult::showRewardZcoin()
{
    if (zcoin == 0) {
        return;
    }
    eng::Widget* panel = getRoot()->findChildByTag(kZcoinPanel);
    if (!panel) {
        return;
    }
    popIn(panel);
    if (eng::Text* count = countLabel(panel, kZcoinCount)) {
        count->setString("");
        count->setVisible(true);
    }
    // The zstar count uses the same field, so it is reset at the start of either count.
    counter = 0;
    schedule(&DKresult::onTimerZcoinUp, kCountInterval);
}

void DKresult::onTimerZcoinUp(float)
{
    // Decided from the old counter, before the next line moves it. For a reward of 10 the label
    // runs +4, +8, +10; tested afterwards, the second tick would already see 8 + 4 >= 10 and stop
    // at +8.
    const bool done = counter + kZcoinStep >= zcoin;
    counter = std::min(counter + kZcoinStep, zcoin);
    if (eng::Text* count = countLabel(getRoot()->findChildByTag(kZcoinPanel), kZcoinCount)) {
        count->setString("+" + std::to_string(counter));
        count->setVisible(true);
    }
    if (done) {
        // The timer is stopped before the zstar count begins, since that count resets counter and
        // a further Zcoin tick would disturb it.
        unschedule(&DKresult::onTimerZcoinUp);
        showRewardZstar();
    }
}

void DKresult::showRewardZstar()
{
    if (zstar == 0) {
        return;
    }
    eng::Widget* panel = getRoot()->findChildByTag(kZstarPanel);
    if (!panel) {
        return;
    }
    popIn(panel);
    if (eng::Text* count = countLabel(panel, kZstarCount)) {
        count->setString(" ");
        count->setVisible(true);
    }
    counter = 0;
    schedule(&DKresult::onTimerZstarUp, kCountInterval);
}

// Works as the Zcoin timer does, but one at a time: a reward of 3 takes three ticks, and the last
// one hands over to the item.
void DKresult::onTimerZstarUp(float)
{
    const bool done = counter + kZstarStep >= zstar;
    counter = std::min(counter + kZstarStep, zstar);
    if (eng::Text* count = countLabel(getRoot()->findChildByTag(kZstarPanel), kZstarCount)) {
        count->setString("+" + std::to_string(counter));
        count->setVisible(true);
    }
    if (done) {
        unschedule(&DKresult::onTimerZstarUp);
        showRewardItem();
    }
}

void DKresult::showRewardItem()
{
    if (itemId == 0 || !clearPanel) {
        return;
    }
    if (eng::Widget* button = clearPanel->findChildByTag(kItemButton)) {
        popIn(button);
    }
}

void DKresult::showDesc(int descId, eng::Widget* widget)
{
    if (!widget) {
        return;
    }
    // Goes through world space because the widget may sit at any depth in the layout, while the
    // note is a child of the window itself.
    const eng::Vec2 centre = widget->convertToWorldSpace(widget->getAnchorPointInPoints());
    const eng::Vec2 at = convertToNodeSpace(centre + eng::Vec2{0, -120});
    // An id without a description gives an empty note instead of passing a null text on.
    const char* text = DKgamedata::ref().getDesc(descId);
    if (DKmsgPop* pop = DKmsgPop::create(text ? text : "", at, sReport{}, 0,
                                         eng::Color4B{0, 0, 0, 0}, 30, 0, false)) {
        addChild(pop, 250);
    }
}

void DKresult::onUiControl(int type, int event, eng::Widget* widget)
{
    // Other events and null widgets are dropped here, before the base handler sees them.
    if (event != 2 || !widget) {
        return;
    }
    DKccsUi::onUiControl(type, event, widget);
    switch (widget->getTag()) {
        case kZstarPanel:
            showDesc(kZstarDesc, widget);
            return;
        case kZcoinPanel:
            showDesc(kZcoinDesc, widget);
            return;
        case kItemButton:
            // The item's own id doubles as its description id.
            showDesc(itemId, widget);
            return;
        case kRestartButton:
            onRestart();
            return;
        default:
            return;
    }
}

void DKresult::onRestart()
{
    DKplayerdata::ref().saveOrWarn();
    // The receiver tells restart from leave by the sender's tag, so it is set before the report
    // goes out.
    setTag(TAG_BATTLE_RESTART);
    // The battle may rebuild itself in the report: hold the window until the
    // base close has reported and removed it.
    const eng::RefPtr<DKresult> self(this);
    getReport().call(this);
    // No parent means that the receiver has already taken the window down, so there is nothing
    // left to close.
    if (!getParent()) {
        return;
    }
    // Calls the base version by name: this class's own onClose would change the tag and report a
    // leave instead of a restart.
    DKccsUi::onClose();
}

// Replaces the base close without calling it. Result and tag are both set before the report, so
// the receiver can read the choice from either.
void DKresult::onClose()
{
    setResult(TAG_BATTLE_LEAVE);
    setTag(TAG_BATTLE_LEAVE);
    getReport().call(this);
}
