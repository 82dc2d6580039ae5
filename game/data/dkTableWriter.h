#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/zip_archive.h"

/// Writes data the way the game's readers expect it. Shared by the tests, the
/// data tool and the content generator, so what they write is what the game reads.

/// A table's text: the header cells joined by tabs, then one line per row;
/// every line ends with a line feed.
std::string dkMakeTableText(const std::vector<std::string>& header,
                            const std::vector<std::vector<std::string>>& rows);

/// A password archive of `entries` under the build's archive password, or an
/// empty vector when libzip fails. Entry order, times and compression are
/// fixed; the encryption headers come from libzip's random source (the content
/// generator fixes that source, so its packs are reproducible).
std::vector<std::uint8_t> dkMakeDataArchive(const std::vector<eng::ZipEntryData>& entries);

/// Writes the archive `zipPath` ("dir/unit.zip") holding the one entry the game
/// looks for ("unit.txt") with `text`. False when the path has no base name or
/// the file cannot be written.
bool dkWriteTableArchive(const std::string& zipPath, std::string_view text);

/// Replaces the file at `path` with `bytes`; false when it cannot be written.
bool dkWriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);
