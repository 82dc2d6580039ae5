#pragma once

#include "tools/content/sounds/mp3_encoder.h"

namespace content {

/// A second-order filter section with the usual low-pass, high-pass and
/// band-pass responses; `q` near 0.7 is flat, higher rings at the cut-off.
class Biquad {
public:
    static Biquad lowPass(float hz, float q = 0.707f);
    static Biquad highPass(float hz, float q = 0.707f);
    /// Unity gain at `hz`.
    static Biquad bandPass(float hz, float q);

    void apply(Samples& samples);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    static Biquad design(char kind, float hz, float q);

    float m_b0, m_b1, m_b2, m_a1, m_a2;  // normalised by a0
};

/// Soft clipping: `drive` 1 is nearly clean, 4 is a crunchy radio.
/// The level of the loudest sample is kept.
void saturate(Samples& samples, float drive);

/// Plays the samples `factor` times as fast (above 1 is higher and shorter),
/// with linear interpolation, which is plenty for voices and growls.
Samples resample(const Samples& samples, float factor);

/// Drops what stays below `threshold` (a fraction of full scale) at both
/// ends, so a sound starts at once and has no dead tail.
void trimSilence(Samples& samples, float threshold);

}  // namespace content
