#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// "dat/<name>": where every data table of the game lives.
std::string dkDatPath(std::string_view fileName);

/// Sets `out` to the part of `path` between its last '/' and its last '.',
/// followed by `suffix` ("dat/unit.zip" with ".txt" gives "unit.txt").
/// Leaves `out` unchanged and returns false when the path has no '.' or no '/'
/// before its last '.'.
bool dkZipEntryName(std::string_view path, std::string_view suffix, std::string& out);

/// "<base>_kr.zip" for language 8 (Korean), "<base>_en.zip" for any other.
std::string getLocalTextFile(std::string_view baseName, int language);

/// The entry `entryName` (exact, case-sensitive) of the password archive at
/// `zipPath` (an asset path or an absolute path), decrypted with the build's
/// archive password. nullopt, without a message, when either name is empty,
/// the archive cannot be read or opened, the entry is missing or unreadable,
/// or the password is refused.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> getFileDataFromZipEncripted(
    std::string_view zipPath, std::string_view entryName);
/// As above with an explicit password (an empty one reads unencrypted entries).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> getFileDataFromZipEncripted(
    std::string_view zipPath, std::string_view entryName, std::string_view password);
