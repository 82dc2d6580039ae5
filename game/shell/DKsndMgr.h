#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/shell/dkSndEffect.h"

/// The game's sounds: a fixed table of effects played by index, one background
/// track at a time, the unit voices and bullet fire sounds of the data tables,
/// and a short list of temporary sounds one window loads and releases. Every
/// effect, voice and fire sound is preloaded when the manager is created, so a
/// battle never decodes a file on first play. Without an audio engine every
/// call is silent. Lives for the whole run; main thread only.
class DKsndMgr {
public:
    static constexpr int kEffectCount = kSndEffectCount;
    static constexpr int kTrackCount = 6;

    /// The singleton, created and initialised on the first call.
    static DKsndMgr& ref();
    /// Drops the singleton so the next ref() starts afresh. For tests.
    static void resetForTests();

    DKsndMgr(const DKsndMgr&) = delete;
    DKsndMgr& operator=(const DKsndMgr&) = delete;
    virtual ~DKsndMgr();

    /// Fills and preloads the effect table, then the voices and fire sounds.
    bool init();
    /// Plays fixed effect `index` once; an index outside the table is silent.
    void playEffect(int index);
    /// Plays the sound file `path` once; an empty path is silent.
    void playSnd(std::string_view path);
    /// Plays the voice `name` followed by a random number i with a <= i < b,
    /// so ("p1_1", 1, 3) plays "p1_11" or "p1_12". Silent for an empty name or
    /// an empty range.
    void playVoice(std::string_view name, int a, int b);
    /// Switches the music to `track` (0 title, 1 to 5 the areas; anything else
    /// plays the title) at the profile's music volume, looping. Asking for the
    /// track already asked for does nothing.
    void playBGM(int track);
    /// Adds the sound `name` to the temporary sounds, preloaded; its index.
    int preloadTemp(std::string_view name);
    /// Plays temporary sound `index` once; an index outside the list is silent.
    void playTemp(int index);
    /// Unloads every temporary sound, in list order, and empties the list.
    void unloadAllTemp();
    /// Preloads each distinct voice of the units.
    void loadZomvoiceSet();
    /// Preloads each distinct fire sound of the bullets.
    void initGameSnd();

    /// The track playing, -1 before the first.
    int getCurrentTrack() const { return m_currentTrack; }
    /// The sound path of a fixed effect, "" outside the table.
    const char* getEffectPath(int index) const;

private:
    DKsndMgr();

    char m_effects[kEffectCount][64] = {};
    int m_currentTrack = -1;
    std::vector<std::string> m_tempSounds;
};
