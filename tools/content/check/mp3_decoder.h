#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace content::check {

/// A decoded stream: mono samples in -1..1 and their rate.
struct DecodedSound {
    std::vector<float> samples;
    long rate = 0;
};

/// Decodes an MP3 stream with libmpg123, the decoder the game's mixer plays
/// through, with its defaults (gapless: the encoder's delay and padding are
/// cut when the stream's Info tag records them). Stereo is mixed down.
/// Nothing when the bytes are no stream mpg123 can decode.
std::optional<DecodedSound> decodeMp3(const std::vector<std::uint8_t>& bytes);

}  // namespace content::check
