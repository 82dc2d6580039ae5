/*
 * Ties the instance get() looks up to an engine's lifetime, and limits volumes for backends.
 */
#include "engine/audio/audio_engine.h"

#include <cmath>

#include "engine/core/current_instance.h"

namespace eng {

AudioEngine* AudioEngine::get() { return CurrentInstance<AudioEngine>::get(); }

AudioEngine::AudioEngine() { CurrentInstance<AudioEngine>::claim(this); }

AudioEngine::~AudioEngine() { CurrentInstance<AudioEngine>::release(this); }

float AudioEngine::clampVolume(float volume)
{
    // NaN fails every comparison, so without isnan it would pass both tests and be returned.
    if (std::isnan(volume) || volume <= 0.0f) {
        return 0.0f;
    }
    return volume >= 1.0f ? 1.0f : volume;
}

}  // namespace eng
