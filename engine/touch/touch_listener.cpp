/*
 * Fixes a listener's kind at construction; no setter changes it later.
 */
#include "engine/touch/touch_listener.h"

namespace eng {

TouchListener::TouchListener(Kind kind) : m_kind(kind) {}

TouchListener::~TouchListener() = default;

}  // namespace eng
