/*
 * Gets a link code from the cloud service, or claims one typed in, with the window itself as the
 * service's listener. A confirmed click freezes the input, registers the window and starts one
 * request; the answer arrives in one of the listener callbacks. The waiting flag ties them
 * together: it is set before the request and cleared by showClosingMsg, and callbacks outside that
 * span are ignored. Success and failure both end in showClosingMsg, which unregisters the window
 * before showing the result.
 */
#include "game/online/DKlinkCodeWindow.h"

#include <algorithm>
#include <utility>

#include "engine/director/director.h"
#include "engine/services/game_services.h"
#include "engine/core/ref_ptr.h"
#include "engine/ui/edit_box.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr int kWindowTag = 102;
constexpr int kWindowStyle = 3;

eng::Vec2 screenCentre()
{
    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getVisibleSize() : eng::Size{};
    return eng::Vec2{window.width * 0.5f, window.height * 0.5f};
}

// Returns a string so that texts can be joined with +. Where c_str() is taken from the temporary,
// it lasts only to the end of that full expression.
std::string ui(const char* key) { return DKgamedata::ref().getUIText(key); }

// Removes spaces only: "12 34" becomes "1234", and a field of nothing but spaces counts as empty,
// which asks for a new code.
std::string withoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

}  // namespace

DKlinkCodeWindow::DKlinkCodeWindow() = default;

DKlinkCodeWindow::~DKlinkCodeWindow() = default;

DKlinkCodeWindow* DKlinkCodeWindow::create(const sReport& report)
{
    return eng::createAutoreleased(new DKlinkCodeWindow,
                                   [&](DKlinkCodeWindow& window) { return window.init(report); });
}

bool DKlinkCodeWindow::init(const sReport& report)
{
    const std::string text =
        ui("Leave the code empty to get one,\nor type the code from your other device");
    if (!DKloginMsgBox::init(text.c_str(), "Link devices", kWindowTag, kWindowStyle, report)) {
        return false;
    }
    // One field is enough: the code, in the id's place under the text.
    if (eng::EditBox* id = getIdBox()) {
        // The id field is hidden, not removed, and its text is never read here. Calling
        // enableInput(true) would make it touchable again, as that switches both fields.
        id->setVisible(false);
        id->setTouchEnabled(false);
        if (eng::EditBox* code = getCodeBox()) {
            code->setPosition(id->getPosition());
        }
    }
    return true;
}

void DKlinkCodeWindow::onBtnClicked()
{
    if (getResult() != kYes) {
        closingAnim();
        return;
    }
    eng::GameServices* services = eng::GameServices::get();
    enableInput(false);
    if (!services) {
        fail("no cloud service");
        return;
    }
    // The flag, the listener and the waiting pop are all in place before the request starts, so
    // even an answer that arrives during the call is accepted and finds the pop to close.
    waiting = true;
    services->setListener(this);
    if (DKmsgPop* pop = DKmsgPop::create(ui("Connecting...").c_str(), screenCentre(), sReport{},
                                         -1, eng::Color4B{0, 0, 0, 0}, 40, 0, false)) {
        addChild(pop, kPopupZOrder, kMsgPopTag);
    }
    const std::string typed = withoutBlanks(getInputTextPass());
    // A typed code is claimed without looking at the sign-in state. For a new code, a signed-out
    // player signs in first, and onConnectionStatusChanged then asks for the code.
    if (!typed.empty()) {
        services->claimLinkCode(typed);
    } else if (services->isSignedIn()) {
        services->createLinkCode();
    } else {
        services->beginUserInitiatedSignIn();
    }
}

void DKlinkCodeWindow::onConnectionStatusChanged(int code)
{
    // A successful authentication is only a step on the way, so the wait goes on until kConnected;
    // any other status ends the attempt.
    if (!waiting || code == eng::game_services_status::kAuthSuccess) {
        return;
    }
    if (code != eng::game_services_status::kConnected) {
        fail(dkFormat("%s\n[%i]", ui("Cloud connection failed").c_str(), code));
        return;
    }
    if (eng::GameServices* services = eng::GameServices::get()) {
        services->createLinkCode();
    }
}

void DKlinkCodeWindow::onLinkCodeCreated(const std::string& code, std::int64_t,
                                         const std::string& error)
{
    if (!waiting) {
        return;
    }
    // An empty code is the sign of failure here, and the error text then gives the reason.
    if (code.empty()) {
        fail(error);
        return;
    }
    showClosingMsg(ui("Link code") + "\n" + code + "\n" +
                   ui("Type it on your other device\nwithin 10 minutes"));
}

void DKlinkCodeWindow::onLinkCodeClaimed(bool success, const std::string& error)
{
    if (!waiting) {
        return;
    }
    if (!success) {
        fail(error);
        return;
    }
    showClosingMsg(ui("Device linked") + "\n" + ui("Restore now loads that device's backup"));
}

void DKlinkCodeWindow::fail(const std::string& reason)
{
    showClosingMsg(ui("Link failed") + "\n" + reason);
}

void DKlinkCodeWindow::onMsgEnd(eng::Ref*) { closingAnim(); }

void DKlinkCodeWindow::showClosingMsg(const std::string& text)
{
    // The message may close the window, which frees it.
    eng::RefPtr<DKlinkCodeWindow> self(this);
    // Cleared before the teardown below, so a callback arriving from now on cannot put up a second
    // message.
    waiting = false;
    // Unregisters only if this window is still the listener; otherwise it would cut off whichever
    // object has taken its place.
    if (eng::GameServices* services = eng::GameServices::get();
        services && services->getListener() == this) {
        services->removeListener();
    }
    // There is no waiting pop when the service was missing from the start, so finding none is
    // normal.
    if (auto* pop = dynamic_cast<DKmsgPop*>(getChildByTag(kMsgPopTag))) {
        pop->doClose(pop);
    }
    if (DKmsgPop* pop = DKmsgPop::create(text.c_str(), screenCentre(),
                                         sReport(this, &DKlinkCodeWindow::onMsgEnd), 0,
                                         eng::Color4B{0, 0, 0, 0}, 40, 0, false)) {
        addChild(pop, kPopupZOrder);
        return;
    }
    // Without a pop nobody could tap the message away; close straight on.
    closingAnim();
}
