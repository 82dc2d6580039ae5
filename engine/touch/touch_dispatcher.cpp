#include "engine/touch/touch_dispatcher.h"

namespace eng {

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::removeListenersForTarget(Node*) {}

}  // namespace eng
