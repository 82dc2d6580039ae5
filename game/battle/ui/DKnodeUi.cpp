/*
 * Shows short-lived battle pop-ups from two rings of sprites that are built hidden at
 * initialisation and then reused in turn. A request takes the next sprite of its ring, sets its
 * picture or number and its position, and hands it to one shared animation that pops it in and
 * hides it again. Static entry points forward to the most recently initialised node through a
 * file-level pointer, so callers need no reference to it. Rising gold amounts work differently:
 * each one is a new node that removes itself when it has finished.
 */
#include "game/battle/ui/DKnodeUi.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/platform/random48.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "game/shell/dkRandom.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkText.h"

namespace {

constexpr float kStartScale = 1.3f;
constexpr int kKinds = 6;

// Three variants per kind; one is picked at random.
const char* const kToonPictures[kKinds][3] = {
    {"typo_mele1.png", "typo_mele2.png", "typo_mele3.png"},
    {"typo_rwmg1.png", "typo_rwmg2.png", "typo_rwmg1.png"},
    {"typo_rwmg2.png", "typo_rwmg2.png", "typo_rwmg1.png"},
    {"typo_mele1.png", "typo_mele2.png", "typo_mele3.png"},
    {"typo_cri1.png", "typo_cri1.png", "typo_cri1.png"},
    {"typo_nice1.png", "typo_nice1.png", "typo_nice1.png"},
};

const char* const kPreloaded[] = {
    "typo_mele1.png", "typo_mele2.png", "typo_mele3.png", "typo_rwmg1.png", "typo_rwmg2.png",
    "typo_cri1.png",  "typo_nice1.png", "typo_boom1.png", "typo_bonus.png",
};

const eng::Color3B kNiceTint{255, 100, 20};
const eng::Color3B kCoinTint{255, 214, 64};
constexpr float kCoinRise = 0.9f;
constexpr int kCoinZOrder = 20;
const eng::Color3B kBonusTint{85, 255, 0};

// Not an owning reference: init sets it as its last step and the destructor clears it.
DKnodeUi* gCurrent = nullptr;

// Returns null when the picture has no frame; init stores that null in the ring, so users of a
// slot must check it.
eng::Sprite* hiddenSprite(const char* picture)
{
    eng::SpriteFrame* frame = dkGetSpriteFrame(picture);
    eng::Sprite* sprite = frame ? eng::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (sprite) {
        sprite->setVisible(false);
        sprite->setScale(kStartScale);
    }
    return sprite;
}

// Finds the label by its tag, so a pop-up built without one is still shown, just with no number. A
// value of 25 reads "+25".
void setNumber(eng::Sprite* popup, int value)
{
    if (!popup) {
        return;
    }
    if (auto* label = dynamic_cast<eng::BitmapFontLabel*>(popup->getChildByTag(DKnodeUi::kLabelTag))) {
        label->setString("+" + std::to_string(value));
    }
}

}  // namespace

DKnodeUi* DKnodeUi::create(const sReport& report)
{
    return eng::createAutoreleased(new DKnodeUi, [&](DKnodeUi& o) { return o.init(report); });
}

