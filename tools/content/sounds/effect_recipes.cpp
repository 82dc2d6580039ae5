/*
 * Makes the samples of a sound effect from nothing but its name. A voice line is handed to its own
 * synthesiser; any other name is hashed into a noise seed and a pitch factor, and a recipe found
 * by exact name, then by prefix, then by default mixes its notes into an empty clip. Both paths
 * then go through the same levelling, trimming and fading, in that order, because the trim
 * compares against a fixed level. The recipes keep no state and the tables are constant, so a
 * recipe-made sound does not depend on what was made before it.
 */
#include "tools/content/sounds/effect_recipes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/content/sounds/loudness.h"
#include "tools/content/sounds/sound_synth.h"
#include "tools/content/sounds/voice_lines.h"

namespace content {

namespace {

// Feeds both the noise and the variation, so any change here alters every sound made by a recipe.
// The cast to an unsigned byte gives the same hash whether char is signed or not, and the
// multiplication wraps at 32 bits as FNV needs.
std::uint32_t seedOf(const std::string& name)
{
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : name) {
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return h;
}

// Each recipe adds its notes into `out`; `v` varies pitch between related
// names (the fifth voice of a set sounds a little different from the first).
using Recipe = std::function<void(Samples& out, NoiseSource& noise, float v)>;

// The tone drops an octave, 1800 to 900 Hz at v = 1, under a shorter burst of noise that v leaves
// alone.
void click(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Sine, 1800 * v, 900 * v, 0, 0.05f, 0.001f, 0.012f, 0.8f}, n);
    addNote(o, {Wave::Noise, 1, 1, 0, 0.02f, 0.0005f, 0.004f, 0.3f}, n);
}

// Rises from 300 to 900 Hz where the click falls, which tells the two apart.
void pop(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Sine, 300 * v, 900 * v, 0, 0.14f, 0.002f, 0.06f, 0.8f}, n);
}

// Two low buzzes, the second deeper. The first ends at 0.12 s and the next starts at 0.15 s, so a
// short gap separates them.
void error(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Square, 180 * v, 170 * v, 0, 0.12f, 0.003f, 0.2f, 0.4f, 0, 0, 1500}, n);
    addNote(o, {Wave::Square, 140 * v, 130 * v, 0.15f, 0.16f, 0.003f, 0.2f, 0.4f, 0, 0, 1500}, n);
}

// The second tone is 1.5 times the first, a fifth up; v scales both, so the interval holds for
// every name.
void beep(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Square, 880 * v, 880 * v, 0, 0.1f, 0.002f, 0.3f, 0.35f, 0, 0, 3000}, n);
    addNote(o, {Wave::Square, 1320 * v, 1320 * v, 0.12f, 0.12f, 0.002f, 0.3f, 0.35f, 0, 0, 3000},
            n);
}

// The second sweep starts at 0.4 s, just where the first ends, and at the pitch it reached, so the
// two join into one rise and fall.
void siren(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Saw, 500 * v, 900 * v, 0, 0.4f, 0.002f, 0, 0.3f, 0, 0, 2200}, n);
    addNote(o, {Wave::Saw, 900 * v, 500 * v, 0.4f, 0.4f, 0.0f, 0, 0.3f, 0, 0, 2200}, n);
}

// The second note enters at 0.07 s, before the first ends at 0.1 s; notes are added together, so
// they overlap.
void coins(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Triangle, 1319 * v, 1319 * v, 0, 0.1f, 0.001f, 0.08f, 0.6f}, n);
    addNote(o, {Wave::Triangle, 1976 * v, 1976 * v, 0.07f, 0.3f, 0.001f, 0.12f, 0.6f}, n);
}

// Here v also sets the pace: strikes fall at 0, 0.16 and 0.32 s for v = 1. Even at v = 0.85 they
// are 0.136 s apart, longer than the 0.08 s each one lasts.
void hammer(Samples& o, NoiseSource& n, float v)
{
    for (int i = 0; i < 3; ++i) {
        const float t = 0.16f * v * static_cast<float>(i);
        addNote(o, {Wave::Noise, 1, 1, t, 0.08f, 0.001f, 0.02f, 0.7f, 0, 0, 2500 * v}, n);
        addNote(o, {Wave::Sine, 220 * v, 120 * v, t, 0.08f, 0.001f, 0.03f, 0.6f}, n);
    }
}

