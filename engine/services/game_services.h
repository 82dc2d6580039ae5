#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace eng {

class GameServicesListener;

/// The game-services client: sign-in and named saved games of raw bytes.
/// Every request is answered later, through the current listener, while the
/// app pumps the client once per frame. The app creates one client; `get()`
/// reaches it meanwhile. Main thread only.
class GameServices {
public:
    /// The live client, or nullptr.
    static GameServices* get();

    GameServices();
    virtual ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    /// Called once at start-up.
    virtual void initialize() = 0;
    virtual bool isSignedIn() const = 0;
    /// Answers with `onConnectionStatusChanged`.
    virtual void beginUserInitiatedSignIn() = 0;
    /// Answers with `onSaveGameData`.
    virtual void saveGameData(std::string_view name, std::span<const std::uint8_t> data) = 0;
    /// Answers with `onGameDataNames`.
    virtual void fetchGameDataNames() = 0;
    /// Answers with `onLoadGameData`.
    virtual void loadGameData(std::string_view name) = 0;
    /// A short-lived one-time code that lets another machine reach the same
    /// saved games. Answers with `onLinkCodeCreated`.
    virtual void createLinkCode() = 0;
    /// Binds this machine to the account that made `code`; on success later
    /// requests see that account's saved games. Answers with `onLinkCodeClaimed`.
    virtual void claimLinkCode(std::string_view code) = 0;
    /// Delivers the replies that are due; the app calls it once per frame.
    virtual void pump() = 0;

    /// Replaces the current listener (null removes it). Borrowed: a listener
    /// detaches itself when destroyed.
    void setListener(GameServicesListener* listener);
    GameServicesListener* getListener() const { return m_listener; }
    void removeListener() { setListener(nullptr); }

protected:
    /// Changes whenever the current listener does; a reply remembers the value
    /// from its request and is dropped when it no longer matches.
    std::uint64_t getListenerGeneration() const { return m_generation; }
    /// The current listener if the generation still matches, else nullptr.
    GameServicesListener* listenerFor(std::uint64_t generation) const;

private:
    GameServicesListener* m_listener = nullptr;
    std::uint64_t m_generation = 0;
};

}  // namespace eng
