#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

/// Copies `text` into a fixed text field, cut to fit with its terminator.
/// Returns false when the text had to be cut, so the loader can report it.
template <std::size_t N>
bool dkCopyField(char (&field)[N], std::string_view text)
{
    static_assert(N > 0);
    const std::size_t n = text.size() < N ? text.size() : N - 1;
    std::memmove(field, text.data(), n);
    field[n] = '\0';
    return n == text.size();
}
