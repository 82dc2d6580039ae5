/*
 * Plays the game's sound effects, random voice lines and looping music through the engine's audio
 * object. The first `ref()` builds the single manager, which resolves its fixed effect names to
 * paths and preloads them along with the zombie voices and in-game sounds. Later calls play by
 * index, path or name. Both file-local helpers drop empty paths and do nothing when there is no
 * audio engine, so callers need not check.
 */
#include "game/shell/DKsndMgr.h"

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/platform/random48.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/data/dkTextField.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/dkResPath.h"

namespace {

std::unique_ptr<DKsndMgr> s_instance;


// The position here is the index `playEffect` takes, so inserting or reordering entries changes
// what existing callers hear: 0 is `click_`, 5 is `menu_pop1`.
constexpr const char* kEffectNames[DKsndMgr::kEffectCount] = {
    "click_",     "click_pow", "error_",   "beep1",     "siren1",     "menu_pop1", "menu_pop2",
    "pay",        "sell",      "building", "build_comp", "bar_hit1",  "bar_hit1a", "gun_hit1",
    "boom1",      "boom2",     "pow_mortar", "pow_on",  "tower_mount", "gameover", "stageclear",
    "wave_start", "hit1",      "zom_bite_", "mine_drop1", "p1_11",    "p1_12",     "p2_10",
    "p2_11",      "p3_10",     "p3_11",    "niceshot",
};

constexpr const char* kTracks[DKsndMgr::kTrackCount] = {
    "title.mp3", "wellmart.mp3", "orangestreet.mp3", "cemetery.mp3", "amusementpark.mp3",
    "hospital.mp3",
};

void preload(std::string_view path)
{
    eng::AudioEngine* audio = eng::AudioEngine::get();
    if (audio && !path.empty()) {
        audio->preloadEffect(path);
    }
}

void playOnce(std::string_view path)
{
    eng::AudioEngine* audio = eng::AudioEngine::get();
    if (audio && !path.empty()) {
        audio->playEffect(path, eng::EffectParams{});
    }
}

}  // namespace

DKsndMgr& DKsndMgr::ref()
{
    if (!s_instance) {
        // The pointer is set before `init()` runs, so a `ref()` call made during loading gets this
        // instance instead of building another.
        s_instance.reset(new DKsndMgr());
        s_instance->init();
    }
    return *s_instance;
}

void DKsndMgr::resetForTests()
{
    s_instance.reset();
}

DKsndMgr::DKsndMgr() = default;
DKsndMgr::~DKsndMgr() = default;

bool DKsndMgr::init()
{
    DKgamedata& data = DKgamedata::ref();
    for (int i = 0; i < kEffectCount; ++i) {
        dkCopyField(m_effects[i], data.toSndPath(kEffectNames[i]));
        preload(m_effects[i]);
    }
    loadZomvoiceSet();
    initGameSnd();
    return true;
}

void DKsndMgr::playEffect(int index)
{
    playOnce(getEffectPath(index));
}

void DKsndMgr::playSnd(std::string_view path)
{
    playOnce(path);
}

void DKsndMgr::playVoice(std::string_view name, int a, int b)
{
    if (name.empty() || b <= a) {
        return;
    }
    // `b` is exclusive, and the subtraction is widened so that distant bounds cannot overflow an
    // int. With a = 1 and b = 4 the span is 3; a random 7 leaves remainder 1, so the pick is 2 and
    // "name" becomes "name2".
    const long long span = static_cast<long long>(b) - a;
    const long long pick = a + eng::Random48::next() % span;
    const std::string voice = dkFormat("%.*s%lld", static_cast<int>(name.size()), name.data(), pick);
    playOnce(std::string(DKgamedata::ref().toSndPath(voice)));
}

void DKsndMgr::playBGM(int track)
{
    // Asking for the current track again leaves it playing instead of restarting it.
    if (track == m_currentTrack) {
        return;
    }
    if (track < 0 || track >= kTrackCount) {
        track = 0;
    }
    m_currentTrack = track;
    eng::AudioEngine* audio = eng::AudioEngine::get();
    if (!audio) {
        return;
    }
    const std::string path = dkResPath(kMusicFolder, kTracks[track]);
    audio->stopMusic(true);
    audio->preloadMusic(path);
    audio->setMusicVolume(DKplayerdata::ref().volBgm);
    audio->playMusic(path, true);
}

int DKsndMgr::preloadTemp(std::string_view name)
{
    m_tempSounds.emplace_back(DKgamedata::ref().toSndPath(name));
    preload(m_tempSounds.back());
    // The returned index stays valid until `unloadAllTemp` empties the list, after which numbering
    // restarts at 0.
    return static_cast<int>(m_tempSounds.size()) - 1;
}

void DKsndMgr::playTemp(int index)
{
    if (index >= 0 && index < static_cast<int>(m_tempSounds.size())) {
        playOnce(m_tempSounds[static_cast<std::size_t>(index)]);
    }
}

void DKsndMgr::unloadAllTemp()
{
    if (eng::AudioEngine* audio = eng::AudioEngine::get()) {
        for (const std::string& path : m_tempSounds) {
            audio->unloadEffect(path);
        }
    }
    m_tempSounds.clear();
}

void DKsndMgr::loadZomvoiceSet()
{
    DKgamedata& data = DKgamedata::ref();
    std::vector<const char*> voices;
    data.getZombieshowupSndstr(voices);
    for (const char* voice : voices) {
        if (voice && *voice) {
            preload(std::string(data.toSndPath(voice)));
        }
    }
}

void DKsndMgr::initGameSnd()
{
    std::vector<const char*> sounds;
    DKgamedata::ref().getInGameSndstr(sounds);
    for (const char* sound : sounds) {
        if (sound) {
            // These entries are used as paths unchanged, unlike the voices, which go through
            // `toSndPath`.
            preload(sound);
        }
    }
}

const char* DKsndMgr::getEffectPath(int index) const
{
    // An index out of range gives an empty path, which `playOnce` ignores.
    return index >= 0 && index < kEffectCount ? m_effects[index] : "";
}
