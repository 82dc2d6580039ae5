#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace rotwatch {

/// What the command line asks of one run of the game.
struct AppOptions {
    std::string assetsDir;    // empty: the pack built with the program
    std::string writableDir;  // empty: the XDG data directory
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size was given: it wins over the settings file
    std::optional<eng::Language> language;  // empty: the system's
    std::optional<std::int64_t> seed;
    bool headless = false;
    std::uint64_t frames = 0;  // 0: until the window closes (headless: kDefaultHeadlessFrames)
    std::string screenshotPath;
    std::uint64_t screenshotEvery = 0;  // 0: one picture at the end
    std::string scriptPath;
    std::string dumpScenePath;
    bool measureStartup = false;
    bool dev = false;  // developer mode: the cheat and editor aids are shown
    std::string caFile;            // empty: the build's setting (empty there: the system's)
    bool offlineServices = false;  // saved games in the writable directory, not on the server
    bool help = false;

    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 8192;
    static constexpr std::uint64_t kMaxFrames = 100'000'000;
    static constexpr std::uint64_t kDefaultHeadlessFrames = 600;
};

/// Parses the arguments after the program name. Either options or an error
/// text (one line, naming the flag) comes back; `--help` gives options with
/// `help` set.
struct ParsedOptions {
    std::optional<AppOptions> options;
    std::string error;
};
ParsedOptions parseAppOptions(std::span<const std::string_view> args);

/// The text `--help` prints; it documents the script format too.
std::string usageText();

}  // namespace rotwatch
