#include "tools/content/sounds/mp3_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <memory>

#include <lame/lame.h>

namespace content {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// lame prints its settings and warnings to stderr unless told otherwise.
void silent(const char*, va_list) {}

}  // namespace

std::vector<std::uint8_t> encodeMp3(const Samples& samples, int kbps)
{
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) {
        return {};
    }
    lame_set_errorf(lame.get(), silent);
    lame_set_debugf(lame.get(), silent);
    lame_set_msgf(lame.get(), silent);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), kSoundSampleRate);
    lame_set_out_samplerate(lame.get(), kSoundSampleRate);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 7);  // fast; the sounds are simple
    // The Info tag records the encoder's delay and padding, so decoders that
    // honour it (mpg123, which SDL_mixer plays through) start on the first
    // real sample and stop on the last: effects start at once and music
    // loops have no gap.
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) {
        return {};
    }
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
    });
    // The worst case lame documents: 1.25 x samples + 7200 bytes.
    std::vector<std::uint8_t> out(pcm.size() * 5 / 4 + 7200);
    const int encoded =
        lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                           out.data(), static_cast<int>(out.size()));
    if (encoded < 0) {
        return {};
    }
    std::vector<std::uint8_t> tail(7200);
    const int flushed = lame_encode_flush(lame.get(), tail.data(), static_cast<int>(tail.size()));
    if (flushed < 0) {
        return {};
    }
    out.resize(static_cast<std::size_t>(encoded));
    out.insert(out.end(), tail.begin(), tail.begin() + flushed);
    // The stream starts with a frame kept free for the tag, which only now
    // knows the stream's length.
    std::vector<std::uint8_t> tag(2880);
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize == 0 || tagSize > tag.size() || tagSize > out.size()) {
        return {};
    }
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    return out;
}

}  // namespace content
