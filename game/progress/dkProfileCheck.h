#pragma once

struct sProfileRecord;

/// Makes a profile read from outside (the device's file, a cloud backup) one
/// that every screen and the battle can use, whatever the file held:
/// - the name fits its field; volumes lie in 0..1; currencies in 0..INT_MAX;
///   the tip index in -1..14 (above 14 starts again at 0);
/// - owned items have a definition and a count of at least 1;
/// - there are 5 to 8 slots, each holding nothing or an owned item that fits
///   it, at most once; slot 1 always holds a hero when one is owned, and a unit
///   slot may keep a supply the player has used up. A slot that breaks this
///   gets its default item, or when that is not owned the first owned item of
///   the slot's kind (slots 0 to 3), or nothing;
/// - the extra equipment is an owned extra item, else the default 7001;
/// - tower levels are four values 0..5; clear data names only campaign stages,
///   with digits 0..3; upgrades are the 20 real ones, each owned or not; met
///   zombies and cartoons hold only known ids.
/// Nothing else changes, so a profile the game wrote comes through as it was.
/// When the game data has no item or unit table at all, ids are kept rather
/// than wiping the profile.
void dkNormaliseProfile(sProfileRecord& profile);
