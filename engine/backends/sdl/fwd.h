/*
 * Forward declarations, so headers can name these types without their definitions.
 */
#pragma once

namespace eng::sdl2 {

class InputTranslator;
class SdlAudioEngine;
class SdlPlatform;
class SdlVideo;
class WheelPinch;
class Window;
struct WindowLoopHooks;

}  // namespace eng::sdl2
