#include "tools/content/sounds/music_tracks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/content/sounds/effect_recipes.h"
#include "tools/content/sounds/loudness.h"
#include "tools/content/sounds/sound_synth.h"

namespace content {

namespace {

// One area's mood: tempo, key and a four-chord progression (chord roots as
// semitones above the key, each with a minor or major third), the lead's
// shape and whether drums play.
struct TrackStyle {
    float bpm;
    int bars;
    int key;  // MIDI note of the bass root
    std::array<int, 4> roots;
    std::array<bool, 4> minor;
    Wave lead;
    float leadCutoff;
    bool drums;
    float swing;  // 0 straight; up to 0.3 pushes every second eighth late
};

const TrackStyle kStyles[] = {
    // title: slow and ominous
    {84, 8, 38, {0, 8, 3, 10}, {true, false, false, false}, Wave::Triangle, 2500, false, 0},
    // WellMart: bright supermarket bounce
    {112, 12, 41, {0, 5, 7, 5}, {false, false, false, false}, Wave::Square, 2200, true, 0},
    // Orange St.: street funk in minor
    {104, 12, 40, {0, 3, 5, 7}, {true, false, true, true}, Wave::Saw, 1600, true, 0.2f},
    // cemetery: a slow dirge
    {72, 8, 36, {0, 5, 8, 7}, {true, true, false, false}, Wave::Triangle, 1800, false, 0},
    // amusement park: a crooked carousel
    {120, 12, 43, {0, 7, 9, 5}, {false, false, true, false}, Wave::Square, 3000, true, 0.1f},
    // hospital: tense pulse
    {96, 12, 37, {0, 1, 6, 5}, {true, true, true, false}, Wave::Saw, 1400, true, 0},
};

// Music sits under the effects, so a shot or a voice is heard over it.
constexpr double kMusicLoudness = -20.0;

// Arpeggio pattern over one bar of eight eighths: chord tone indices.
constexpr int kArpeggio[8] = {0, 1, 2, 1, 3, 2, 1, 2};

}  // namespace

const std::vector<std::string>& musicTrackNames()
{
    static const std::vector<std::string> names = {"title",    "wellmart",      "orangestreet",
                                                   "cemetery", "amusementpark", "hospital"};
    return names;
}

Samples composeTrack(int index)
{
    const TrackStyle& style = kStyles[index];
    NoiseSource noise(0x5eed0000u + static_cast<std::uint32_t>(index));
    const float beat = 60.0f / style.bpm;
    const float bar = 4 * beat;
    const float length = bar * static_cast<float>(style.bars);
    Samples out;
    for (int b = 0; b < style.bars; ++b) {
        const float barStart = bar * static_cast<float>(b);
        const int chord = b % 4;
        const int root = style.key + style.roots[chord];
        const int third = style.minor[chord] ? 3 : 4;
        const int tones[4] = {root + 24, root + 24 + third, root + 31, root + 36};
        // Bass: root on every beat, the fifth on the last one.
        for (int q = 0; q < 4; ++q) {
            const float hz = midiHz(q == 3 ? root + 7 : root);
            addNote(out,
                    {Wave::Triangle, hz, hz, barStart + beat * q, beat * 0.95f, 0.01f, beat * 0.8f,
                     0.45f, 0, 0, 600},
                    noise);
        }
        // A soft pad holding the chord under everything.
        for (int t = 0; t < 3; ++t) {
            const float hz = midiHz(tones[t] - 12);
            addNote(out, {Wave::Saw, hz, hz, barStart, bar, 0.3f, 0, 0.06f, 4, 0.004f, 900}, noise);
        }
        // The arpeggio lead, quieter on off-beats.
        for (int e = 0; e < 8; ++e) {
            const float late = (e % 2 == 1) ? style.swing * beat * 0.5f : 0;
            const float hz = midiHz(tones[kArpeggio[(e + b) % 8]]);
            addNote(out,
                    {style.lead, hz, hz, barStart + beat * 0.5f * e + late, beat * 0.45f, 0.004f,
                     beat * 0.3f, e % 2 ? 0.12f : 0.18f, 0, 0, style.leadCutoff},
                    noise);
        }
        if (style.drums) {
            for (int q = 0; q < 4; ++q) {
                const float t = barStart + beat * q;
                if (q % 2 == 0) {
                    addNote(out, {Wave::Sine, 120, 45, t, 0.25f, 0.001f, 0.09f, 0.6f}, noise);
                } else {
                    addNote(out, {Wave::Noise, 1, 1, t, 0.15f, 0.001f, 0.05f, 0.3f, 0, 0, 3500},
                            noise);
                }
                for (int h = 0; h < 2; ++h) {
                    addNote(out,
                            {Wave::Noise, 1, 1, t + beat * 0.5f * h, 0.04f, 0.0005f, 0.01f, 0.1f},
                            noise);
                }
            }
        }
    }
    // Fold what rings past the end onto the start, so the loop has no seam.
    const auto loopSamples = static_cast<std::size_t>(length * kSoundSampleRate);
    for (std::size_t i = loopSamples; i < out.size(); ++i) {
        out[i - loopSamples] += out[i];
    }
    out.resize(loopSamples);
    // Limiting works sample by sample, so the folded seam stays seamless.
    normaliseLoudness(out, kMusicLoudness, kEffectPeak);
    return out;
}

}  // namespace content
