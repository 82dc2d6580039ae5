#pragma once

#include "engine/math/vec2.h"

namespace test {

/// Feeds one finger to the live director's touch dispatcher, as a backend
/// would, at a point given in scene coordinates (bottom-left origin).
void touchDown(int id, eng::Vec2 scenePoint);
void touchMove(int id, eng::Vec2 scenePoint);
void touchUp(int id, eng::Vec2 scenePoint);
void touchCancel(int id, eng::Vec2 scenePoint);
/// Down and up at the same point.
void tap(int id, eng::Vec2 scenePoint);

}  // namespace test