// A rising major chord, one note every 0.09 s. The last starts at 0.27 s and is held for 0.5 s, so
// the whole ends at 0.77 s.
void fanfare(Samples& o, NoiseSource& n, float v)
{
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float hz = midiHz(notes[i]) * v;
        addNote(o,
                {Wave::Square, hz, hz, 0.09f * static_cast<float>(i), i == 3 ? 0.5f : 0.1f, 0.003f,
                 i == 3 ? 0.25f : 0.08f, 0.3f, 5, i == 3 ? 0.01f : 0, 3500},
                n);
    }
}

// A falling minor chord whose last note also sags by 3 percent. That note runs from 0.6 to 0.95 s,
// which leaves little room below the one second an effect may last.
void sadJingle(Samples& o, NoiseSource& n, float v)
{
    const int notes[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i) {
        const float hz = midiHz(notes[i]) * v;
        addNote(o,
                {Wave::Triangle, hz, hz * (i == 3 ? 0.97f : 1.0f), 0.2f * static_cast<float>(i),
                 i == 3 ? 0.35f : 0.2f, 0.01f, 0.25f, 0.5f, 6, 0.01f},
                n);
    }
}

void thud(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Sine, 160 * v, 60 * v, 0, 0.2f, 0.001f, 0.07f, 0.9f}, n);
    addNote(o, {Wave::Noise, 1, 1, 0, 0.08f, 0.001f, 0.02f, 0.5f, 0, 0, 1800}, n);
}

// v stretches the fade of the noise and leaves the low tone at 90 to 35 Hz, so related booms
// differ in length rather than pitch.
void boom(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Noise, 1, 1, 0, 0.8f, 0.002f, 0.22f * v, 1.0f, 0, 0, 700}, n);
    addNote(o, {Wave::Sine, 90, 35, 0, 0.6f, 0.002f, 0.2f, 0.8f}, n);
}

void shot(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Noise, 1, 1, 0, 0.14f, 0.0005f, 0.03f * v, 1.0f, 0, 0, 4500}, n);
    addNote(o, {Wave::Sine, 300, 90, 0, 0.09f, 0.0005f, 0.03f, 0.5f}, n);
}

// Longer and duller than the plain shot: 0.35 s against 0.14 s, with the noise cut off at 3000
// instead of 4500.
void rifle(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Noise, 1, 1, 0, 0.35f, 0.0005f, 0.08f * v, 1.0f, 0, 0, 3000}, n);
    addNote(o, {Wave::Sine, 500 * v, 60, 0, 0.25f, 0.0005f, 0.06f, 0.6f}, n);
}

// Noise has no pitch to scale, so v moves its cutoff instead. The slow 0.12 s attack makes it
// swell rather than strike.
void whoosh(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Noise, 1, 1, 0, 0.3f, 0.12f, 0.15f, 0.6f, 0, 0, 900 * v}, n);
}

void splat(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Noise, 1, 1, 0, 0.18f, 0.002f, 0.05f, 0.8f, 0, 0, 1200 * v}, n);
    addNote(o, {Wave::Sine, 250 * v, 80, 0, 0.12f, 0.002f, 0.04f, 0.5f}, n);
}

void zap(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Saw, 1400 * v, 200 * v, 0, 0.25f, 0.002f, 0.1f, 0.5f, 40, 0.1f, 4000}, n);
}

// Five notes a minor third apart, MIDI 76 to 88, an octave in all. They start 0.05 s apart and
// last 0.3 s, so all five sound together between 0.2 and 0.3 s.
void shimmer(Samples& o, NoiseSource& n, float v)
{
    for (int i = 0; i < 5; ++i) {
        const float hz = midiHz(76 + 3 * i) * v;
        addNote(o, {Wave::Sine, hz, hz, 0.05f * static_cast<float>(i), 0.3f, 0.005f, 0.12f, 0.4f},
                n);
    }
}

