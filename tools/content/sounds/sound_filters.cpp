/*
 * Filters, soft clipping, speed change and trimming that work on a whole sound in memory. The
 * filter factories share one coefficient design, and apply() then runs the section over a buffer
 * in place. No signal history survives a call, so a sound must be passed complete, not in blocks.
 */
#include "tools/content/sounds/sound_filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : m_b0(static_cast<float>(b0 / a0)),
      m_b1(static_cast<float>(b1 / a0)),
      m_b2(static_cast<float>(b2 / a0)),
      m_a1(static_cast<float>(a1 / a0)),
      m_a2(static_cast<float>(a2 / a0))
{
}

// The common second-order designs by bilinear transform of the analogue
// prototypes; `w` is the cut-off in radians per sample.
Biquad Biquad::design(char kind, float hz, float q)
{
    const double w = 2.0 * std::numbers::pi * hz / kSoundSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    // The denominator is the same for every kind; only the numerator differs. Low-pass weights sum
    // to 2(1 - cw), as the denominator does, giving gain 1 at 0 Hz; high-pass weights sum to 0.
    switch (kind) {
        case 'l':
            return {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
        case 'h':
            return {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
        default:
            return {alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha};
    }
}

Biquad Biquad::lowPass(float hz, float q)
{
    return design('l', hz, q);
}

Biquad Biquad::highPass(float hz, float q)
{
    return design('h', hz, q);
}

Biquad Biquad::bandPass(float hz, float q)
{
    return design('b', hz, q);
}

void Biquad::apply(Samples& samples)
{
    // Direct form I: the state stays bounded for the low orders used here.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : samples) {
        const float x0 = s;
        const float y0 = m_b0 * x0 + m_b1 * x1 + m_b2 * x2 - m_a1 * y1 - m_a2 * y2;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
        s = y0;
    }
}

void saturate(Samples& samples, float drive)
{
    float before = 0;
    for (const float s : samples) {
        before = std::max(before, std::abs(s));
    }
    // Silence has no peak to scale by; going on would divide by zero.
    if (before <= 0) {
        return;
    }
    float after = 0;
    for (float& s : samples) {
        // With drive 3 and a peak of 0.5, a sample of 0.25 becomes tanh(1.5) = 0.905, which the
        // rescaling below brings to about 0.455.
        s = std::tanh(drive * s / before);
        after = std::max(after, std::abs(s));
    }
    for (float& s : samples) {
        s *= before / after;
    }
}

Samples resample(const Samples& samples, float factor)
{
    if (samples.empty() || factor <= 0) {
        return samples;
    }
    const auto count = static_cast<std::size_t>(static_cast<float>(samples.size()) / factor);
    Samples out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // At factor 0.72, output 5 reads position 3.6: 40% of sample 3 plus 60% of sample 4.
        const double at = static_cast<double>(i) * factor;
        const auto left = static_cast<std::size_t>(at);
        const auto frac = static_cast<float>(at - static_cast<double>(left));
        const float a = samples[std::min(left, samples.size() - 1)];
        const float b = samples[std::min(left + 1, samples.size() - 1)];
        out[i] = a + (b - a) * frac;
    }
    return out;
}

void trimSilence(Samples& samples, float threshold)
{
    const auto loud = [threshold](float s) { return std::abs(s) >= threshold; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        samples.clear();
        return;
    }
    // base() is one past the last loud sample, so quiet stretches between loud ones stay.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    samples = Samples(first, last);
}

}  // namespace content
