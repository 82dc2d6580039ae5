#pragma once

struct sProfileRecord;

/// Makes a profile read from outside (the device's file, a cloud backup) one
/// that every screen and the battle can use, whatever the file held: the name
/// fits its field; volumes lie in 0..1; currencies in 0..INT_MAX; the tip index
/// in -1..14; owned items have a definition and a count of at least 1; slots
/// number 5 to 8 and each holds nothing or an owned item that fits it (slot 1
/// always a hero when one is owned), others are reset to their default (or the
/// first owned item that fits); the extra equipment is an owned extra item or
/// the default 7001; tower levels are four values 0..5; clear data only names
/// campaign stages, with digits 0..3; upgrades only the 20 real ones, owned or
/// not; met zombies and cartoons only known ids. Nothing else changes, so a
/// profile the game wrote comes through as it was. When the game data has no
/// item or unit table at all, ids are kept rather than wiping the profile.
void dkNormaliseProfile(sProfileRecord& profile);
