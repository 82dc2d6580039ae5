/*
 * Declares the touch types by name, for headers that need only pointers or references.
 */
#pragma once

namespace eng {

class Touch;
class TouchAllAtOnceListener;
class TouchDispatcher;
class TouchListener;
class TouchOneByOneListener;
struct TouchEvent;
struct TouchPoint;

}  // namespace eng
