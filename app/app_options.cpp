/*
 * Turns command line arguments into a filled AppOptions or a single error text, and holds the help
 * text that goes with them. parseAppOptions walks the arguments once from left to right: switches
 * set a bool and move on, while flags with a value consume the next argument and hand it to
 * parseSize or parseNumber when it is a size or a number. The first problem ends the parse, so a
 * caller gets options or an error and not a half-filled result. Paths are only copied here;
 * nothing touches the disk.
 */
#include "app/app_options.h"

#include <charconv>
#include <limits>

namespace rotwatch {

namespace {

// Reads the whole of text as a decimal number from min to max, both included, and writes out only
// on success, so a default in out survives a bad value.
template <class T>
bool parseNumber(std::string_view text, T& out, T min, T max)
{
    T value{};
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, and it reports overflow through ec. It stops
    // at the first character that does not fit, so "12ab" gives 12 with ptr short of end, and the
    // ptr check turns that into a failure. For an unsigned T a minus sign fails as well.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first x: "1280x720" has it at index 4, giving "1280" and "720". "640x" leaves an
// empty height and "640x480x2" leaves "480x2", and both fail in parseNumber. A bad height can
// leave width already changed, but the caller then drops its options.
bool parseSize(std::string_view text, int& width, int& height)
{
    const auto x = text.find('x');
    return x != std::string_view::npos &&
           parseNumber(text.substr(0, x), width, AppOptions::kMinSide, AppOptions::kMaxSide) &&
           parseNumber(text.substr(x + 1), height, AppOptions::kMinSide, AppOptions::kMaxSide);
}

}  // namespace

// A repeated flag overwrites the earlier one, so the last value wins.
ParsedOptions parseAppOptions(std::span<const std::string_view> args)
{
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        auto fail = [&](std::string_view why) {
            return ParsedOptions{std::nullopt, std::string(flag) + ": " + std::string(why)};
        };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still gives an error
            // in place of the help.
            options.help = true;
            continue;
        }
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--measure-startup") {
            options.measureStartup = true;
            continue;
        }
        if (flag == "--dev") {
            options.dev = true;
            continue;
        }
        if (flag == "--offline-services") {
            options.offlineServices = true;
            continue;
        }
        // These names must match the chain of branches below: a name missing here is refused as
        // unknown, and one listed here without a branch would swallow its value without effect.
        const bool takesValue = flag == "--assets" || flag == "--writable" || flag == "--size" ||
                                flag == "--lang" || flag == "--seed" || flag == "--frames" ||
                                flag == "--screenshot" || flag == "--screenshot-every" ||
                                flag == "--script" || flag == "--dump-scene" ||
                                flag == "--ca-file";
        if (!takesValue) {
            return {std::nullopt, "unknown option " + std::string(flag)};
        }
        if (i + 1 >= args.size()) {
            return fail("needs a value");
        }
        // Steps i past the value so the loop does not read it as a flag. Whatever follows is
        // taken, even another flag: "--assets --dev" sets the folder to "--dev".
        const std::string_view value = args[++i];
        if (value.empty()) {
            return fail("the value is empty");
        }
        if (flag == "--assets") {
            options.assetsDir = value;
        } else if (flag == "--writable") {
            options.writableDir = value;
        } else if (flag == "--size") {
            if (!parseSize(value, options.width, options.height)) {
                return fail("expects WIDTHxHEIGHT, each 64 to 8192");
            }
            // Set even when the size equals the default, which width and height alone could not
            // show.
            options.sizeGiven = true;
        } else if (flag == "--lang") {
            if (value == "en") {
                options.language = eng::Language::English;
            } else if (value == "kr") {
                options.language = eng::Language::Korean;
            } else {
                return fail("expects en or kr");
            }
        } else if (flag == "--seed") {
            std::int64_t seed = 0;
            if (!parseNumber(value, seed, std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max())) {
                return fail("expects a whole number");
            }
            options.seed = seed;
        } else if (flag == "--frames") {
            // The type is spelled out because the literal 1 is an int and would clash with
            // uint64_t in deduction. Zero is refused since frames uses it to mean that no limit
            // was given.
            if (!parseNumber<std::uint64_t>(value, options.frames, 1, AppOptions::kMaxFrames)) {
                return fail("expects a frame count from 1");
            }
        } else if (flag == "--screenshot") {
            options.screenshotPath = value;
        } else if (flag == "--screenshot-every") {
            if (!parseNumber<std::uint64_t>(value, options.screenshotEvery, 1,
                                            AppOptions::kMaxFrames)) {
                return fail("expects a frame count from 1");
            }
        } else if (flag == "--script") {
            options.scriptPath = value;
        } else if (flag == "--dump-scene") {
            options.dumpScenePath = value;
        } else if (flag == "--ca-file") {
            options.caFile = value;
        }
    }
    // Checked after the loop so that the two flags may come in either order.
    if (options.screenshotEvery != 0 && options.screenshotPath.empty()) {
        return {std::nullopt, "--screenshot-every: needs --screenshot PATH"};
    }
    return {options, {}};
}

