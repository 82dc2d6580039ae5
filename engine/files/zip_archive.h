#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One file to store in an archive; `name` is the entry name exactly as it
/// will be looked up (no folders are implied).
struct ZipEntryData {
    std::string name;
    std::vector<std::uint8_t> data;
};

/// The uncompressed bytes of the entry named exactly `entryName` (case-sensitive)
/// in a ZIP archive held in memory, decrypted with `password` when the entry is
/// encrypted (traditional PKWARE encryption). nullopt when the archive cannot be
/// opened, the entry is missing or unreadable, the password is refused, or the
/// entry is larger than `kMaxZipEntrySize`.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readZipEntry(
    std::span<const std::uint8_t> archive, std::string_view entryName, std::string_view password);

/// The entry names of an archive in memory, in directory order; nullopt when
/// it cannot be opened. Needs no password: names are not encrypted.
[[nodiscard]] std::optional<std::vector<std::string>> listZipEntries(
    std::span<const std::uint8_t> archive);

/// A deflated archive of `entries` in the given order, each encrypted with
/// traditional PKWARE encryption under `password` (stored unencrypted when the
/// password is empty). Entry times are fixed (2020-01-01), so an unencrypted
/// archive of equal input is byte for byte equal. An encrypted one is not:
/// libzip fills each entry's 12-byte encryption header with random bytes and
/// offers no way to seed them, and it stamps the time in local time. nullopt on
/// failure, for example a repeated or empty entry name.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> writeZipArchive(
    const std::vector<ZipEntryData>& entries, std::string_view password);

/// Entries above this size are refused rather than inflated.
inline constexpr std::uint64_t kMaxZipEntrySize = 256u * 1024u * 1024u;

}  // namespace eng
