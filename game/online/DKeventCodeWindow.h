#pragma once

#include <string>
#include <string_view>

#include "engine/net/http_client.h"
#include "game/online/DKloginMsgBox.h"

namespace eng {
struct HttpResponse;
}

/// The event-code window: the player types an e-mail and a code, the game
/// sends them encrypted to the event server and applies the grant it answers
/// (Zcoin added or set, the profile saved). Every outcome ends in one message;
/// after it is tapped away the window closes and reports once to its owner.
/// While the request is out, the fields and buttons are frozen and the layer
/// swallows touches, so the window cannot close before the reply.
class DKeventCodeWindow : public DKloginMsgBox {
public:
    /// Tags of the window's message pops.
    static constexpr int kMsgPopTag = 23132;

    /// Autoreleased; nullptr when the box cannot be initialised.
    [[nodiscard]] static DKeventCodeWindow* create(const sReport& report);

    ~DKeventCodeWindow() override;

    // DKmsgBox
    void onBtnClicked() override;

    bool init(const sReport& report);
    /// Encrypts and sends the request; false when nothing was sent.
    bool sendHttpEventCode();
    void onHttpEventCodeComp(eng::HttpClient& client, const eng::HttpResponse* response);
    /// Applies a reply body: a server message, or a grant that passes every check.
    void processServerMsg(std::string_view text);
    void closeWithErrorMsg(const char* message, int code);
    void onMsgEnd(eng::Ref* sender);

protected:
    DKeventCodeWindow();

    using DKloginMsgBox::init;

private:
    /// A tap-away message at the screen centre; the tap closes the window.
    void showClosingMsg(const std::string& text);

    eng::HttpRequestHandle request;  // dropped with the window, so no reply outlives it
};
