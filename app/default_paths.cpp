/*
 * Builds the folder paths the program works with, each as text ending in '/', so callers can
 * append a name directly.
 */
#include "app/default_paths.h"

#include <filesystem>
#include <system_error>

namespace rotwatch {

namespace {

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string withTrailingSlash(std::string path)
{
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

std::string absoluteDir(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute =
        std::filesystem::absolute(path.empty() ? std::string(".") : path, ec);
    // If the absolute path cannot be worked out, path comes back as given plus its slash, so the
    // result may still be relative.
    if (ec) {
        return withTrailingSlash(path);
    }
    // Works on the text alone: "/a/b/../c" becomes "/a/c", and symbolic links are not resolved.
    std::string out = absolute.lexically_normal().string();
    return withTrailingSlash(std::move(out));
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