void growl(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Saw, 95 * v, 75 * v, 0, 0.55f, 0.05f, 0.35f, 0.7f, 7, 0.06f, 700}, n);
    addNote(o, {Wave::Noise, 1, 1, 0, 0.5f, 0.05f, 0.3f, 0.25f, 0, 0, 500}, n);
}

// Two saws about a fifth apart, 70 and 105 Hz at the start, sliding down together over noise.
void bossRoar(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Saw, 70 * v, 45 * v, 0, 0.9f, 0.08f, 0.5f, 0.8f, 5, 0.08f, 500}, n);
    addNote(o, {Wave::Saw, 105 * v, 68 * v, 0, 0.9f, 0.08f, 0.5f, 0.4f, 6, 0.07f, 600}, n);
    addNote(o, {Wave::Noise, 1, 1, 0, 0.9f, 0.1f, 0.4f, 0.3f, 0, 0, 400}, n);
}

// The splat is mixed in from time 0, so it sounds under the start of the falling voice, not after
// it.
void dying(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Saw, 140 * v, 55 * v, 0, 0.6f, 0.02f, 0.3f, 0.7f, 4, 0.05f, 600}, n);
    splat(o, n, v);
}

void shout(Samples& o, NoiseSource& n, float v)
{
    // A short "hup!" of a soldier: a voiced vowel with a falling pitch.
    addNote(o, {Wave::Saw, 190 * v, 150 * v, 0, 0.22f, 0.01f, 0.12f, 0.6f, 5, 0.02f, 1200}, n);
    // The same glide an octave higher and at a third of the level, which brightens the voice.
    addNote(o, {Wave::Saw, 380 * v, 300 * v, 0, 0.22f, 0.01f, 0.12f, 0.2f, 5, 0.02f, 2400}, n);
}

// Two snaps 0.1 s apart over a growl that starts with the first. The growl gets v raised by 1.3,
// so it begins near 124 Hz instead of 95 at v = 1.
void bite(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Noise, 1, 1, 0, 0.06f, 0.001f, 0.015f, 0.9f, 0, 0, 3500}, n);
    addNote(o, {Wave::Noise, 1, 1, 0.1f, 0.06f, 0.001f, 0.015f, 0.9f, 0, 0, 3500}, n);
    growl(o, n, v * 1.3f);
}

void slide(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Noise, 1, 1, 0, 0.35f, 0.05f, 0.2f, 0.5f, 0, 0, 2500 * v}, n);
    addNote(o, {Wave::Sine, 400 * v, 700 * v, 0, 0.3f, 0.05f, 0.2f, 0.3f}, n);
}

void tick(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Square, 2400 * v, 2400 * v, 0, 0.03f, 0.0005f, 0.01f, 0.6f}, n);
}

// Climbs two octaves, from 220 to 880 Hz at v = 1, in a single note.
void powerUp(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Square, 220 * v, 880 * v, 0, 0.35f, 0.005f, 0.4f, 0.35f, 12, 0.02f, 3000}, n);
}

void blip(Samples& o, NoiseSource& n, float v)
{
    addNote(o, {Wave::Sine, 660 * v, 660 * v, 0, 0.1f, 0.003f, 0.05f, 0.6f}, n);
}

