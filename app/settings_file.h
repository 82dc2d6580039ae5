#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace rotwatch {

/// What the game keeps between runs in its settings file: the window's size
/// and place, full screen, the battle speed and a language chosen with
/// --lang. Absent values mean "the default".
struct Settings {
    std::optional<int> width;   // window pixels, 64 to 8192
    std::optional<int> height;
    std::optional<int> x;       // the window's top-left on the desktop
    std::optional<int> y;
    bool fullscreen = false;
    int gameSpeed = 1;          // 1 or 2
    std::optional<eng::Language> language;  // English or Korean

    bool operator==(const Settings&) const = default;
};

/// "$XDG_CONFIG_HOME/rotwatch/settings.ini", else "$HOME/.config/rotwatch/
/// settings.ini"; nullopt when neither is set (or set but empty).
std::optional<std::string> defaultSettingsPath(const char* xdgConfigHome, const char* home);

/// The file's text: a "[rotwatch]" line first, then "key=value" lines
/// (blank lines and '#' comments skipped, unknown keys ignored). Anything
/// else (another program's file, a malformed line, a value out of range, a
/// file over 64 KiB) gives nullopt and a one-line `error`.
std::optional<Settings> parseSettings(std::string_view text, std::string& error);
std::string formatSettings(const Settings& settings);

/// The file's settings. A missing file gives the defaults quietly; a damaged
/// or foreign one gives the defaults and one line on stderr, and is replaced
/// by the next save.
Settings loadSettings(const std::string& path);
/// Writes the file (making its folder) with the profiles' safe replace, so a
/// failed write leaves the old file whole; false and one stderr line on failure.
bool saveSettings(const std::string& path, const Settings& settings);

}  // namespace rotwatch
