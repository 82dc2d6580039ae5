#include "tools/content/content_modules.h"

#include <string>

#include "tools/content/pack_writer.h"
#include "tools/content/sounds/effect_recipes.h"
#include "tools/content/sounds/music_tracks.h"
#include "tools/content/sounds/sound_names.h"

namespace content {

namespace {

// Low mono bit rates keep the pack small and encoding quick; the synthesised
// sounds have little above 5 kHz anyway.
constexpr int kEffectKbps = 32;
constexpr int kMusicKbps = 40;

void writeSound(PackWriter& pack, const std::string& path, const Samples& samples, int kbps)
{
    const std::vector<std::uint8_t> mp3 = encodeMp3(samples, kbps);
    if (mp3.empty()) {
        pack.fail("cannot encode " + path);
        return;
    }
    pack.writeFile(path, mp3);
}

}  // namespace

void generateSounds(PackWriter& pack)
{
    for (const std::string& name : fixedEffectNames()) {
        writeSound(pack, "snd_ios/" + name + ".mp3", synthesiseEffect(name), kEffectKbps);
    }
    for (const std::string& name : namedEffectNames()) {
        writeSound(pack, "snd_ios/" + name + ".mp3", synthesiseEffect(name), kEffectKbps);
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
