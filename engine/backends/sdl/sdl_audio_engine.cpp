/*
 * Plays effects and music through SDL_mixer. Effects go through effectFor, which loads a chunk
 * once and keeps it in m_effects until it is unloaded. Music has a single slot, m_music with
 * m_musicPath, which preloadMusic fills, playMusic starts and releaseMusic empties. m_open tells
 * whether the mixer is available; without it nothing is loaded and the volumes and a playing flag
 * are just remembered.
 */
#include "engine/backends/sdl/sdl_audio_engine.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/files/file_utils.h"

namespace eng::sdl2 {

namespace {

// Without a FileUtils instance the path goes to the mixer as it stands.
std::string resolve(std::string_view path)
{
    if (const FileUtils* files = FileUtils::get()) {
        return files->fullPathForFilename(path);
    }
    return std::string(path);
}

// Maps 0..1 to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(AudioEngine::clampVolume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioEngine::SdlAudioEngine()
{
    m_audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_audioSubsystem) {
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    m_open = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (m_open) {
        Mix_AllocateChannels(kChannels);
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
    }
}

SdlAudioEngine::~SdlAudioEngine()
{
    // Sound stops first, then chunks and music are freed while the mixer is still open, and the
    // mixer and SDL's audio close last.
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    releaseMusic();
    for (auto& [path, chunk] : m_effects) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    m_effects.clear();
    if (m_open) {
        Mix_CloseAudio();
    }
    if (m_audioSubsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudioEngine::effectFor(std::string_view path)
{
    const std::string key(path);
    if (const auto it = m_effects.find(key); it != m_effects.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (m_open && !path.empty()) {
        chunk = Mix_LoadWAV(resolve(path).c_str());
    }
    // A failed load is stored as null, so the file is not read again at each play. unloadEffect
    // drops the entry, and the next request tries afresh.
    m_effects.emplace(key, chunk);
    return chunk;
}

void SdlAudioEngine::preloadEffect(std::string_view path) { effectFor(path); }

int SdlAudioEngine::playEffect(std::string_view path, const EffectParams& params)
{
    Mix_Chunk* chunk = effectFor(path);
    if (!chunk) {
        return -1;
    }
    // This argument counts repeats, so 0 plays once and -1 loops without end.
    const int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel < 0) {
        return -1;  // every channel busy
    }
    // The channel is known just after the play call picks it, and it keeps the volume of its
    // previous sound, so volume and panning are set per play. Effects volume 0.5 with gain 0.5
    // gives 0.25, or 32 of 128.
    Mix_Volume(channel, mixerVolume(m_effectsVolume * clampVolume(params.gain)));
    const float pan = std::isfinite(params.pan) ? std::clamp(params.pan, -1.0f, 1.0f) : 0.0f;
    // Panning lowers the far side and leaves the near one full: pan 0.5 gives left 128 and right
    // 255, pan 0 gives 255 on both.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    return channel;
}

void SdlAudioEngine::unloadEffect(std::string_view path)
{
    const auto it = m_effects.find(std::string(path));
    if (it == m_effects.end()) {
        return;
    }
    if (Mix_Chunk* chunk = it->second) {
        // Channels that hold this chunk are halted before its memory goes away.
        for (int channel = 0; channel < kChannels; ++channel) {
            if (Mix_GetChunk(channel) == chunk) {
                Mix_HaltChannel(channel);
            }
        }
        Mix_FreeChunk(chunk);
    }
    m_effects.erase(it);
}

void SdlAudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = clampVolume(volume);
    if (m_open) {
        Mix_Volume(-1, mixerVolume(m_effectsVolume));
    }
}

void SdlAudioEngine::preloadMusic(std::string_view path)
{
    // The track is already open, or there is no device and the remembered path is all there is to
    // keep.
    if (path == m_musicPath && (m_music || !m_open)) {
        return;
    }
    if (isMusicPlaying()) {
        return;  // a preload never cuts what plays
    }
    releaseMusic();
    m_musicPath = std::string(path);
    if (m_open && !path.empty()) {
        m_music = Mix_LoadMUS(resolve(path).c_str());
    }
}

void SdlAudioEngine::playMusic(std::string_view path, bool loop)
{
    // Another track, or one whose earlier load failed, is opened anew. The stop must come first,
    // because preloadMusic returns early while music plays.
    if (path != m_musicPath || (!m_music && m_open)) {
        stopMusic(true);
        preloadMusic(path);
    }
    // Set after stopMusic, which clears it.
    m_silentMusicPlaying = !path.empty();
    if (m_music) {
        // Unlike for effects, this argument counts plays: 1 is once, -1 is endless.
        Mix_PlayMusic(m_music, loop ? -1 : 1);
    }
}

void SdlAudioEngine::stopMusic(bool releaseData)
{
    if (m_open) {
        Mix_HaltMusic();
    }
    m_silentMusicPlaying = false;
    if (releaseData) {
        releaseMusic();
    }
}

bool SdlAudioEngine::isMusicPlaying() const
{
    if (m_open) {
        return m_music && Mix_PlayingMusic() != 0;
    }
    return m_silentMusicPlaying;
}

void SdlAudioEngine::setMusicVolume(float volume)
{
    m_musicVolume = clampVolume(volume);
    if (m_open) {
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
    }
}

void SdlAudioEngine::releaseMusic()
{
    if (m_music) {
        if (m_open) {
            Mix_HaltMusic();
        }
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_musicPath.clear();
}

}  // namespace eng::sdl2
