/*
 * Resolves file names against two root folders fixed at construction, and reads, tests and removes
 * files there. Lookups go through fullPathForFilename(), and failures come back as false or an
 * empty optional. Live instances form a stack through m_previous, which relies on them being
 * destroyed in the reverse order of their creation.
 */
#include "engine/files/file_utils.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

FileUtils* s_current = nullptr;

// A root given relative to the current folder is pinned to it now: later
// look-ups must not depend on where the process happens to stand, nor be
// mistaken for a path inside the other root.
std::string absoluteRoot(std::string dir)
{
    // An empty root stays empty, and back() below needs at least one character.
    if (dir.empty()) {
        return dir;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (!ec) {
        // Standing in /home/me, "data/../assets" becomes "/home/me/assets", and the slash added
        // below lets names be appended directly.
        dir = absolute.lexically_normal().string();
    }
    if (dir.back() != '/') {
        dir.push_back('/');
    }
    return dir;
}

}  // namespace

FileUtils* FileUtils::get()
{
    return s_current;
}

FileUtils::FileUtils(std::string assetRoot, std::string writableDir)
    : m_assetRoot(absoluteRoot(std::move(assetRoot))),
      m_writablePath(absoluteRoot(std::move(writableDir))),
      m_previous(s_current)
{
    s_current = this;
}

FileUtils::~FileUtils()
{
    // An instance that is not the live one leaves the current pointer alone.
    if (s_current == this) {
        s_current = m_previous;
    }
}

std::string FileUtils::writablePathFor(std::string_view name) const
{
    return m_writablePath + std::string(name);
}

std::string FileUtils::fullPathForFilename(std::string_view path) const
{
    // With the root "/game/assets/", "img/a.png" gives "/game/assets/img/a.png", while
    // "/tmp/a.png" is returned as it is.
    if (path.empty() || path.front() == '/') {
        return std::string(path);
    }
    return m_assetRoot + std::string(path);
}

bool FileUtils::isFileExist(std::string_view path) const
{
    if (path.empty()) {
        return false;
    }
    // The error code overload reports a failure as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(fullPathForFilename(path), ec);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(std::string_view path) const
{
    if (path.empty()) {
        return std::nullopt;
    }
    const std::string full = fullPathForFilename(path);
    std::error_code ec;
    // Keeps folders out, since fopen can succeed on one on some platforms.
    if (!std::filesystem::is_regular_file(full, ec)) {
        return std::nullopt;
    }
    std::FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    // A file of 150000 bytes arrives as 65536, 65536 and 18928 bytes, then 0 ends the loop.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        data.insert(data.end(), chunk, chunk + got);
    }
    // A read of 0 means either the end or an error, and only the still open stream can tell which.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view path) const
{
    auto data = getFileData(path);
    if (!data) {
        return std::nullopt;
    }
    return std::string(data->begin(), data->end());
}

bool FileUtils::removeFile(std::string_view path) const
{
    std::error_code ec;
    // Also false when nothing was there. A relative path points into the asset root, so a user
    // file needs the path from writablePathFor().
    return std::filesystem::remove(fullPathForFilename(path), ec);
}

}  // namespace eng
