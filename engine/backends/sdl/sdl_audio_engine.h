#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng::sdl2 {

/// Sound through SDL2_mixer: effects decoded into chunks and mixed on free
/// channels, one streamed music track. Without an audio device it runs
/// silent: every call is accepted, volumes are kept, nothing plays and no
/// error is shown. Pitch is not supported by the mixer and is ignored.
class SdlAudioEngine : public AudioEngine {
public:
    static constexpr int kChannels = 32;

    SdlAudioEngine();
    ~SdlAudioEngine() override;

    // eng::AudioEngine
    void preloadEffect(std::string_view path) override;
    int playEffect(std::string_view path, const EffectParams& params) override;
    void unloadEffect(std::string_view path) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }
    void preloadMusic(std::string_view path) override;
    void playMusic(std::string_view path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return m_musicVolume; }

    /// False when no audio device could be opened (silent mode).
    bool hasDevice() const { return m_open; }
    /// Effects decoded (or remembered as unreadable) now.
    std::size_t getLoadedEffectCount() const { return m_effects.size(); }

private:
    Mix_Chunk* effectFor(std::string_view path);
    void releaseMusic();

    std::unordered_map<std::string, Mix_Chunk*> m_effects;  // null: unreadable, stays silent
    Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    float m_effectsVolume = 1;
    float m_musicVolume = 1;
    bool m_audioSubsystem = false;
    bool m_open = false;
    bool m_silentMusicPlaying = false;  // what a device would say, kept when there is none
};

}  // namespace eng::sdl2
