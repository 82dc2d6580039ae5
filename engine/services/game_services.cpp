/*
 * Tracks the live client and numbers each listener change, so a reply carrying an older generation
 * resolves to null instead of reaching a later listener.
 */
#include "engine/services/game_services.h"

namespace eng {

namespace {

GameServices* s_current = nullptr;

}  // namespace

GameServices* GameServices::get() { return s_current; }

GameServices::GameServices() { s_current = this; }

GameServices::~GameServices()
{
    // A newer client may have taken the slot, which then stays.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void GameServices::setListener(GameServicesListener* listener)
{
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
