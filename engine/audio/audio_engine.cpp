/*
 * Keeps the pointer to the live engine, which construction sets and destruction clears, and the
 * shared volume clamp.
 */
#include "engine/audio/audio_engine.h"

#include <cmath>

namespace eng {

namespace {

AudioEngine* s_current = nullptr;

}  // namespace

AudioEngine* AudioEngine::get()
{
    return s_current;
}

AudioEngine::AudioEngine()
{
    s_current = this;
}

AudioEngine::~AudioEngine()
{
    // Destroying an older engine must not unregister a newer one.
    if (s_current == this) {
        s_current = nullptr;
    }
}

float AudioEngine::clampVolume(float volume)
{
    // NaN fails both comparisons, so it needs its own test.
    if (std::isnan(volume) || volume <= 0.0f) {
        return 0.0f;
    }
    return volume >= 1.0f ? 1.0f : volume;
}

}  // namespace eng
