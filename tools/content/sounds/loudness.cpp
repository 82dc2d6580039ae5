#include "tools/content/sounds/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <ebur128.h>

namespace content {

namespace {

struct StateCloser {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

using State = std::unique_ptr<ebur128_state, StateCloser>;

constexpr double kSilence = -std::numeric_limits<double>::infinity();

// Loudness in LUFS is -0.691 + 10 log10 of the K-weighted mean square.
constexpr double kLoudnessOffset = 0.691;

}  // namespace

double clipLoudness(const Samples& samples)
{
    if (samples.empty()) {
        return kSilence;
    }
    // The clip goes in as back-to-back 400 ms blocks, the last one padded
    // with silence, plus one silent block for the weighting filter to ring
    // out; each block's momentary loudness is the K-weighted energy of just
    // that block, and their sum over the clip's own length is its level.
    // (A momentary window stretched over the whole clip would do the same,
    // but libebur128 makes long windows slow.)
    const std::size_t block = kSoundSampleRate * 4 / 10;
    State state(ebur128_init(1, kSoundSampleRate, EBUR128_MODE_M));
    if (!state) {
        return kSilence;
    }
    const std::size_t blocks = (samples.size() + block - 1) / block + 1;
    Samples chunk(block);
    double energy = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        for (std::size_t i = 0; i < block; ++i) {
            const std::size_t at = b * block + i;
            chunk[i] = at < samples.size() ? samples[at] : 0.0f;
        }
        double lufs = kSilence;
        if (ebur128_add_frames_float(state.get(), chunk.data(), block) != EBUR128_SUCCESS ||
            ebur128_loudness_momentary(state.get(), &lufs) != EBUR128_SUCCESS) {
            return kSilence;
        }
        if (std::isfinite(lufs)) {
            energy += std::pow(10.0, (lufs + kLoudnessOffset) / 10.0) * static_cast<double>(block);
        }
    }
    if (energy <= 0) {
        return kSilence;
    }
    return -kLoudnessOffset + 10.0 * std::log10(energy / static_cast<double>(samples.size()));
}

float peakLevel(const Samples& samples)
{
    float peak = 0;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void normaliseLoudness(Samples& samples, double targetLufs, float peakLimit)
{
    // Each round sets the level, then limits the peaks; limiting lowers the
    // loudness a little, which the next round's gain gives back.
    for (int round = 0; round < 6; ++round) {
        const double lufs = clipLoudness(samples);
        if (!std::isfinite(lufs)) {
            return;
        }
        const auto gain = static_cast<float>(std::pow(10.0, (targetLufs - lufs) / 20.0));
        for (float& s : samples) {
            s *= gain;
        }
        if (peakLevel(samples) <= peakLimit) {
            return;
        }
        // tanh is linear near zero, so quiet parts keep their shape and only
        // the loud peaks bend towards the limit.
        for (float& s : samples) {
            s = peakLimit * std::tanh(s / peakLimit);
        }
        if (std::abs(clipLoudness(samples) - targetLufs) < 0.5) {
            return;
        }
    }
    const float peak = peakLevel(samples);
    if (peak > peakLimit) {
        for (float& s : samples) {
            s *= peakLimit / peak;
        }
    }
}

}  // namespace content
