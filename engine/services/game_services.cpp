/*
 * Registers the live client for `get()` and numbers listener changes, so that a reply meant for an
 * earlier listener finds none.
 */
#include "engine/services/game_services.h"

#include "engine/core/current_instance.h"

namespace eng {

GameServices* GameServices::get() { return CurrentInstance<GameServices>::get(); }

GameServices::GameServices() { CurrentInstance<GameServices>::claim(this); }

GameServices::~GameServices()
{
    CurrentInstance<GameServices>::release(this);
}

void GameServices::setListener(GameServicesListener* listener)
{
    // Setting the same listener again keeps its outstanding replies deliverable.
    if (listener == m_listener) {
        return;
    }
    m_listener = listener;
    ++m_generation;
}

GameServicesListener* GameServices::listenerFor(std::uint64_t generation) const
{
    return generation == m_generation ? m_listener : nullptr;
}

}  // namespace eng
