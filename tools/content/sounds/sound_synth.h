#pragma once

#include <cstdint>

#include "tools/content/sounds/mp3_encoder.h"

namespace content {

/// Oscillator shapes of the synthesiser.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// A deterministic noise source, so a sound comes out the same on every run.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    /// Uniform in -1..1.
    float next();

private:
    std::uint32_t m_state;
};

/// One synthesised note: a pitch gliding from `startHz` to `endHz`, shaped by
/// an attack and an exponential decay. Seconds throughout.
struct Note {
    Wave wave = Wave::Sine;
    float startHz = 440;
    float endHz = 440;
    float start = 0;
    float length = 0.2f;
    float attack = 0.005f;
    float decay = 0.1f;  // time for the level to fall to about a third
    float gain = 0.5f;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the pitch
    float lowPass = 0;       // one-pole cut-off in Hz; 0 leaves the tone bright
};

/// Adds `note` into `out`, growing it as needed. `noise` feeds Wave::Noise.
void addNote(Samples& out, const Note& note, NoiseSource& noise);

/// The frequency of a MIDI note number (69 = A4 = 440 Hz).
float midiHz(int midiNote);

/// Fades the last few milliseconds so the sound never ends in a click.
void fadeOutEnd(Samples& samples);

}  // namespace content
