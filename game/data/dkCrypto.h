#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// An AES-128-CBC initialisation vector.
using dkIv = std::array<std::uint8_t, 16>;

/// AES-128-CBC without padding: `input` must be a whole number of 16-byte blocks
/// and `key` exactly 16 bytes. Returns false (and leaves `output` empty) otherwise
/// or when the cipher fails. Keys are never logged.
[[nodiscard]] bool dkAesCbcEncrypt(std::string_view key, const dkIv& iv,
                                   std::span<const std::uint8_t> input,
                                   std::vector<std::uint8_t>& output);
[[nodiscard]] bool dkAesCbcDecrypt(std::string_view key, const dkIv& iv,
                                   std::span<const std::uint8_t> input,
                                   std::vector<std::uint8_t>& output);

/// djb2 over the bytes taken as unsigned: start 5381, h = h * 33 + b, 32-bit wrap-around.
std::uint32_t dkDjb2(std::string_view bytes);

/// Fills `out` with bytes in 1..253 from the operating system's random source.
/// Returns false only when that source is unavailable, in which case nothing
/// that depends on an unpredictable vector may go ahead.
[[nodiscard]] bool dkRandomIv(dkIv& out);
