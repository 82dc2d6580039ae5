/*
 * Forward declarations for headers that need only pointers or references.
 */
#pragma once

namespace eng {

class Animation;
class AnimationCache;
class Sprite;
class SpriteFrame;
class SpriteFrameCache;

}  // namespace eng
