/*
 * Stands in for a mixer by doing two things per request: it appends a Call to m_calls and updates
 * the state the getters report. The query methods at the end scan that log or look up the loaded
 * set. Clearing the log leaves the loaded effects, track and volumes as they were.
 */
#include "engine/backends/headless/headless_audio.h"

namespace eng::headless {

namespace {

// Enough channels to show that effects share a small fixed pool, as a mixer's do.
constexpr int kChannels = 16;

}  // namespace

HeadlessAudio::HeadlessAudio() = default;
HeadlessAudio::~HeadlessAudio() = default;

void HeadlessAudio::preloadEffect(std::string_view path)
{
    m_calls.push_back({Op::PreloadEffect, std::string(path)});
    m_loadedEffects.emplace(path);
}

int HeadlessAudio::playEffect(std::string_view path, const EffectParams& params)
{
    Call call{Op::PlayEffect, std::string(path)};
    call.params = params;
    m_calls.push_back(std::move(call));
    // An empty path is logged, but it loads nothing and uses up no channel number.
    if (path.empty()) {
        return -1;
    }
    // emplace reports true just when the path was not yet in the set, so a preloaded effect adds
    // nothing to m_loadsOnPlay.
    if (m_loadedEffects.emplace(path).second) {
        m_loadsOnPlay.emplace_back(path);
    }
    const int channel = m_nextChannel;
    // Channels are handed out in rotation, 0 to 15 and then 0 again, without tracking whether one
    // is still busy.
    m_nextChannel = (m_nextChannel + 1) % kChannels;
    return channel;
}

void HeadlessAudio::unloadEffect(std::string_view path)
{
    m_calls.push_back({Op::UnloadEffect, std::string(path)});
    if (const auto it = m_loadedEffects.find(path); it != m_loadedEffects.end()) {
        m_loadedEffects.erase(it);
    }
}

void HeadlessAudio::setEffectsVolume(float volume)
{
    // Clamped before it is logged, so a request for 1.5 appears in the log as 1.
    m_effectsVolume = clampVolume(volume);
    m_calls.push_back({Op::SetEffectsVolume, {}, m_effectsVolume});
}

void HeadlessAudio::preloadMusic(std::string_view path)
{
    m_calls.push_back({Op::PreloadMusic, std::string(path)});
    // While music plays the request is logged but the open track stays.
    if (!m_musicPlaying) {
        m_musicPath.assign(path);
    }
}

void HeadlessAudio::playMusic(std::string_view path, bool loop)
{
    Call call{Op::PlayMusic, std::string(path)};
    call.flag = loop;
    m_calls.push_back(std::move(call));
    m_musicPath.assign(path);
    // An empty path replaces the track and leaves nothing playing.
    m_musicPlaying = !path.empty();
    m_musicLooping = loop;
}

void HeadlessAudio::stopMusic(bool releaseData)
{
    Call call{Op::StopMusic};
    call.flag = releaseData;
    m_calls.push_back(std::move(call));
    m_musicPlaying = false;
    // Without the release flag the stopped track stays open, so getMusicPath still names it.
    if (releaseData) {
        m_musicPath.clear();
    }
}

void HeadlessAudio::setMusicVolume(float volume)
{
    m_musicVolume = clampVolume(volume);
    m_calls.push_back({Op::SetMusicVolume, {}, m_musicVolume});
}

std::vector<std::string> HeadlessAudio::pathsOf(Op op) const
{
    std::vector<std::string> out;
    for (const Call& call : m_calls) {
        if (call.op == op) {
            out.push_back(call.path);
        }
    }
    return out;
}

std::size_t HeadlessAudio::countOf(Op op, std::string_view path) const
{
    std::size_t n = 0;
    for (const Call& call : m_calls) {
        n += call.op == op && call.path == path ? 1 : 0;
    }
    return n;
}

bool HeadlessAudio::isEffectLoaded(std::string_view path) const
{
    return m_loadedEffects.find(path) != m_loadedEffects.end();
}

}  // namespace eng::headless
