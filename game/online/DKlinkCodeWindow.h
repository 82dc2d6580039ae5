#pragma once

#include <cstdint>
#include <string>

#include "engine/services/game_services_listener.h"
#include "game/online/DKloginMsgBox.h"

/// Moving a profile to another machine. With the field left empty, "yes"
/// asks the cloud server for a short-lived link code (signing in first when
/// needed) and shows it; with a code typed, "yes" binds this machine to the
/// account that made the code, so the next restore sees that machine's
/// backup. The window becomes the game-services client's listener while it
/// waits, with its controls frozen; every path ends in one message, and the
/// tap that dismisses it closes the window, which then reports once.
class DKlinkCodeWindow : public DKloginMsgBox, public eng::GameServicesListener {
public:
    /// The "Connecting..." pop while a request is out.
    static constexpr int kMsgPopTag = 23133;

    /// Autoreleased; nullptr when the box cannot be initialised.
    [[nodiscard]] static DKlinkCodeWindow* create(const sReport& report);

    ~DKlinkCodeWindow() override;

    // DKmsgBox
    void onBtnClicked() override;

    // eng::GameServicesListener
    void onConnectionStatusChanged(int code) override;
    void onLinkCodeCreated(const std::string& code, std::int64_t expires,
                           const std::string& error) override;
    void onLinkCodeClaimed(bool success, const std::string& error) override;

    bool init(const sReport& report);
    void onMsgEnd(eng::Ref* sender);

protected:
    DKlinkCodeWindow();

    using DKloginMsgBox::init;

private:
    /// Replaces the waiting pop by a tap-away message that closes the window.
    void showClosingMsg(const std::string& text);
    void fail(const std::string& reason);

    bool waiting = false;  // a request is out; its answer ends the window
};