// Exact names first; names not listed fall back on their prefix.
const std::map<std::string, Recipe>& exactRecipes()
{
    // Keys match whole names only, even those ending in an underscore: "click_" does not cover
    // "click_pow", which has its own entry.
    static const std::map<std::string, Recipe> recipes = {
        {"click_", click},
        {"click_pow", pop},
        {"error_", error},
        {"beep1", beep},
        {"siren1", siren},
        {"menu_pop1", pop},
        {"menu_pop2", pop},
        {"pay", coins},
        {"sell", coins},
        {"building", hammer},
        {"build_comp", fanfare},
        {"bar_hit1", thud},
        {"bar_hit1a", thud},
        {"gun_hit1", splat},
        {"boom1", boom},
        {"boom2", boom},
        {"boom", boom},
        {"pow_mortar", whoosh},
        {"pow_on", powerUp},
        {"tower_mount", hammer},
        {"gameover", sadJingle},
        {"stageclear", fanfare},
        {"wave_start", siren},
        {"hit1", thud},
        {"zom_bite_", bite},
        {"mine_drop1", thud},
        {"niceshot", shimmer},
        {"shop_slide", slide},
        {"tick", tick},
        {"fire_gun1", shot},
        {"fire_mg", shot},
        {"fire_hero", shot},
        {"fire_snipe", rifle},
        {"fire_rocket", whoosh},
        {"fire_molo", whoosh},
        {"fire_napalm", whoosh},
        {"fire_bomb", whoosh},
        {"fire_mine", thud},
        {"fire_zap", zap},
        {"zap_hit", zap},
        {"fire_sat", zap},
        {"sat_end", shimmer},
        {"fire_heal", shimmer},
        {"fire_scream", growl},
        {"fire_bite", bite},
        {"fire_smash", thud},
        {"fire_blast", boom},
        {"fire_spit", splat},
        {"fire_release", splat},
        {"splat1", splat},
        {"fire1", whoosh},
        {"fire2", whoosh},
        {"item_drop", whoosh},
        {"item_bomb", powerUp},
        {"item_sat", zap},
        {"item_snipe", rifle},
        {"item_rocket", whoosh},
        {"zom_show_boss", bossRoar},
        {"zom_dead_boss", bossRoar},
    };
    return recipes;
}

// Returns a reference, so each recipe it can give out lives in a static table or object and stays
// valid after the call.
const Recipe& recipeFor(const std::string& name)
{
    const auto& exact = exactRecipes();
    if (const auto it = exact.find(name); it != exact.end()) {
        return it->second;
    }
    // The first match wins, so a longer prefix must stand before a shorter one that it begins
    // with: "zom_dead2" gets the dying sound only because "zom_dead" precedes "zom_".
    static const std::pair<const char*, Recipe> prefixes[] = {
        {"n_zom_boss", Recipe(bossRoar)}, {"zom_dead", Recipe(dying)}, {"zom_", Recipe(growl)},
        {"pc_dead", Recipe(dying)},       {"pc_", Recipe(shout)},      {"p1_", Recipe(shout)},
        {"p2_", Recipe(shout)},           {"p3_", Recipe(shout)},      {"fire_", Recipe(shot)},
        {"item_", Recipe(powerUp)},       {"boom", Recipe(boom)},
    };
    for (const auto& [prefix, recipe] : prefixes) {
        // True only when the prefix stands at the very start of the name.
        if (name.rfind(prefix, 0) == 0) {
            return recipe;
        }
    }
    static const Recipe fallback(blip);
    return fallback;
}

}  // namespace

Samples synthesiseEffect(const std::string& name)
{
    Samples samples;
    if (isVoiceLine(name)) {
        samples = voiceLine(name);
    } else {
        // The same name always seeds the same noise, so a rebuilt effect starts from identical
        // random values.
        NoiseSource noise(seedOf(name));
        // Pitch and timing vary a little by name, so the sounds of a set are
        // told apart and no two names share the same bytes.
        const float variation =
            0.85f + 0.3f * static_cast<float>(seedOf(name) % 100'000) / 100'000.0f;
        // The factor lies between 0.85 and about 1.15: a hash whose remainder is 50,000 gives 0.85
        // + 0.3 x 0.5 = 1.0.
        recipeFor(name)(samples, noise, variation);
    }
    // Must precede the trim below: 0.01 is a fraction of full scale, so it means the same for each
    // effect only once their levels match.
    normaliseLoudness(samples, kEffectLoudness, kEffectPeak);
    // An effect is heard the moment it is played: what stays under -40 dBFS
    // before the sound proper is only a slow attack or a filter's ramp.
    const auto onset = std::find_if(samples.begin(), samples.end(),
                                    [](float s) { return std::abs(s) >= 0.01f; });
    // If no sample reaches the threshold, onset is the end and the clip becomes empty.
    samples.erase(samples.begin(), onset);
    // Comes after the trim, so it works on the samples that are really kept.
    fadeOutEnd(samples);
    return samples;
}

}  // namespace content
