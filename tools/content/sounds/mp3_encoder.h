#pragma once

#include <cstdint>
#include <vector>

namespace content {

/// Sample rate of every synthesised sound; MP3 at this rate is MPEG-2 layer III.
inline constexpr int kSoundSampleRate = 22050;

/// Mono samples in -1..1 at kSoundSampleRate.
using Samples = std::vector<float>;

/// The samples as a plain MP3 stream (no tags, constant `kbps`), or empty when
/// the encoder fails. The encoder is deterministic, so equal samples give
/// equal bytes.
std::vector<std::uint8_t> encodeMp3(const Samples& samples, int kbps);

}  // namespace content
