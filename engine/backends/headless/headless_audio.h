#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace eng::headless {

/// Audio without a sound card: every request is recorded in order and the
/// state a real mixer would have (loaded effects, the open and playing track,
/// volumes) is kept, so tests can check both what was asked and what results.
class HeadlessAudio : public AudioEngine {
public:
    enum class Op {
        PreloadEffect,
        PlayEffect,
        UnloadEffect,
        SetEffectsVolume,
        PreloadMusic,
        PlayMusic,
        StopMusic,
        SetMusicVolume,
    };
    /// One request. `value` is the clamped volume of the volume calls; `flag`
    /// is the loop flag of PlayMusic and the release flag of StopMusic.
    struct Call {
        Op op;
        std::string path;
        float value = 0.0f;
        bool flag = false;
        EffectParams params;
    };

    HeadlessAudio();
    ~HeadlessAudio() override;

    // eng::AudioEngine
    void preloadEffect(std::string_view path) override;
    int playEffect(std::string_view path, const EffectParams& params) override;
    void unloadEffect(std::string_view path) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }
    void preloadMusic(std::string_view path) override;
    void playMusic(std::string_view path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override { return m_musicPlaying; }
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return m_musicVolume; }

    const std::vector<Call>& getCalls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    /// The paths of the calls of one kind, in order.
    std::vector<std::string> pathsOf(Op op) const;
    /// How many calls of that kind named `path`.
    std::size_t countOf(Op op, std::string_view path) const;

    bool isEffectLoaded(std::string_view path) const;
    std::size_t getLoadedEffectCount() const { return m_loadedEffects.size(); }
    /// Effects that had to be decoded by playEffect because nobody preloaded them.
    const std::vector<std::string>& getLoadsOnPlay() const { return m_loadsOnPlay; }
    /// The open track ("" when none) and whether it loops.
    const std::string& getMusicPath() const { return m_musicPath; }
    bool isMusicLooping() const { return m_musicLooping; }

private:
    std::vector<Call> m_calls;
    std::set<std::string, std::less<>> m_loadedEffects;
    std::vector<std::string> m_loadsOnPlay;
    std::string m_musicPath;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    int m_nextChannel = 0;
    bool m_musicPlaying = false;
    bool m_musicLooping = false;
};

}  // namespace eng::headless
