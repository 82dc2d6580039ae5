#pragma once

#include <string_view>
#include <vector>

namespace eng {

/// Code points of UTF-8 text; each malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace eng
