#pragma once

struct sProfileRecord;

/// The most of one item a profile holds.
inline constexpr int kMaxItemCount = 9999;

/// Makes a profile read from outside (the device's file, a cloud backup) one
/// that every screen and the battle can use, whatever the file held:
/// - the name fits its field; volumes lie in 0..1; currencies in 0..INT_MAX;
///   the tip index in -1..14 (above 14 starts again at 0);
/// - owned items have an item id (1000..8999) with a definition and a count
///   of 1..kMaxItemCount;
/// - there are 5 to 8 slots, each holding nothing or an owned item that fits
///   it, at most once; slot 0 holds a base camp, slot 1 a hero (always, when
///   one is owned), slot 2 a sniper weapon, and a unit slot may keep a supply
///   the player has used up. A slot that breaks this
///   gets its default item, or when that is not owned the first owned item of
///   the slot's kind (slots 0 to 3), or nothing;
/// - the extra equipment is an owned extra item, else the default 7001;
/// - tower levels are four values 0..5; clear data names only campaign stages,
///   with digits 0..3; upgrades are the 20 real ones, each owned or not; met
///   zombies and cartoons hold only known ids, each once; medals (which
///   nothing defines) are kept once each, at most 100. So every list is no
///   longer than the game data allows, and a bloated file shrinks on its
///   next save.
/// Nothing else changes, so a profile the game wrote comes through as it was.
/// When the game data has no item or unit table at all, ids are kept rather
/// than wiping the profile.
void dkNormaliseProfile(sProfileRecord& profile);
