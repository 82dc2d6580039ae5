/*
 * Joins folder names from a fixed table with file names in one static buffer.
 */
#include "game/shell/dkResPath.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The position is the index callers pass, so a new folder goes at the end and kResFolderCount
// grows with it.
constexpr const char* kFolders[kResFolderCount] = {
    "unitccs", "ui",  "snd_ios", "bgm",       "dat",     "stg",   "eff",
    "towerccs", "bullet", "debris", "eff_flash", "unitccs", "scene",
};

char s_pathBuffer[kPathBufferSize];

}  // namespace

const char* dkResFolder(int index)
{
    return index >= 0 && index < kResFolderCount ? kFolders[index] : "";
}

char* dkPathBuffer()
{
    return s_pathBuffer;
}

bool dkSetPathBuffer(std::string_view text)
{
    // Leaves one byte for the terminator: a text of 1024 bytes keeps 1023 and the result is false.
    const std::size_t n = std::min(text.size(), kPathBufferSize - 1);
    std::memmove(s_pathBuffer, text.data(), n);  // the text may already live in the buffer
    s_pathBuffer[n] = '\0';
    return n == text.size();
}

const char* dkResPath(int folder, std::string_view name)
{
    const char* dir = dkResFolder(folder);
    // Composed apart from the shared buffer, because name may point into it.
    std::string path;
    if (*dir) {
        path.append(dir).append("/");
    }
    path.append(name);
    dkSetPathBuffer(path);
    return s_pathBuffer;
}
