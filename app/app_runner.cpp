/*
 * Runs the game from checked folders to exit code, either in a real window or headless with a
 * simulated clock. runApp settles the content pack, the writable folder and the script, then picks
 * runHeadless or runWindow; both build the engine through makeServices, set the seed and developer
 * mode ahead of didFinishLaunching, wrap each frame in FrameHooks and end with willTerminate and
 * then finish. Declaration order matters in both, because locals and the members of Services are
 * torn down in reverse and later ones use earlier ones.
 */
#include "app/app_runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "app/default_paths.h"
#include "app/frame_hooks.h"
#include "app/input_script.h"
#include "app/rotwatch_application.h"
#include "app/settings_file.h"
#include "engine/app/edit_box_text_input.h"
#include "engine/app/frame_step.h"
#include "engine/audio/audio_engine.h"
#include "engine/backends/headless/headless_audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/backends/sdl/sdl_audio_engine.h"
#include "engine/backends/sdl/sdl_input.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/backends/sdl/sdl_window.h"
#include "engine/backends/sdl/window_loop.h"
#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/net/http_client.h"
#include "engine/render/graphics_services.h"
#include "engine/scene/scene.h"
#include "engine/services/local_saved_games.h"
#include "engine/services/remote_saved_games.h"
#include "game/shell/dkDevMode.h"
#include "game/shell/dkGameSpeed.h"
#include "game/shell/dkRandom.h"
#include "rotwatch_settings.h"

#ifndef ROTWATCH_DEFAULT_ASSETS
#define ROTWATCH_DEFAULT_ASSETS "assets"
#endif

namespace rotwatch {

namespace {

// The frame at which a window run goes full screen when the settings say so.
constexpr std::uint64_t kFullscreenFrame = 2;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Rotwatch";

// Every pack has its data tables; a folder without them is not a pack.
bool isContentPack(const std::string& dir)
{
    std::error_code ec;
    return fs::is_directory(dir, ec) && fs::is_directory(fs::path(dir) / "dat", ec);
}

// The size is checked before reading so that a huge file is not loaded only to be refused. A
// failure returns nothing and puts its reason in error, which runApp prints after the path.
std::optional<InputScript> loadScript(const std::string& path, std::string& error)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read it";
        return std::nullopt;
    }
    if (size > InputScript::kMaxBytes) {
        error = "larger than 1 MiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // True when the file could not be opened. An empty file passes: inserting nothing sets the
    // fail bit on text and not on in, so the parser gets an empty string.
    if (!in) {
        error = "cannot read it";
        return std::nullopt;
    }
    ParsedInputScript parsed = InputScript::parse(text.str());
    error = parsed.error;
    return std::move(parsed.script);
}

// The engine's services in the order they are made; members are destroyed
// in reverse, so nothing outlives what it uses.
struct Services {
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<eng::FileUtils> files;
    std::unique_ptr<eng::GraphicsServices> graphics;
    std::unique_ptr<eng::AudioEngine> audio;
    std::unique_ptr<eng::HttpClient> http;
    std::unique_ptr<eng::GameServices> savedGames;
    std::unique_ptr<eng::Director> director;

