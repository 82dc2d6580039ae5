/*
 * Renders notes sample by sample and mixes them into a shared buffer. Each note runs from
 * oscillator through a one-pole low-pass to its envelope, and is added to what is already there,
 * so overlapping notes sum without any limiting. Noise notes advance the caller's NoiseSource, so
 * the order of calls affects the result.
 */
#include "tools/content/sounds/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

float NoiseSource::next()
{
    // xorshift32: cheap, and the same on every platform.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Maps the state to -1..1: 2147483648 gives 0. Xorshift would stay at zero forever, hence the
    // constructor's replacement of a zero seed.
    return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
}

float midiHz(int midiNote)
{
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

void addNote(Samples& out, const Note& note, NoiseSource& noise)
{
    const auto rate = static_cast<float>(kSoundSampleRate);
    const auto first = static_cast<std::size_t>(note.start * rate);
    const auto count = static_cast<std::size_t>(note.length * rate);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0f);
    }
    const float alpha =
        note.lowPass > 0 ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * note.lowPass / rate)
                         : 1.0f;
    double phase = 0;
    float filtered = 0;
    // The decay as a running product: one multiply a sample instead of an exp.
    const float decayStep = note.decay > 0 ? std::exp(-1.0f / (note.decay * rate)) : 1.0f;
    // Starts one step high because the loop multiplies before use, so sample 0 gets level 1.
    float level = 1.0f / decayStep;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        float hz = note.startHz;
        if (note.endHz != note.startHz) {
            // The glide is geometric, even in musical steps: 440 to 880 Hz passes 622 Hz halfway.
            // Both pitches must be positive.
            hz *= std::pow(note.endHz / note.startHz, along);
        }
        if (note.vibratoDepth > 0) {
            hz *= 1.0f + note.vibratoDepth *
                             std::sin(2.0f * std::numbers::pi_v<float> * note.vibratoHz * t);
        }
        // Accumulating phase, rather than computing it from t, keeps the wave continuous while
        // glide and vibrato change the pitch.
        phase += hz / rate;
        phase -= std::floor(phase);
        const auto p = static_cast<float>(phase);
        float value = 0;
        switch (note.wave) {
            case Wave::Sine:
                value = std::sin(2.0f * std::numbers::pi_v<float> * p);
                break;
            case Wave::Square:
                value = p < 0.5f ? 0.7f : -0.7f;
                break;
            case Wave::Saw:
                value = 2.0f * p - 1.0f;
                break;
            case Wave::Triangle:
                value = 4.0f * std::abs(p - 0.5f) - 1.0f;
                break;
            case Wave::Noise:
                value = noise.next();
                break;
        }
        filtered += alpha * (value - filtered);
        const float attack = note.attack > 0 ? std::min(1.0f, t / note.attack) : 1.0f;
        level *= decayStep;
        const float decay = level;
        // A short release at the very end keeps notes from clicking.
        const float release = std::min(1.0f, static_cast<float>(count - i) / (0.004f * rate));
        out[first + i] += filtered * note.gain * attack * decay * release;
    }
}

void fadeOutEnd(Samples& samples)
{
    // At most 5 ms; a shorter sound is faded whole, and an empty one skips the loop.
    const std::size_t fade = std::min<std::size_t>(samples.size(), kSoundSampleRate / 200);
    for (std::size_t i = 0; i < fade; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

}  // namespace content
