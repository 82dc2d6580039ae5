/*
 * Converts a finger's position from scene to view coordinates through the live director and hands
 * it to that director's touch dispatcher as a batch of one. The four phase calls differ only in
 * the dispatcher entry they use. No finger state is kept here, so the caller must send a finger's
 * phases in a sensible order itself.
 */
#include "tests/support/touch_input.h"

#include "engine/director/director.h"
#include "engine/touch/touch_dispatcher.h"

namespace test {

namespace {

eng::TouchPoint toView(int id, eng::Vec2 scenePoint)
{
    return {id, eng::Director::get()->convertToUI(scenePoint)};
}

}  // namespace

void touchDown(int id, eng::Vec2 scenePoint)
{
    const eng::TouchPoint point = toView(id, scenePoint);
    eng::Director::get()->getTouchDispatcher().handleTouchesBegan({&point, 1});
}

void touchMove(int id, eng::Vec2 scenePoint)
{
    const eng::TouchPoint point = toView(id, scenePoint);
    eng::Director::get()->getTouchDispatcher().handleTouchesMoved({&point, 1});
}

void touchUp(int id, eng::Vec2 scenePoint)
{
    const eng::TouchPoint point = toView(id, scenePoint);
    eng::Director::get()->getTouchDispatcher().handleTouchesEnded({&point, 1});
}

void touchCancel(int id, eng::Vec2 scenePoint)
{
    const eng::TouchPoint point = toView(id, scenePoint);
    eng::Director::get()->getTouchDispatcher().handleTouchesCancelled({&point, 1});
}

void tap(int id, eng::Vec2 scenePoint)
{
    // The finger is lifted without a move between, so both phases report the same point.
    touchDown(id, scenePoint);
    touchUp(id, scenePoint);
}

}  // namespace test
