/*
 * Reads and writes the player's settings as a small INI-style text. Loading checks the file's
 * size, reads it whole and parses it strictly: one bad line rejects everything, so a caller gets
 * either the file's values or plain defaults. Saving formats the settings, replaces the file and
 * compares what was written with the text in memory. The parser's ranges and the formatter's keys
 * have to agree, or a saved file would be refused on the next start.
 */
#include "app/settings_file.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/data/dkSafeReplace.h"

namespace rotwatch {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxBytes = 64 * 1024;
constexpr std::string_view kHeader = "[rotwatch]";

// Drops '\r' at the end only, which lets files with Windows line ends parse.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars skips no spaces and takes no plus sign, and it reports overflow through ec. Comparing
// end with the end of the text rejects trailing characters: "64px" stops after 64 and gives
// nullopt.
std::optional<int> number(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::string> defaultSettingsPath(const char* xdgConfigHome, const char* home)
{
    fs::path folder;
    if (xdgConfigHome && *xdgConfigHome) {
        folder = fs::path(xdgConfigHome);
    } else if (home && *home) {
        folder = fs::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return (folder / "rotwatch" / "settings.ini").string();
}

std::optional<Settings> parseSettings(std::string_view text, std::string& error)
{
    if (text.size() > kMaxBytes) {
        error = "larger than 64 KiB";
        return std::nullopt;
    }
    if (text.find('\0') != std::string_view::npos) {
        error = "not text";
        return std::nullopt;
    }
    Settings settings;
    bool headerSeen = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On a last line without '\n', end is npos and substr takes the rest; the next statement
        // then empties text, which ends the loop.
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber);
        // Blank lines and comments may come before the header, as they are skipped above.
        if (!headerSeen) {
            if (line != kHeader) {
                error = where + ": not a Rotwatch settings file";
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = where + ": no key=value";
            return std::nullopt;
        }
        // The split is at the first '=', so later ones stay in the value. Both parts are trimmed:
        // "width = 800" reads as "width" and "800".
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));
        // Stays true for a key that no branch matches, which is how unknown keys pass. A repeated
        // key overwrites the earlier value.
        bool ok = true;
        if (key == "width" || key == "height") {
            const std::optional<int> side = number(value, 64, 8192);
            ok = side.has_value();
            (key == "width" ? settings.width : settings.height) = side;
        } else if (key == "x" || key == "y") {
            const std::optional<int> place = number(value, -32768, 32767);
            ok = place.has_value();
            (key == "x" ? settings.x : settings.y) = place;
        } else if (key == "fullscreen") {
            const std::optional<int> on = number(value, 0, 1);
            ok = on.has_value();
            settings.fullscreen = on.value_or(0) == 1;
        } else if (key == "speed") {
            const std::optional<int> speed = number(value, 1, 2);
            ok = speed.has_value();
            settings.gameSpeed = speed.value_or(1);
        } else if (key == "language") {
            ok = value == "en" || value == "kr";
            settings.language = value == "kr" ? eng::Language::Korean : eng::Language::English;
        }
        if (!ok) {
            error = where + ": bad value for " + std::string(key);
            return std::nullopt;
        }
    }
    if (!headerSeen) {
        error = "empty";
        return std::nullopt;
    }
    return settings;
}

std::string formatSettings(const Settings& settings)
{
    std::ostringstream out;
    out << kHeader << '\n';
    // Size and place are written as pairs only: with a width but no height, neither line appears.
    if (settings.width && settings.height) {
        out << "width=" << *settings.width << "\nheight=" << *settings.height << '\n';
    }
    if (settings.x && settings.y) {
        out << "x=" << *settings.x << "\ny=" << *settings.y << '\n';
    }
    out << "fullscreen=" << (settings.fullscreen ? 1 : 0) << '\n';
    out << "speed=" << settings.gameSpeed << '\n';
    if (settings.language) {
        out << "language=" << (*settings.language == eng::Language::Korean ? "kr" : "en") << '\n';
    }
    return out.str();
}

Settings loadSettings(const std::string& path)
{
    std::error_code ec;
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined also gives the defaults without a message.
    if (!fs::exists(path, ec)) {
        return {};
    }
    std::string error;
    std::optional<Settings> settings;
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxBytes) {
        error = ec ? "cannot read it" : "larger than 64 KiB";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that failed to open has failbit set without eofbit. An empty one gets through
        // with empty text, which parseSettings turns down as "empty".
        if (!in && !in.eof()) {
            error = "cannot read it";
        } else {
            settings = parseSettings(text.str(), error);
        }
    }
    if (!settings) {
        std::fprintf(stderr, "rotwatch: ignoring the settings file %s (%s); it is replaced on exit\n",
                     path.c_str(), error.c_str());
        return {};
    }
    return *settings;
}

bool saveSettings(const std::string& path, const Settings& settings)
{
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string text = formatSettings(settings);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::string why;
    // The callback reads a written file back and accepts it only when it equals the formatted text
    // byte for byte.
    const bool saved = dkReplaceFileSafely(
        path, bytes,
        [&text](const std::string& written) {
            std::ifstream in(written, std::ios::binary);
            std::ostringstream back;
            back << in.rdbuf();
            return back.str() == text;
        },
        {}, &why);
    if (!saved) {
        std::fprintf(stderr, "rotwatch: the settings were not saved: %s\n", why.c_str());
    }
    return saved;
}

}  // namespace rotwatch
