#include "tools/content/sounds/loudness.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace content {

namespace {

Samples sine(float hz, float amplitude, float seconds)
{
    Samples out(static_cast<std::size_t>(seconds * kSoundSampleRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz *
                                      static_cast<float>(i) / kSoundSampleRate);
    }
    return out;
}

// A full-scale 997 Hz sine in one channel is -3.01 LUFS by definition of the
// K-weighting; the level must not depend on how long the clip is, or short
// clicks and long booms would be normalised differently.
TEST(ClipLoudness, MeasuresTheReferenceToneAtEveryLength)
{
    for (const float seconds : {0.03f, 0.25f, 0.4f, 1.3f, 3.0f}) {
        EXPECT_NEAR(clipLoudness(sine(997, 1.0f, seconds)), -3.01, 0.1) << seconds;
        EXPECT_NEAR(clipLoudness(sine(997, 0.1f, seconds)), -23.01, 0.1) << seconds;
    }
    EXPECT_FALSE(std::isfinite(clipLoudness(Samples(1000, 0.0f))));
    EXPECT_FALSE(std::isfinite(clipLoudness({})));
}

TEST(NormaliseLoudness, ReachesTheTargetAndLimitsPeaksInsteadOfClipping)
{
    Samples quiet = sine(440, 0.01f, 0.5f);
    normaliseLoudness(quiet, -16, 0.84f);
    EXPECT_NEAR(clipLoudness(quiet), -16, 0.5);
    EXPECT_LE(peakLevel(quiet), 0.84f);

    // A click of a few loud samples in silence would need far more gain than
    // its peak allows: the limiter bends the peak and the level still lands in the band.
    Samples click(4000, 0.0f);
    for (std::size_t i = 0; i < 200; ++i) {
        click[i] = (i % 2 ? -0.5f : 0.5f) * std::exp(-static_cast<float>(i) / 40.0f);
    }
    normaliseLoudness(click, -16, 0.84f);
    EXPECT_LE(peakLevel(click), 0.84f);
    EXPECT_NEAR(clipLoudness(click), -16, 3.0);

    Samples silence(1000, 0.0f);
    normaliseLoudness(silence, -16, 0.84f);
    EXPECT_EQ(peakLevel(silence), 0.0f);
}

}  // namespace

}  // namespace content
