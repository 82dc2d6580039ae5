/*
 * Ties a key listener to the window; it consumes Escape only when the action returns true, and
 * other keys never run the action.
 */
#include "game/shell/dkEscape.h"

#include "engine/director/director.h"
#include "engine/keys/key_dispatcher.h"

void dkOnEscape(eng::Node* window, std::function<bool()> action)
{
    eng::Director* director = eng::Director::get();
    if (!window || !action || !director) {
        return;
    }
    director->getKeyDispatcher().addListener(
        window, [action = std::move(action)](eng::KeyCode key) {
            return key == eng::KeyCode::Escape && action();
        });
}
