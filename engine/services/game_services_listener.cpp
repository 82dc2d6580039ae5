/*
 * Detaches a dying listener from the live client, but only if it is still the current one.
 */
#include "engine/services/game_services_listener.h"

#include "engine/services/game_services.h"

namespace eng {

GameServicesListener::~GameServicesListener()
{
    if (GameServices* services = GameServices::get(); services && services->getListener() == this) {
        services->removeListener();
    }
}

}  // namespace eng
