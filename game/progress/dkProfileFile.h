#pragma once

#include <string>
#include <string_view>

struct sProfileRecord;

/// The first line of every profile file.
inline constexpr std::string_view kProfileMagic = "playerdata";

/// The plaintext of the profile file: 21 lines, each ended by a line feed.
/// Integers "%i", floats "%0.3f", lists "%i," per element, maps "%i:%i," per
/// pair in ascending key order.
std::string dkProfileText(const sProfileRecord& profile);

/// Reads the lines of a profile file over `profile`, which holds the defaults
/// of its slot: missing integer lines read as 0, missing list and map lines
/// keep the defaults. False, with `profile` untouched, when the text is not a
/// profile (empty, a first line other than "playerdata", or a map line that
/// is not made of pairs). Nothing is checked against the game data here.
bool dkParseProfileText(std::string_view text, sProfileRecord& profile);

/// dkParseProfileText followed by dkNormaliseProfile: the one way a profile
/// from a file or from the cloud becomes one the game can use.
bool dkReadProfileText(std::string_view text, sProfileRecord& profile);
