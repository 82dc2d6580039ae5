#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct SavedGame;

/// Status codes of `onConnectionStatusChanged`; every other code is a failure.
namespace game_services_status {
inline constexpr int kConnected = 1000;
inline constexpr int kConnectionFailed = 1001;
inline constexpr int kAuthSuccess = 1003;
}  // namespace game_services_status

/// Receives the game-services client's replies, on the main thread while the
/// client pumps. At most one listener is current; replies go only to the
/// listener that was current when the request was made, and only while it
/// still is. Destroying a listener detaches it from the live client.
class GameServicesListener {
public:
    GameServicesListener() = default;
    virtual ~GameServicesListener();
    GameServicesListener(const GameServicesListener&) = delete;
    GameServicesListener& operator=(const GameServicesListener&) = delete;

    virtual void onConnectionStatusChanged(int /*code*/) {}
    /// `error` is empty on success.
    virtual void onSaveGameData(bool /*success*/, const std::string& /*error*/) {}
    virtual void onGameDataNames(const std::vector<std::string>& /*names*/,
                                 const std::string& /*error*/)
    {
    }
    /// `savedGame` is null when there is none (then `error` says why, or is
    /// empty when the name is simply not there); valid only during the call.
    virtual void onLoadGameData(const SavedGame* /*savedGame*/, const std::string& /*error*/) {}
    /// `code` is empty when `error` says why none was made; `expires` is Unix time in seconds.
    virtual void onLinkCodeCreated(const std::string& /*code*/, std::int64_t /*expires*/,
                                   const std::string& /*error*/)
    {
    }
    virtual void onLinkCodeClaimed(bool /*success*/, const std::string& /*error*/) {}

    virtual void onScoreSubmitted(const std::string& /*leaderboard*/, long /*score*/,
                                  bool /*success*/)
    {
    }
    virtual void onIncrementalAchievementUnlocked(const std::string& /*achievement*/,
                                                  bool /*success*/)
    {
    }
    virtual void onIncrementalAchievementStep(const std::string& /*achievement*/, int /*steps*/,
                                              bool /*success*/)
    {
    }
    virtual void onAchievementUnlocked(const std::string& /*achievement*/, bool /*success*/) {}
};

}  // namespace eng
