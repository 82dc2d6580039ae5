/*
 * Turns a whole MP3 held in memory into mono float samples. The decoder handle is first limited to
 * float output, then given all the bytes at once, and a read loop pulls out chunks and averages
 * their channels until the stream ends.
 */
#include "tools/content/check/mp3_decoder.h"

#include <memory>

#include <mpg123.h>

namespace content::check {

namespace {

struct HandleCloser {
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

}  // namespace

std::optional<DecodedSound> decodeMp3(const std::vector<std::uint8_t>& bytes)
{
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &error));
    if (!handle || mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0) != MPG123_OK ||
        mpg123_format_none(handle.get()) != MPG123_OK) {
        return std::nullopt;
    }
    // The accepted formats were just cleared, so only those added here can come out. The cast to
    // float below depends on that.
    for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    if (mpg123_open_feed(handle.get()) != MPG123_OK ||
        mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK) {
        return std::nullopt;
    }
    DecodedSound sound;
    int channels = 0;
    std::vector<unsigned char> chunk(16384);
    for (;;) {
        std::size_t done = 0;
        const int status = mpg123_read(handle.get(), chunk.data(), chunk.size(), &done);
        // Rate and channel count arrive with this status. Until then channels is 0, which keeps
        // the mixing loop idle.
        if (status == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(handle.get(), &sound.rate, &channels, &encoding);
        }
        const auto* floats = reinterpret_cast<const float*>(chunk.data());
        const std::size_t count = done / sizeof(float);
        for (std::size_t i = 0; channels > 0 && i + channels <= count; i += channels) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) {
                sum += floats[i + c];
            }
            sound.samples.push_back(sum / static_cast<float>(channels));
        }
        // All input was fed before the loop, so a request for more means the end. Testing after
        // the mixing keeps samples delivered with the last status.
        if (status == MPG123_NEED_MORE || status == MPG123_DONE) {
            break;
        }
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            return std::nullopt;
        }
    }
    if (sound.rate == 0 || sound.samples.empty()) {
        return std::nullopt;
    }
    return sound;
}

}  // namespace content::check
