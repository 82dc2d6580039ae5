/*
 * Runs one frame in a fixed order, replies before the director; a client that does not exist is
 * simply skipped.
 */
#include "engine/app/frame_step.h"

#include "engine/director/director.h"
#include "engine/net/http_client.h"
#include "engine/services/game_services.h"

namespace eng {

void stepFrame(Director& director, float dt)
{
    if (HttpClient* http = HttpClient::get()) {
        http->pump();
    }
    if (GameServices* services = GameServices::get()) {
        services->pump();
    }
    director.step(dt);
}

}  // namespace eng
