#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/game_services.h"
#include "engine/services/saved_games_replies.h"

namespace eng {

/// A saved-games service of our own: each saved game is a file in the
/// "saved_games" folder of the writable directory ("<name>.data", with the
/// saving device's name beside it in "<name>.device"). Sign-in always
/// succeeds unless a failure is injected. Every request does its work at
/// once and answers on a later pump, as a remote service would.
///
/// Names are 1 to 100 characters from letters, digits, '_', '-', '.' and
/// blank, without "..", not starting with '.' or a blank; any other name is
/// refused, so no name can reach outside the folder.
class LocalSavedGames : public GameServices {
public:
    enum class Operation { SignIn, Save, ListNames, Load };

    static constexpr std::size_t kMaxNameLength = 100;
    static constexpr std::size_t kMaxDataBytes = 3u << 20;
    static constexpr std::size_t kMaxDeviceNameLength = saved_games_replies::kMaxDeviceNameLength;

    /// `writableDir` ends with '/'; the folder is made on first use.
    explicit LocalSavedGames(std::string writableDir);
    ~LocalSavedGames() override;

    // eng::GameServices
    void initialize() override;
    bool isSignedIn() const override { return m_signedIn; }
    void beginUserInitiatedSignIn() override;
    void saveGameData(std::string_view name, std::span<const std::uint8_t> data) override;
    void fetchGameDataNames() override;
    void loadGameData(std::string_view name) override;
    /// Link codes need the cloud server: both answer with an error.
    void createLinkCode() override;
    void claimLinkCode(std::string_view code) override;
    void pump() override;

    static bool isValidName(std::string_view name);
    /// The folder, ending with '/'.
    const std::string& getFolder() const { return m_folder; }

    // Test settings.
    /// Pumps from a request to its reply; at least 1.
    void setReplyDelayFrames(int frames);
    void setSignedIn(bool signedIn) { m_signedIn = signedIn; }
    /// Written beside each saved game; the host name by default.
    void setDeviceName(std::string name);
    /// Requests of that kind fail with `error` until cleared; a failed
    /// sign-in reports `kConnectionFailed`.
    void injectFailure(Operation operation, std::string error);
    void clearFailures() { m_failures.clear(); }
    /// Replies still to come.
    std::size_t getPendingReplyCount() const { return m_pending.size(); }

private:
    struct PendingReply {
        std::uint64_t dueFrame;
        std::uint64_t listenerGeneration;
        std::function<void(GameServicesListener&)> deliver;
        bool completesSignIn = false;  // takes effect even when nobody listens any more
    };

    void answerLater(std::function<void(GameServicesListener&)> deliver, int extraFrames = 0,
                     bool completesSignIn = false);
    const std::string* failureFor(Operation operation) const;
    bool ensureFolder() const;
    std::string pathFor(std::string_view name, std::string_view suffix) const;

    std::string m_folder;
    std::string m_deviceName;
    std::vector<PendingReply> m_pending;
    std::map<Operation, std::string> m_failures;
    std::uint64_t m_frame = 0;
    int m_delayFrames = 1;
    bool m_signedIn = false;
};

}  // namespace eng
