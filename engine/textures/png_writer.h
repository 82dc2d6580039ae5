#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace eng {

class Texture;

/// Writes straight RGBA pixels (rows from the top) as a PNG file. False when
/// the sizes disagree or the file cannot be written.
bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
bool writePng(const std::string& path, const Texture& texture);

}  // namespace eng
