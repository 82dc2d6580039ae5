#include "tools/content/content_modules.h"

#include <string>

#include "tools/content/pack_writer.h"
#include "tools/content/sounds/effect_recipes.h"
#include "tools/content/sounds/music_tracks.h"
#include "tools/content/sounds/sound_names.h"
#include "tools/content/sounds/voice_lines.h"

namespace content {

namespace {

// Mono at 56 kbit/s: the lowest rate at 22 kHz whose frames are large
// enough to carry the Info tag that makes playback gapless, and plenty for
// synthesised sounds with little above 5 kHz.
constexpr int kEffectKbps = 56;
constexpr int kMusicKbps = 56;

void writeSound(PackWriter& pack, const std::string& path, const Samples& samples, int kbps)
{
    const std::vector<std::uint8_t> mp3 = encodeMp3(samples, kbps);
    if (mp3.empty()) {
        pack.fail("cannot encode " + path);
        return;
    }
    pack.writeFile(path, mp3);
}

void writeEffect(PackWriter& pack, const std::string& name)
{
    // A voice that cannot be spoken (the synthesiser or its data missing)
    // must not slip into the pack as silence.
    if (isVoiceLine(name) && voiceLine(name).empty()) {
        pack.fail("cannot speak the voice line " + name);
        return;
    }
    writeSound(pack, "snd_ios/" + name + ".mp3", synthesiseEffect(name), kEffectKbps);
}

}  // namespace

void generateSounds(PackWriter& pack)
{
    for (const std::string& name : fixedEffectNames()) {
        writeEffect(pack, name);
    }
    for (const std::string& name : namedEffectNames()) {
        writeEffect(pack, name);
    }
    // The mine trigger plays from "snd", and route openings and boss deaths
    // pass the bare name "boom" to the player, which resolves at the root.
    writeSound(pack, "snd/tick.mp3", synthesiseEffect("tick"), kEffectKbps);
    writeSound(pack, "boom", synthesiseEffect("boom"), kEffectKbps);
    const std::vector<std::string>& tracks = musicTrackNames();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        writeSound(pack, "bgm/" + tracks[i] + ".mp3", composeTrack(static_cast<int>(i)),
                   kMusicKbps);
    }
}

}  // namespace content