    // The body runs before the members are destroyed, so the director goes first and objects left
    // in the autorelease pool are released while graphics, audio and files still exist.
    ~Services()
    {
        director.reset();
        eng::AutoreleasePool::drain();
    }
};

// Fills every service but platform, whose type differs between the two callers and which they set
// first. RemoteSavedGames is given a reference to the HTTP client, so http is made before
// savedGames and, by the member order, destroyed after it.
template <class Audio>
void makeServices(Services& services, const AppOptions& options, const std::string& assets,
                  const std::string& writable, eng::Size frameSize)
{
    services.files = std::make_unique<eng::FileUtils>(assets, writable);
    services.graphics = std::make_unique<eng::GraphicsServices>();
    services.audio = std::make_unique<Audio>();
    services.http = std::make_unique<eng::HttpClient>();
    services.http->setCaFile(options.caFile.empty() ? settings::kCaFile : options.caFile);
    // Cloud backups live on the same server as the event codes; without one
    // (or offline) they stay on this machine.
    const std::string server = rotwatch::settings::kEventServer;
    if (options.offlineServices || server.empty()) {
        services.savedGames = std::make_unique<eng::LocalSavedGames>(writable);
    } else {
        services.savedGames =
            std::make_unique<eng::RemoteSavedGames>(*services.http, server, writable);
    }
    services.director = std::make_unique<eng::Director>(frameSize);
}

int runHeadless(const AppOptions& options, const std::string& assets, const std::string& writable,
                std::optional<InputScript> script, Clock::time_point started)
{
    Services services;
    auto platform = std::make_unique<eng::headless::HeadlessPlatform>();
    // Without --lang the texts are English whatever the machine's language, which keeps runs
    // alike.
    platform->setLanguage(options.language.value_or(eng::Language::English));
    // A typed view of the object kept for advanceWallClock, since services.platform holds it only
    // as eng::Platform. Moving the unique_ptr does not move the object, so the reference stays
    // valid.
    eng::headless::HeadlessPlatform& clock = *platform;
    services.platform = std::move(platform);
    makeServices<eng::headless::HeadlessAudio>(
        services, options, assets, writable,
        {static_cast<float>(options.width), static_cast<float>(options.height)});
    dkSetStartupSeed(options.seed);
    dkSetDevMode(options.dev);
    RotwatchApplication application;
    if (!application.didFinishLaunching()) {
        std::fprintf(stderr, "rotwatch: the game did not start\n");
        return 1;
    }
    FrameHooks hooks(options, std::move(script), started, millisecondsSince(started));
    eng::EditBoxTextInput text;
    eng::Director& director = *services.director;
    const std::uint64_t frames =
        options.frames != 0 ? options.frames : AppOptions::kDefaultHeadlessFrames;
    // Fixed steps and a clock that moves with them: a headless run repeats exactly.
    constexpr float kStep = 1.0f / 60.0f;
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        // A quit step ends the loop before this frame is stepped, so afterStep is not called for
        // it.
        if (!hooks.beforeStep(frame, director, text)) {
            break;
        }
        clock.advanceWallClock(kStep);
        // The first step has zero length, while the clock moves on every frame: after 600 frames
        // the clock has gone 600/60 = 10 s and the director 599/60, about 9.98 s.
        eng::stepFrame(director, frame == 0 ? 0.0f : kStep);
        hooks.afterStep(frame, director);
    }
    application.willTerminate();
    // finish still draws and reads the running scene, so it must come while services is alive.
    return hooks.finish(director) ? 0 : 1;
}

