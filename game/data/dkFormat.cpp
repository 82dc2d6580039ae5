/*
 * Formats in two passes, first measuring and then printing straight into the string's own storage;
 * both public functions share appendV.
 */
#include "game/data/dkFormat.h"

#include <cstdarg>
#include <cstdio>

namespace {

void appendV(std::string& out, const char* format, va_list args)
{
    // Measuring consumes a va_list, so it works on a copy and leaves args for the real print.
    va_list probe;
    va_copy(probe, args);
    const int needed = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (needed <= 0) {
        return;
    }
    const std::size_t at = out.size();
    // vsnprintf also writes a terminator; the extra byte holds it and is trimmed off afterwards.
    out.resize(at + static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(needed) + 1, format, args);
    out.resize(at + static_cast<std::size_t>(needed));
}

}  // namespace

std::string dkFormat(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    appendV(out, format, args);
    va_end(args);
    return out;
}

void dkAppendFormat(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    appendV(out, format, args);
    va_end(args);
}
