/*
 * Holds the developer-mode switch, off at start; controls are hidden by its value at the call.
 */
#include "game/shell/dkDevMode.h"

#include "engine/ui/widget.h"

namespace {

bool s_devMode = false;

}  // namespace

bool dkIsDevMode() { return s_devMode; }

void dkSetDevMode(bool on) { s_devMode = on; }

void dkHideUnlessDev(eng::Widget* widget)
{
    if (!widget || s_devMode) {
        return;
    }
    widget->setVisible(false);
    widget->setTouchEnabled(false);
}
