/*
 * Keeps saved games as files and answers requests through a queue. Saving, listing and loading
 * test for an injected failure and for sign-in, do their file work at once and hand a closure to
 * `answerLater`, which stamps it with a due frame and the listener generation. `pump` counts
 * frames and delivers the closures that are due to a listener that is still current.
 * `beginUserInitiatedSignIn` only queues its effect: the client counts as signed in when `pump`
 * reaches the second answer.
 */
#include "engine/services/local_saved_games.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include <sys/stat.h>

#include "engine/services/device_name.h"
#include "engine/services/game_services_listener.h"
#include "engine/services/saved_game.h"

namespace eng {

namespace {

constexpr std::string_view kDataSuffix = ".data";
constexpr std::string_view kDeviceSuffix = ".device";
const std::string kInvalidName = "invalid saved game name";
const std::string kNotSignedIn = "not signed in";
const std::string kNeedsServer = "linking needs the cloud server";

// Spelled-out ASCII ranges do not depend on the locale; a path separator or a byte of a UTF-8
// accented letter is refused.
bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ';
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t limit,
                                                  bool& tooLarge)
{
    tooLarge = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    char chunk[8192];
    // The last short read sets the fail bit but still has bytes, hence the `gcount` test: a
    // 10000-byte file gives 8192, then 1808, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (data.size() + got > limit) {
            tooLarge = true;
            return std::nullopt;
        }
        data.insert(data.end(), chunk, chunk + got);
    }
    return data;
}

// Writes beside the target and renames over it, so a failed save leaves the
// previous saved game whole.
bool writeFileReplacing(const std::string& path, const void* data, std::size_t size)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Buffered bytes may fail only when flushed, for example on a full disk, so the stream is
        // tested after this and before the rename.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

LocalSavedGames::LocalSavedGames(std::string writableDir)
    : m_folder(std::move(writableDir)), m_deviceName(thisDeviceName())
{
    // `data` becomes `data/saved_games/`; an empty directory gives the relative path
    // `saved_games/`, not one at the root.
    if (!m_folder.empty() && m_folder.back() != '/') {
        m_folder.push_back('/');
    }
    m_folder += "saved_games/";
}

LocalSavedGames::~LocalSavedGames() = default;

bool LocalSavedGames::isValidName(std::string_view name)
{
    // The empty test comes first because `front()` needs a character. `slot 1.bak` passes; `.slot`
    // and `a..b` do not.
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           name.front() != ' ' && name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(), isNameCharacter);
}

void LocalSavedGames::initialize() { ensureFolder(); }

void LocalSavedGames::beginUserInitiatedSignIn()
{
    if (failureFor(Operation::SignIn)) {
        answerLater([](GameServicesListener& listener) {
            listener.onConnectionStatusChanged(game_services_status::kConnectionFailed);
        });
        return;
    }
    // The account is authorised first, then the connection stands, a frame apart.
    answerLater([](GameServicesListener& listener) {
        listener.onConnectionStatusChanged(game_services_status::kAuthSuccess);
    });
    // Due one frame after the answer above: with delay 1 and `m_frame` 5, they arrive at pumps 6
    // and 7, and the second one sets `m_signedIn`.
    answerLater(
        [](GameServicesListener& listener) {
            listener.onConnectionStatusChanged(game_services_status::kConnected);
        },
        1, true);
}

void LocalSavedGames::saveGameData(std::string_view name, std::span<const std::uint8_t> data)
{
    std::string error;
    // The first failing test supplies the error and skips the rest, so a refused request writes
    // nothing. The answer reports success when `error` is still empty.
    if (const std::string* failure = failureFor(Operation::Save)) {
        error = *failure;
    } else if (!m_signedIn) {
        error = kNotSignedIn;
    } else if (!isValidName(name)) {
        error = kInvalidName;
    } else if (data.size() > kMaxDataBytes) {
        error = "saved game too large";
    } else if (!ensureFolder() ||
               !writeFileReplacing(pathFor(name, kDataSuffix), data.data(), data.size())) {
        error = "cannot write the saved game";
    } else {
        // The device name is a label only; losing it does not fail the save.
        writeFileReplacing(pathFor(name, kDeviceSuffix), m_deviceName.data(), m_deviceName.size());
    }
    answerLater(
        [error](GameServicesListener& listener) { listener.onSaveGameData(error.empty(), error); });
}

void LocalSavedGames::fetchGameDataNames()
{
    std::vector<std::string> names;
    std::string error;
    if (const std::string* failure = failureFor(Operation::ListNames)) {
        error = *failure;
    } else if (!m_signedIn) {
        error = kNotSignedIn;
    } else {
        std::error_code ec;
        // With the error code, a folder that cannot be opened gives an empty range instead of an
        // exception, and so an empty list with no error.
        for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
            const std::string file = entry.path().filename().string();
            // A file called just `.data` would leave an empty name, so the length must exceed the
            // suffix. `slot1.data` has 10 characters, less 5 gives `slot1`; `slot1.device` and a
            // leftover `slot1.data.tmp` are skipped.
            if (!entry.is_regular_file(ec) || file.size() <= kDataSuffix.size() ||
                !file.ends_with(kDataSuffix)) {
                continue;
            }
            std::string name = file.substr(0, file.size() - kDataSuffix.size());
            if (isValidName(name)) {
                names.push_back(std::move(name));
            }
        }
        // Directory order is unspecified; sorting gives the listener a stable order.
        std::sort(names.begin(), names.end());
    }
    answerLater([names = std::move(names), error](GameServicesListener& listener) {
        listener.onGameDataNames(names, error);
    });
}