// The early returns leave the settings file unwritten; only a run that got through the window loop
// saves it.
int runWindow(const AppOptions& options, const std::string& assets, const std::string& writable,
              std::optional<InputScript> script, Clock::time_point started)
{
    // Declared first so that it is destroyed last, after the window and the services.
    eng::sdl2::SdlVideo video;
    if (!video.isValid()) {
        std::fprintf(stderr, "rotwatch: no display (%s); use --headless\n",
                     video.getError().c_str());
        return 1;
    }
    // The last run's window, speed and language, unless the command line says otherwise.
    const std::optional<std::string> settingsPath =
        defaultSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // Without a settings path the run uses the defaults and saves nothing at the end.
    Settings settings = settingsPath ? loadSettings(*settingsPath) : Settings{};
    eng::Size size{static_cast<float>(options.width), static_cast<float>(options.height)};
    if (!options.sizeGiven && settings.width && settings.height) {
        size = {static_cast<float>(*settings.width), static_cast<float>(*settings.height)};
    }
    // The choice goes into settings itself, so --lang is also part of what is handed to
    // saveSettings at exit.
    if (options.language) {
        settings.language = options.language;
    }
    dkSetGameSpeed(settings.gameSpeed);
    RotwatchApplication application;
    // The application exists before the window because it supplies the context attributes the
    // window is created with.
    eng::sdl2::Window window(kTitle, size, application.getContextAttributes());
    if (!window.isValid()) {
        std::fprintf(stderr, "rotwatch: cannot open a window (%s); use --headless\n",
                     window.getError().c_str());
        return 1;
    }
    if (!options.sizeGiven && settings.x && settings.y) {
        window.setPosition(*settings.x, *settings.y);
    }
    // Declared after the window, so the services are destroyed while it still exists.
    Services services;
    auto platform = std::make_unique<eng::sdl2::SdlPlatform>(window.getNativeWindow());
    if (settings.language) {
        platform->setLanguage(*settings.language);
    }
    services.platform = std::move(platform);
    // The director gets the size the window reports, which may differ from the one asked for.
    makeServices<eng::sdl2::SdlAudioEngine>(services, options, assets, writable,
                                            window.getSize());
    dkSetStartupSeed(options.seed);
    dkSetDevMode(options.dev);
    if (!application.didFinishLaunching()) {
        std::fprintf(stderr, "rotwatch: the game did not start\n");
        return 1;
    }
    FrameHooks hooks(options, std::move(script), started, millisecondsSince(started));
    eng::EditBoxTextInput text;
    eng::Director& director = *services.director;
    // Keys go to the director's key dispatcher (Esc, Space, +/-, arrows);
    // without it a window run heard only the mouse.
    eng::sdl2::InputTranslator input(director.getTouchDispatcher(), &text, window.getSize(),
                                     &director.getKeyDispatcher());
    eng::sdl2::WindowLoopHooks loopHooks;
    loopHooks.beforeStep = [&](std::uint64_t frame) {
        // Full screen from the settings once the window is up: while the
        // new window is still being mapped and placed, a desktop-sized
        // request can be undone by its first placement (seen without a
        // window manager).
        if (frame == kFullscreenFrame && settings.fullscreen) {
            window.setFullscreen(true);
        }
        return hooks.beforeStep(frame, director, text);
    };
    loopHooks.afterDraw = [&](std::uint64_t frame) { hooks.afterStep(frame, director); };
    // options.frames goes in unchanged: here 0 means until the window closes, with no headless
    // default put in its place.
    eng::sdl2::runWindowLoop(application, window, director, input, &text, options.frames,
                             loopHooks);
    application.willTerminate();
    const bool finished = hooks.finish(director);
    if (settingsPath) {
        // Read before the window is destroyed. When the run ends in full screen, width, height, x
        // and y keep the values loaded at the start.
        settings.fullscreen = window.isFullscreen();
        // A full-screen window keeps the size and place it had before.
        if (!settings.fullscreen) {
            const eng::Size now = window.getSize();
            settings.width = static_cast<int>(now.width);
            settings.height = static_cast<int>(now.height);
            int x = 0;
            int y = 0;
            window.getPosition(x, y);
            settings.x = x;
            settings.y = y;
        }
        settings.gameSpeed = dkGetGameSpeed();
        saveSettings(*settingsPath, settings);
    }
    return finished ? 0 : 1;
}

}  // namespace

// The checks come before any service is made and return 2, so a refused run has nothing to tear
// down.
int runApp(const AppOptions& options, Clock::time_point started)
{
    // Both folders are made absolute here, where they enter: a relative
    // --writable once read profiles inside the pack and then wrote over them.
    const std::string assets =
        absoluteDir(options.assetsDir.empty() ? ROTWATCH_DEFAULT_ASSETS : options.assetsDir);
    if (!isContentPack(assets)) {
        std::fprintf(stderr,
                     "rotwatch: no content pack at %s (build the content_pack target, or pass "
                     "--assets DIR)\n",
                     assets.c_str());
        return 2;
    }
    std::optional<std::string> writable =
        options.writableDir.empty()
            ? defaultWritableDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
            : std::optional<std::string>(absoluteDir(options.writableDir));
    if (!writable) {
        std::fprintf(stderr, "rotwatch: no writable directory: set HOME or pass --writable DIR\n");
        return 2;
    }
    std::error_code ec;
    // The error from this call is left aside because the next test decides: a folder that already
    // exists is fine, and a path that is a plain file or could not be made fails is_directory.
    fs::create_directories(*writable, ec);
    if (!fs::is_directory(*writable, ec)) {
        std::fprintf(stderr, "rotwatch: cannot make the writable directory %s\n",
                     writable->c_str());
        return 2;
    }
    std::optional<InputScript> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = loadScript(options.scriptPath, error);
        if (!script) {
            std::fprintf(stderr, "rotwatch: --script %s: %s\n", options.scriptPath.c_str(),
                         error.c_str());
            return 2;
        }
    }
    return options.headless ? runHeadless(options, assets, *writable, std::move(script), started)
                            : runWindow(options, assets, *writable, std::move(script), started);
}

}  // namespace rotwatch