DKnodeUi::~DKnodeUi()
{
    // A newer node may already have taken over; destroying the older one must not clear the
    // pointer to it.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

DKnodeUi* DKnodeUi::current() { return gCurrent; }

void DKnodeUi::showToonAt(int kind, eng::Vec2 pos)
{
    if (gCurrent) {
        gCurrent->showToon(kind, pos);
    }
}

void DKnodeUi::showBonusAt(int first, int second, eng::Vec2 pos)
{
    if (gCurrent) {
        gCurrent->showBonus(first, second, pos);
    }
}

bool DKnodeUi::init(const sReport& report)
{
    if (!eng::Node::init()) {
        return false;
    }
    _report = report;
    _toonCursor = 0;
    _bonusCursor = 0;
    // The results are dropped, so a picture that is not found does not make initialisation fail.
    for (const char* picture : kPreloaded) {
        dkGetSpriteFrame(picture);
    }
    // Toons get tags 1 to 10 and depth 0, below the nice and bonus sprites at depth 1.
    for (int i = 0; i < kToonCount; ++i) {
        _pToons[i] = hiddenSprite(kToonPictures[0][0]);
        if (_pToons[i]) {
            addChild(_pToons[i], 0, i + 1);
        }
    }
    for (int i = 0; i < kBonusCount; ++i) {
        _niceSprs[i] = hiddenSprite("typo_nice1.png");
        if (eng::Sprite* nice = _niceSprs[i]) {
            const float half = nice->getContentSize().width * 0.5f;
            if (auto* label = dkCreateBMLabel("ui/score2.fnt", "", {half, -27}, {0.5f, 0.5f}, 1.0f,
                                              kNiceTint)) {
                nice->addChild(label, 0, kLabelTag);
            }
            // Tags run from 101 to 103 here and from 301 to 303 for the bonus sprites, clear of
            // the toon tags.
            addChild(nice, 1, 101 + i);
        }
        _bonusSprs[i] = hiddenSprite("typo_bonus.png");
        if (eng::Sprite* bonus = _bonusSprs[i]) {
            if (auto* label =
                    dkCreateBMLabel("ui/score2.fnt", "", {42, 0}, {0.5f, 0.5f}, 1.0f, kBonusTint)) {
                bonus->addChild(label, 0, kLabelTag);
            }
            addChild(bonus, 1, 301 + i);
        }
    }
    gCurrent = this;
    return true;
}

void DKnodeUi::showToon(int kind, eng::Vec2 pos)
{
    // Guards the table index. A picture listed twice in a row of the table is drawn more often:
    // kind 1 has typo_rwmg1.png in two of its three places, while kinds 4 and 5 have one picture
    // throughout.
    if (kind < 0 || kind >= kKinds) {
        return;
    }
    showToon(kToonPictures[kind][eng::Random48::next() % 3], pos);
}

void DKnodeUi::showToon(const char* picture, eng::Vec2 pos)
{
    eng::Sprite* toon = getToon(picture);
    if (!toon) {
        return;
    }
    toon->setPosition(pos);
    toon->setRotation(20.0f * dkRandomFloat());
    toonBoing(toon, {0, 50}, 0.5f, 0.0f);
}

// The cursor moves on even when the slot is null, so a missing sprite costs one pop-up and does
// not block the ring; after slot 9 it wraps to (9 + 1) % 10 = 0. If the new picture is not found,
// the sprite keeps the one it showed last.
eng::Sprite* DKnodeUi::getToon(const char* picture)
{
    eng::Sprite* toon = _pToons[_toonCursor];
    _toonCursor = (_toonCursor + 1) % kToonCount;
    if (toon && picture) {
        if (eng::SpriteFrame* frame = dkGetSpriteFrame(picture)) {
            toon->setSpriteFrame(frame);
        }
    }
    return toon;
}

// Callers set the position first, because the move is relative to it. Growing to full size takes
// 0.5 seconds whatever the duration, and the node is hidden once both the move and the growth are
// over.
void DKnodeUi::toonBoing(eng::Node* node, eng::Vec2 move, float duration, float delay)
{
    if (!node) {
        return;
    }
    // A reused sprite may still be running its previous sequence, whose final hide would otherwise
    // cut the new pop-up short.
    node->stopAllActions();
    node->setVisible(true);
    // Zero scale also keeps the node unseen during a delay, although it is already set visible.
    node->setScale(0.0f);
    auto* pop = eng::Spawn::create({
        eng::ActionEase::create(eng::ActionEase::Curve::ElasticOut,
                                eng::MoveBy::create(duration, move), 0.3f),
        eng::ActionEase::create(eng::ActionEase::Curve::ElasticOut, eng::ScaleTo::create(0.5f, 1.0f),
                                0.3f),
    });
    if (delay > 0.001f) {
        node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), pop, eng::Hide::create()}));
    } else {
        node->runAction(eng::Sequence::create({pop, eng::Hide::create()}));
    }
}

// Also returns null for a null parent or an amount of zero or less. The returned node takes itself
// out of the parent after 0.9 seconds, so a caller must not rely on the pointer beyond that.
eng::Node* DKnodeUi::floatGold(eng::Node* parent, int gold, eng::Vec2 pos, float scale)
{
    if (!parent || gold <= 0) {
        return nullptr;
    }
    eng::Node* holder = eng::Node::create();
    auto* label = dkCreateBMLabel("ui/score.fnt", "+" + std::to_string(gold), {4, 0}, {0, 0.5f},
                                  scale, kCoinTint);
    if (!holder || !label) {
        return nullptr;
    }
    holder->addChild(label, 1);
    eng::Sprite* coin = dkCreateUiSprite("coin_cash_s.png", {-10, 0}, {0.5f, 0.5f});
    // Without the coin picture the number still rises alone.
    if (coin) {
        coin->setScale(scale);
        holder->addChild(coin, 1);
    }
    holder->setPosition(pos);
    parent->addChild(holder, kCoinZOrder);
    // Opacity does not cascade: each part fades by itself as the holder rises.
    for (eng::Node* part : {static_cast<eng::Node*>(label), static_cast<eng::Node*>(coin)}) {
        if (part) {
            // Full opacity for 0.45 seconds, then a fade of 0.45, which ends together with the 0.9
            // second rise.
            part->runAction(eng::Sequence::create(
                {eng::DelayTime::create(kCoinRise * 0.5f), eng::FadeOut::create(kCoinRise * 0.5f)}));
        }
    }
    holder->runAction(eng::Sequence::create({
        eng::MoveBy::create(kCoinRise, {0, 36}),
        eng::RemoveSelf::create(true),
    }));
    return holder;
}

void DKnodeUi::showCoin(int gold, eng::Vec2 pos) { floatGold(this, gold, pos + eng::Vec2{0, 30}, 0.6f); }

void DKnodeUi::showBonus(int first, int second, eng::Vec2 pos)
{
    const int i = _bonusCursor;
    _bonusCursor = (_bonusCursor + 1) % kBonusCount;
    if (eng::Sprite* nice = _niceSprs[i]) {
        setNumber(nice, first);
        nice->setPosition(pos);
        nice->setRotation(0);
        toonBoing(nice, {0, 100}, 2.0f, 0.0f);
    }
    if (eng::Sprite* bonus = _bonusSprs[i]) {
        setNumber(bonus, second);
        bonus->setPosition(eng::Vec2{pos.x, pos.y + 30});
        bonus->setRotation(0);
        toonBoing(bonus, {0, 100}, 2.0f, 0.3f);
    }
}

// Nice and bonus pop-ups and rising gold keep running, and the ring cursor stays where it is.
void DKnodeUi::deactivateAll()
{
    for (eng::Sprite* toon : _pToons) {
        if (toon) {
            toon->stopAllActions();
            toon->setVisible(false);
        }
    }
}
