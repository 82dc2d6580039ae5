#pragma once

#include <cstdint>
#include <string>

namespace eng {

/// Writes RGBA pixels (rows from the top, `pitch` bytes apart) as a PNG file.
/// The picture is cut into bands that are filtered and compressed on several
/// threads at once and joined into the one compressed stream the format
/// holds: a screenshot is written while the game waits. Fast rather than
/// small: the "sub" filter and zlib's run-length matching (a few per cent
/// larger than level 1's default matching, and a third faster on a
/// screenshot). False, leaving no file, when it cannot be written.
bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* pixels,
                  int pitch);

}  // namespace eng