void LocalSavedGames::loadGameData(std::string_view name)
{
    // Shared because the closure is held in a `std::function`, which must be copyable, and the
    // game has to live until a later pump delivers it.
    std::shared_ptr<SavedGame> game;
    std::string error;
    if (const std::string* failure = failureFor(Operation::Load)) {
        error = *failure;
    } else if (!m_signedIn) {
        error = kNotSignedIn;
    } else if (!isValidName(name)) {
        error = kInvalidName;
    } else {
        const std::string dataPath = pathFor(name, kDataSuffix);
        bool tooLarge = false;
        struct stat info {};
        if (::stat(dataPath.c_str(), &info) == 0) {
            if (auto data = readFile(dataPath, kMaxDataBytes, tooLarge)) {
                game = std::make_shared<SavedGame>();
                game->name = std::string(name);
                game->data = std::move(*data);
                game->lastModified = static_cast<std::int64_t>(info.st_mtime);
                bool ignored = false;
                // The device file is optional: when it is missing or over 4096 bytes, the game
                // still loads.
                if (auto device = readFile(pathFor(name, kDeviceSuffix), 4096, ignored)) {
                    game->deviceName = cleanDeviceName(std::string_view(
                        reinterpret_cast<const char*>(device->data()), device->size()));
                }
            } else {
                error = tooLarge ? "saved game too large" : "cannot read the saved game";
            }
        }
        // A name that is simply not there is no error: the caller says "no data".
    }
    answerLater([game, error](GameServicesListener& listener) {
        listener.onLoadGameData(game.get(), error);
    });
}

void LocalSavedGames::createLinkCode()
{
    answerLater([](GameServicesListener& listener) {
        listener.onLinkCodeCreated({}, 0, kNeedsServer);
    });
}

void LocalSavedGames::claimLinkCode(std::string_view)
{
    answerLater(
        [](GameServicesListener& listener) { listener.onLinkCodeClaimed(false, kNeedsServer); });
}

void LocalSavedGames::pump()
{
    // Counted first, so a request made at frame 5 with delay 1 is due at 6 and goes out in the
    // very next pump.
    ++m_frame;
    std::vector<PendingReply> due;
    // Waiting replies move to the front and due ones to the back, both in their old order. The due
    // ones then leave `m_pending`, because a call-back may make a new request, and appending to
    // the vector being walked would invalidate the iteration.
    auto split = std::stable_partition(
        m_pending.begin(), m_pending.end(),
        [this](const PendingReply& reply) { return reply.dueFrame > m_frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(m_pending.end()));
    m_pending.erase(split, m_pending.end());
    for (PendingReply& reply : due) {
        // Set before delivery, so a listener told `kConnected` can already save or load.
        if (reply.completesSignIn) {
            m_signedIn = true;
        }
        // Looked up per reply: an earlier reply's call-back may replace the listener.
        if (GameServicesListener* listener = listenerFor(reply.listenerGeneration)) {
            reply.deliver(*listener);
        }
    }
}

// Zero and negative counts become 1, so `answerLater` adds no negative number to the unsigned
// frame.
void LocalSavedGames::setReplyDelayFrames(int frames) { m_delayFrames = std::max(1, frames); }

void LocalSavedGames::setDeviceName(std::string name) { m_deviceName = cleanDeviceName(name); }

void LocalSavedGames::injectFailure(Operation operation, std::string error)
{
    m_failures[operation] = std::move(error);
}

void LocalSavedGames::answerLater(std::function<void(GameServicesListener&)> deliver,
                                  int extraFrames, bool completesSignIn)
{
    m_pending.push_back({m_frame + static_cast<std::uint64_t>(m_delayFrames + extraFrames),
                         getListenerGeneration(), std::move(deliver), completesSignIn});
}

// The pointer goes into `m_failures` and dies with `clearFailures`, so callers that need the text
// copy it at once.
const std::string* LocalSavedGames::failureFor(Operation operation) const
{
    const auto it = m_failures.find(operation);
    return it == m_failures.end() ? nullptr : &it->second;
}

bool LocalSavedGames::ensureFolder() const
{
    // `create_directories` returns false for a folder that already exists, so the result comes
    // from `is_directory`. Saving calls this again, which restores a folder deleted since
    // start-up.
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    return std::filesystem::is_directory(m_folder, ec);
}

std::string LocalSavedGames::pathFor(std::string_view name, std::string_view suffix) const
{
    return m_folder + std::string(name) + std::string(suffix);
}

}  // namespace eng
