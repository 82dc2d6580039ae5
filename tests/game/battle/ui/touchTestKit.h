#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "game/battle/ui/DKnodeTouch.h"
#include "tests/support/headless_app.h"

namespace touchtest {

/// An owner that writes down the touch state of every report it gets.
class Recorder : public eng::Ref {
public:
    Recorder() = default;

    void onReport(eng::Ref* sender)
    {
        const auto* node = static_cast<DKnodeTouch*>(sender);
        states.push_back(node->getTouchState());
        tags.push_back(node->getTag());
    }
    sReport report() { return sReport(this, &Recorder::onReport); }

    std::vector<int> states;
    std::vector<int> tags;
};

/// A plain picture of `width` x `height` pixels, known to the texture cache as `name`.
inline void addPicture(const std::string& name, int width, int height)
{
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 255);
    eng::TextureCache::get()->addTexture(name,
                                         eng::Texture::createFromPixels(width, height, pixels));
}

/// Milliseconds of the wall clock that the click checker reads.
inline void setClockMs(test::HeadlessApp& app, std::uint64_t ms)
{
    app.platform().setWallClockMicros(ms * 1000);
}

inline void advanceClockMs(test::HeadlessApp& app, std::uint64_t ms)
{
    app.platform().setWallClockMicros(app.platform().getWallClockMicros() + ms * 1000);
}

}  // namespace touchtest
