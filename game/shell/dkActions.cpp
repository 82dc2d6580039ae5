/*
 * Two ready-made node animations built from engine actions, a single scale pop and an endless
 * pulse with rotation.
 */
#include "game/shell/dkActions.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/node.h"

void dkPopScale(eng::Node* node, bool stopFirst, float duration, float startScale)
{
    if (node == nullptr) {
        return;
    }
    if (stopFirst) {
        node->stopAllActions();
    }
    // ScaleTo starts from the scale the node has when the action begins, so the jump comes first.
    node->setScale(startScale);
    node->runAction(eng::easeIn(eng::ScaleTo::create(duration, 1.0f), 0.5f));
}

void dkPulseRotate(eng::Node* node, float scaleA, float scaleB)
{
    if (node == nullptr) {
        return;
    }
    node->stopAllActions();
    auto* breathe = eng::Sequence::create({eng::ScaleTo::create(0.4f, scaleA),
                                           eng::ScaleTo::create(0.1f, scaleB)});
    auto* turn = eng::RotateBy::create(0.5f, 45.0f);
    // Both members last 0.5 s (0.4 + 0.1 against 0.5), so neither waits for the other; eight
    // rounds make a full turn in 4 s.
    node->runAction(eng::RepeatForever::create(eng::Spawn::create({breathe, turn})));
}
