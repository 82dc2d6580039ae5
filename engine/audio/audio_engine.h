#pragma once

#include <string_view>

namespace eng {

/// How one effect is played. Pitch 1 is the recorded speed, pan runs from -1
/// (left) to 1 (right), gain scales the effect volume.
struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

/// Sound output: short effects, decoded once and mixed on free channels, and
/// one streamed music track at a time. Paths are asset paths. A backend provides
/// one instance while the app or a test runs; without one the game is silent.
/// Volumes run from 0 to 1; a backend clamps anything outside (NaN reads as 0).
/// Main thread only.
class AudioEngine {
public:
    /// The live instance, or nullptr.
    static AudioEngine* get();

    AudioEngine();
    virtual ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Decodes the effect now, so its first play does not stall a frame. A
    /// file that cannot be read is remembered as silent.
    virtual void preloadEffect(std::string_view path) = 0;
    /// Plays the effect on a free channel (decoding it first when it was not
    /// preloaded). Returns the channel, or -1 when nothing plays.
    virtual int playEffect(std::string_view path, const EffectParams& params) = 0;
    /// Stops every channel playing the effect and frees its data.
    virtual void unloadEffect(std::string_view path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    /// Opens the music file, ready to start; replaces a preloaded track that
    /// is not playing.
    virtual void preloadMusic(std::string_view path) = 0;
    /// Starts the track from its beginning (preloading it when needed),
    /// replacing whatever music plays.
    virtual void playMusic(std::string_view path, bool loop) = 0;
    /// Stops the music; `releaseData` also closes the track.
    virtual void stopMusic(bool releaseData) = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;

    /// `volume` limited to 0..1, NaN as 0: the rule every backend applies.
    static float clampVolume(float volume);
};

}  // namespace eng
