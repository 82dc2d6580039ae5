#pragma once

#include <string>

/// printf-style formatting into a string of whatever length the result needs.
std::string dkFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// As dkFormat, appending to `out`.
void dkAppendFormat(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
