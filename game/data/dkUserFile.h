#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/dkSafeReplace.h"

#include "game/data/dkCrypto.h"

/// Bytes before the ciphertext of an encrypted user file: the 16-byte vector,
/// then the padded length N, the plain length L and the djb2 checksum H, each
/// 32-bit little-endian. N bytes of AES-128-CBC ciphertext follow: the plaintext
/// zero-padded to the next multiple of 16 (no padding when L already is one).
/// The checksum only catches damage; anyone holding the key can rewrite a file,
/// so whatever is read back must still be validated by its user.
inline constexpr std::size_t kUserFileHeaderSize = 28;

/// Why the header of a framed file was refused. Each value is one check,
/// made in this order; None when the file may be decrypted.
enum class dkUserFileHeaderFault {
    None,
    TooShort,              // fewer bytes than the header
    PaddedNotPositive,     // N <= 0
    PaddedNotWholeBlocks,  // N is not a multiple of 16
    PaddedBeyondFile,      // the file holds fewer than N bytes after the header
    PlainNegative,         // L < 0
    PlainBeyondPadded,     // L > N
    PaddingTooLong,        // N - L >= 16: zero bytes beyond the last block's worth
};

/// Checks the lengths of a framed file of `fileSize` bytes whose header holds
/// the padded length `padded` (N) and the plain length `plain` (L), before
/// anything is allocated or decrypted.
dkUserFileHeaderFault dkCheckUserFileHeader(std::int32_t padded, std::int32_t plain,
                                            std::uint64_t fileSize);

/// The framed file of `plaintext`. nullopt for an empty plaintext, one too long
/// for the 32-bit lengths, or a key that is not 16 bytes.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> dkEncodeUserFile(std::string_view plaintext,
                                                                        std::string_view key,
                                                                        const dkIv& iv);

/// The plaintext of a framed file. nullopt unless N is a positive multiple of 16
/// that the file really holds, 0 <= L <= N < L + 16, and the decrypted text up to
/// its first zero byte has length L and checksum H. `outPlainLength`, when given,
/// receives L once the header has passed those checks.
[[nodiscard]] std::optional<std::string> dkDecodeUserFile(std::span<const std::uint8_t> file,
                                                          std::string_view key,
                                                          int* outPlainLength = nullptr);

/// dkDecodeUserFile under the build's user-file key: the framing of encrypted
/// assets held in memory (".ccsx" files).
[[nodiscard]] std::optional<std::string> dkDecodeEncriptedData(std::span<const std::uint8_t> bytes);

/// Reads and decodes the encrypted user file at `path`. The header is checked
/// against the file's size before the ciphertext is read, so a forged length
/// cannot make it allocate or read more than the file holds. nullopt when the
/// file is missing, unreadable or fails the checks of dkDecodeUserFile.
[[nodiscard]] std::optional<std::string> dkReadUserFile(const std::string& path,
                                                        std::string_view key,
                                                        int* outPlainLength = nullptr);

/// Writes `plaintext` as an encrypted user file at `path` under a fresh random
/// vector without ever leaving a damaged file behind (dkReplaceFileSafely; the
/// temp file must read back as `plaintext`). On any failure the old file
/// stays as it was and the result is false, with `whyFailed` (when given)
/// saying what went wrong and on which file. `faults` lets tests break the
/// save at any step.
[[nodiscard]] bool dkWriteUserFile(const std::string& path, std::string_view plaintext,
                                   std::string_view key, const dkSaveFaultHook& faults = {},
                                   std::string* whyFailed = nullptr);
