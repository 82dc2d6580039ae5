/*
 * Helpers for touch tests: a report recorder, plain textures made in memory, and control over the
 * headless wall clock.
 */
#include "tests/game/battle/ui/touchTestKit.h"

#include "engine/backends/headless/headless_platform.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "game/battle/ui/DKnodeTouch.h"
#include "tests/support/headless_app.h"

namespace touchtest {

// Every sender has to be a DKnodeTouch, because the cast is not checked at run time.
void Recorder::onReport(eng::Ref* sender)
{
    const auto* node = static_cast<DKnodeTouch*>(sender);
    states.push_back(node->getTouchState());
    tags.push_back(node->getTag());
}

void addPicture(const std::string& name, int width, int height)
{
    // Four bytes per pixel, all 255: opaque white.
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 255);
    eng::TextureCache::get()->addTexture(name,
                                         eng::Texture::createFromPixels(width, height, pixels));
}

void setClockMs(test::HeadlessApp& app, std::uint64_t ms)
{
    // The platform counts microseconds: 1500 ms are set as 1500000.
    app.platform().setWallClockMicros(ms * 1000);
}

void advanceClockMs(test::HeadlessApp& app, std::uint64_t ms)
{
    app.platform().setWallClockMicros(app.platform().getWallClockMicros() + ms * 1000);
}

}  // namespace touchtest
