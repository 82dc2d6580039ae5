#pragma once

#include "tools/content/sounds/mp3_encoder.h"

namespace content {

/// EBU R128 loudness of a whole mono clip at kSoundSampleRate, in LUFS,
/// taken over the clip as a whole (K-weighted, ungated): effects are
/// mostly shorter than the 400 ms blocks that gated loudness needs, and a
/// click and a boom must still compare. Silence gives -inf.
double clipLoudness(const Samples& samples);

/// The loudest sample as a fraction of full scale.
float peakLevel(const Samples& samples);

/// Brings the clip to `targetLufs` (clip loudness) while its peak stays at
/// or below `peakLimit`: where the gain alone would clip, a soft limiter
/// takes the peaks down and the gain is found again. Silence stays silent.
void normaliseLoudness(Samples& samples, double targetLufs, float peakLimit);

}  // namespace content
