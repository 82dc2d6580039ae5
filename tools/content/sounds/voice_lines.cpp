/*
 * Speaks a fixed table of short lines and turns each into a finished effect. The first voiceLine()
 * call renders the whole table: every line is spoken, trimmed, given its treatment and trimmed
 * again, then kept for the rest of the run. Table order matters, because both the speech engine's
 * state and the noise seeds move on from line to line.
 */
#include "tools/content/sounds/voice_lines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "tools/content/sounds/loudness.h"
#include "tools/content/sounds/sound_filters.h"
#include "tools/content/sounds/sound_synth.h"
#include "tools/content/sounds/speech.h"

namespace content {

namespace {

// Picks the processing chain in treat(). A new value needs a case there, or its lines stay as
// plain speech.
enum class Treatment { Radio, Cheer, Groan, Roar };

// One row of the table. Names must be unique, since speakAll() keeps the first entry of a name and
// drops later ones. Adding a row at the end leaves the earlier lines unchanged, while inserting
// one shifts the seeds of those after it.
struct Bark {
    const char* name;
    const char* text;
    SpeechVoice voice;
    Treatment treatment;
};

// The p1/p2/p3 sets are the voices of the three kinds of soldier, played by
// name plus a number; the zombie lines are spelt for the sound, not the word.
const Bark kBarks[] = {
    {"p1_11", "Move out!", {"en+m3", 185, 38, 60}, Treatment::Radio},
    {"p1_12", "On my way!", {"en+m3", 185, 42, 60}, Treatment::Radio},
    {"p2_10", "Hold the line!", {"en+m7", 170, 30, 55}, Treatment::Radio},
    {"p2_11", "Got them!", {"en+m7", 175, 34, 60}, Treatment::Radio},
    {"p3_10", "Ready to roll!", {"en+m1", 180, 45, 65}, Treatment::Radio},
    {"p3_11", "Fire in the hole!", {"en+m1", 190, 48, 70}, Treatment::Radio},
    {"pc_show1", "Reporting for duty!", {"en+m2", 180, 40, 55}, Treatment::Radio},
    {"pc_dead1", "Man down!", {"en+m2", 165, 55, 80}, Treatment::Radio},
    {"niceshot", "Nice shot!", {"en+m4", 170, 60, 90}, Treatment::Cheer},
    {"zom_show1", "uuuurrrgh", {"en+m6", 70, 8, 20}, Treatment::Groan},
    {"zom_dead1", "aaaaahhh", {"en+m6", 90, 20, 40}, Treatment::Groan},
    {"zom_show_boss", "braaains", {"en+m5", 60, 5, 15}, Treatment::Roar},
    {"zom_dead_boss", "noooooo", {"en+m5", 70, 10, 30}, Treatment::Roar},
    {"n_zom_boss_21", "grraaaahh", {"en+m5", 65, 4, 20}, Treatment::Roar},
    {"n_zom_boss_22", "feeed meee", {"en+m5", 75, 6, 25}, Treatment::Roar},
};

// The loudness envelope of speech, smoothed over about 15 ms, to make an
// added growl follow the syllables.
Samples envelopeOf(const Samples& samples)
{
    Samples envelope(samples.size());
    // One-pole smoothing: after 15 ms of a steady level the envelope has covered about 63% of the
    // way to it.
    const float alpha = 1.0f - std::exp(-1.0f / (0.015f * kSoundSampleRate));
    float level = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        level += alpha * (std::abs(samples[i]) - level);
        envelope[i] = level;
    }
    return envelope;
}

void addGrowl(Samples& samples, float hz, float amount, std::uint32_t seed)
{
    // Taken before the loop changes the samples, so the growl does not feed its own envelope.
    const Samples envelope = envelopeOf(samples);
    NoiseSource noise(seed);
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A saw with a slow wobble, rough like a throat rather than an organ.
        const float t = static_cast<float>(i) / kSoundSampleRate;
        phase += hz * (1.0f + 0.06f * std::sin(2.0f * std::numbers::pi_v<float> * 6.5f * t)) /
                 kSoundSampleRate;
        phase -= std::floor(phase);
        const float saw = 2.0f * static_cast<float>(phase) - 1.0f;
        // Scaling by the envelope leaves pauses quiet. With amount 0.5 and an envelope of 0.1, the
        // growl reaches at most 0.5 * 0.1 * 1.4 * 4 = 0.28.
        samples[i] += amount * envelope[i] * (saw + 0.4f * noise.next()) * 4.0f;
    }
}