// The limits and defaults in this text are typed by hand, so a change to kMinSide, kMaxSide or
// kDefaultHeadlessFrames must be repeated here, and one to the sides in the --size error too.
std::string usageText()
{
    return R"(usage: rotwatch [options]

  --assets DIR            content pack to play (default: the pack built with the game)
  --writable DIR          where profiles and saved games go
                          (default: $XDG_DATA_HOME/rotwatch or ~/.local/share/rotwatch)
  --size WxH              window size in pixels, 64 to 8192 each (default: the
                          last run's size, else 1280x720)
  --lang en|kr            language of the texts (default: the system's)
  --seed N                seed of the game's random numbers
  --headless              no window, no sound; frames run as fast as they can
  --frames N              stop after N frames (headless default: 600)
  --screenshot PATH       write the last frame as a PNG picture
  --screenshot-every N    with --screenshot: a picture every N frames instead,
                          named PATH's stem + "_" + the frame number + ".png"
  --script FILE           play taps and drags from FILE (format below)
  --dump-scene PATH       write the scene tree at exit as JSON: each node's
                          class, tag, name, position and, when it shows, its
                          "rect" [x, y, w, h] in window pixels from the
                          top-left, as --script takes them
  --measure-startup       print the times from process start to the first
                          frame, to the title menu, and (pressing start
                          itself) to the loader's hand-over to the world map
  --dev                   developer mode: shows the cheat and editor aids
                          (reveal all, show all, test notice, delete unit edits)
  --ca-file FILE          trust the certificate authorities in this PEM file
                          for the cloud and event server (default: the system's)
  --offline-services      keep cloud backups in the writable directory instead
                          of on the server
  --help                  this text

Script format: one command per line; '#' starts a comment; blank lines are
skipped. FRAME is the frame number (0 is the first frame) at which the
command happens. Coordinates are window pixels, origin at the top-left,
as in a screenshot. Finger ids run from 0 to 9.

  FRAME tap X Y                  press and release (released one frame later)
  FRAME drag X1 Y1 X2 Y2 N       press at 1, move to 2 over N frames, release
  FRAME down ID X Y              press finger ID
  FRAME move ID X Y              move finger ID
  FRAME up ID X Y                release finger ID
  FRAME text WORDS...            type the rest of the line into the edit box
  FRAME return                   press the return key in the edit box
  FRAME quit                     end the run

Keys (the mouse is a finger; the wheel zooms the battle, as a pinch does;
a button under the resting mouse lights up):

  Esc                  close the top window (a question answers no, a
                       cartoon skips); in a battle, pause and resume
  Space                start the next wave when Start Wave shows
  + / -                zoom the battle in and out
  arrow keys           move the battle's view (dragging does too)
  F11, Alt+Enter       full screen on and off

The window can be resized at any time; its size, place and full screen
are kept in $XDG_CONFIG_HOME/rotwatch/settings.ini (~/.config/rotwatch/).

Exit codes: 0 done, 1 the game failed to start, 2 bad arguments or no content pack.
)";
}

}  // namespace rotwatch
