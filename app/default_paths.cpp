/*
 * Builds the default writable path from two environment values, taking the first that is absolute.
 */
#include "app/default_paths.h"

namespace rotwatch {

namespace {

// An empty string fails too, since its first character is the terminating zero.
bool isAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string withTrailingSlash(std::string path)
{
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

std::optional<std::string> defaultWritableDir(const char* xdgDataHome, const char* home)
{
    if (isAbsolute(xdgDataHome)) {
        return withTrailingSlash(xdgDataHome) + "rotwatch/";
    }
    if (isAbsolute(home)) {
        return withTrailingSlash(home) + ".local/share/rotwatch/";
    }
    return std::nullopt;
}

}  // namespace rotwatch