void radio(Samples& samples, std::uint32_t seed)
{
    // Running each filter twice doubles the steepness of its slope, leaving a narrow band of
    // roughly 380 to 3000 Hz.
    Biquad::highPass(380).apply(samples);
    Biquad::highPass(380).apply(samples);
    Biquad::lowPass(3000).apply(samples);
    Biquad::lowPass(3000).apply(samples);
    saturate(samples, 3.0f);
    // A little hiss under the words and the squelch when the key is let go.
    NoiseSource noise(seed);
    // Measured after the clipping, so hiss and squelch follow the level of the finished speech.
    const float peak = std::max(peakLevel(samples), 1e-6f);
    for (float& s : samples) {
        s += 0.03f * peak * noise.next();
    }
    Samples squelch;
    // The two pitches of 1 Hz have no effect on noise. The burst lasts 70 ms and is filtered by
    // itself before it is appended, which lengthens the line by that much.
    addNote(squelch, {Wave::Noise, 1, 1, 0, 0.07f, 0.001f, 0.025f, 0.5f * peak, 0, 0, 2600}, noise);
    Biquad::highPass(900).apply(squelch);
    samples.insert(samples.end(), squelch.begin(), squelch.end());
}

void treat(Samples& samples, const Bark& bark, std::uint32_t seed)
{
    switch (bark.treatment) {
        case Treatment::Radio:
            radio(samples, seed);
            break;
        case Treatment::Cheer:
            Biquad::highPass(220).apply(samples);
            Biquad::lowPass(5000).apply(samples);
            saturate(samples, 1.6f);
            break;
        case Treatment::Groan:
            // Slowing comes before the growl so that the growl keeps its own 68 Hz. Factor 0.72
            // turns 1 s of speech into about 1.39 s and lowers its pitch to 72%.
            samples = resample(samples, 0.72f);
            addGrowl(samples, 68, 0.5f, seed);
            Biquad::lowPass(1500).apply(samples);
            saturate(samples, 2.5f);
            break;
        case Treatment::Roar:
            samples = resample(samples, 0.56f);
            addGrowl(samples, 44, 0.8f, seed);
            Biquad::lowPass(950).apply(samples);
            saturate(samples, 4.0f);
            break;
    }
}

std::map<std::string, Samples> speakAll()
{
    std::map<std::string, Samples> lines;
    std::uint32_t seed = 0xba4c0001u;
    for (const Bark& bark : kBarks) {
        Samples samples = speak(bark.text, bark.voice);
        // The threshold follows the line's own peak: a peak of 0.5 cuts below 0.005. The 1e-6
        // floor keeps it above zero, since a zero threshold would count pure silence as loud and
        // keep it.
        trimSilence(samples, 0.01f * std::max(peakLevel(samples), 1e-6f));
        if (!samples.empty()) {
            treat(samples, bark, seed++);
            // Filters ring a little before the first word; start on the word.
            trimSilence(samples, 0.005f * peakLevel(samples));
        }
        // A line that could not be spoken is stored empty, which lets writeEffect() report it
        // instead of packing silence.
        lines.emplace(bark.name, std::move(samples));
    }
    return lines;
}

}  // namespace

// Looks only at the table, so asking about a name does not start the speech engine.
bool isVoiceLine(const std::string& name)
{
    return std::any_of(std::begin(kBarks), std::end(kBarks),
                       [&name](const Bark& bark) { return name == bark.name; });
}

// The returned reference stays valid for the rest of the run, for unknown names too, because both
// the map and the empty fallback are static.
const Samples& voiceLine(const std::string& name)
{
    static const std::map<std::string, Samples> lines = speakAll();
    static const Samples none;
    const auto it = lines.find(name);
    return it == lines.end() ? none : it->second;
}

}  // namespace content
