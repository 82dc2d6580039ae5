/*
 * Turns a typed e-mail and code into an encrypted request and the server's reply into a saved
 * Zcoin change. A confirmed click runs onBtnClicked, then sendHttpEventCode; the reply comes back
 * through onHttpEventCodeComp, which screens transport failures before processServerMsg looks at
 * the text. Blank input and a request that could not be sent leave the window open for another
 * try. The other outcomes meet in showClosingMsg, whose tap reaches onMsgEnd and starts the
 * closing animation.
 */
#include "game/online/DKeventCodeWindow.h"

#include <string>
#include <utility>

#include "engine/director/director.h"
#include "engine/net/http_response.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/online/dkEventCodec.h"
#include "game/online/dkEventServer.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/dkCurrency.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr int kWindowTag = 101;
constexpr int kWindowStyle = 3;

// Without a director the size is zero, so the point falls on the origin instead of a null pointer
// being read.
eng::Vec2 screenCentre()
{
    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getVisibleSize() : eng::Size{};
    return eng::Vec2{window.width * 0.5f, window.height * 0.5f};
}

const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

// A server message is meant to be a short key; one of a thousand characters
// would still fill the screen wrapped, so only its start is shown. Cut at a
// character boundary so the text stays valid UTF-8.
constexpr std::size_t kMaxServerTextBytes = 300;

std::string shortServerText(std::string text)
{
    if (text.size() <= kMaxServerTextBytes) {
        return text;
    }
    std::size_t end = kMaxServerTextBytes;
    // Steps back while the first dropped byte is a UTF-8 continuation byte (10xxxxxx). With a
    // three-byte character at 299 to 301, text[300] is a continuation and text[299] a lead byte,
    // so the cut moves to 299 and the whole character goes. Reading text[300] is valid because
    // shorter texts have returned already.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text + "...";
}

}  // namespace

DKeventCodeWindow::DKeventCodeWindow() = default;

DKeventCodeWindow::~DKeventCodeWindow() = default;

DKeventCodeWindow* DKeventCodeWindow::create(const sReport& report)
{
    return eng::createAutoreleased(new DKeventCodeWindow,
                                   [&](DKeventCodeWindow& window) { return window.init(report); });
}

bool DKeventCodeWindow::init(const sReport& report)
{
    return DKloginMsgBox::init(uiText("Input code"), "Event Code", kWindowTag, kWindowStyle,
                               report);
}

void DKeventCodeWindow::onBtnClicked()
{
    if (getResult() != kYes) {
        closingAnim();
        return;
    }
    const eng::Vec2 centre = screenCentre();
    const std::string email = getInputTextId();
    // Spaces are taken out before sending, so a field of spaces is empty.
    if (dkWithoutSpaces(email).empty() || dkWithoutSpaces(getInputTextPass()).empty()) {
        // This pop does not report to onMsgEnd, so dismissing it keeps the window. The fields are
        // not frozen yet at this point, so only the buttons need enabling again.
        if (DKmsgPop* pop =
                DKmsgPop::create(uiText("Please input email and code"), centre, sReport{}, 0,
                                 eng::Color4B{0, 0, 0, 0}, 40, 0, false)) {
            addChild(pop, kPopupZOrder);
        }
        enableAllBtn(true);
        return;
    }

    enableInput(false);
    if (!dkIsEventServerAllowed() || !eng::HttpClient::get()) {
        // Nothing leaves the game over a channel that could forge the grant.
        closeWithErrorMsg("connect error", -1);
        return;
    }
    if (sendHttpEventCode()) {
        // The tag lets onHttpEventCodeComp find this pop and close it when the reply arrives.
        const std::string text = dkFormat("%s \n%s", uiText("Connecting..."), email.c_str());
        if (DKmsgPop* pop = DKmsgPop::create(text.c_str(), centre, sReport{}, -1,
                                             eng::Color4B{0, 0, 0, 0}, 40, 0, false)) {
            addChild(pop, kPopupZOrder, kMsgPopTag);
        }
        return;
    }
    // Nothing was sent, so no reply will come to unfreeze the window; the fields and buttons are
    // handed back here.
    if (DKmsgPop* pop = DKmsgPop::create("Error code: local 10", centre, sReport{}, 0,
                                         eng::Color4B{0, 0, 0, 0}, 40, 0, false)) {
        addChild(pop, kPopupZOrder, kMsgPopTag);
    }
    enableInput(true);
    enableAllBtn(true);
}

bool DKeventCodeWindow::sendHttpEventCode()
{
    const sEventServerConfig& config = dkEventServerConfig();
    const std::string plain =
        dkEventPlaintext(getInputTextId(), getInputTextPass(), DKplayerdata::ref().zcoin);
    dkIv iv{};
    std::string body;
    // The IV must be filled before the body is built, since it goes into both the encryption and
    // the body. If no random IV can be had, the build is skipped.
    if (!dkRandomIv(iv) || !dkBuildEventCodeBody(plain, config.requestKey, iv, body)) {
        return false;
    }
    // The callback holds a plain pointer to this window and does not keep it alive, so the handle
    // has to stay in the member, not in a local.
    return dkSendEventRequest(
        dkMakeEventCodeRequest(std::move(body)),
        [this](eng::HttpClient& client, const eng::HttpResponse* response) {
            onHttpEventCodeComp(client, response);
        },
        request);
}

void DKeventCodeWindow::onHttpEventCodeComp(eng::HttpClient&, const eng::HttpResponse* response)
{
    // A message below may close the window, which frees it.
    eng::RefPtr<DKeventCodeWindow> self(this);
    // The waiting pop goes first, so the outcome is not stacked on top of it. The cast yields null
    // when that pop could not be created.
    if (auto* pop = dynamic_cast<DKmsgPop*>(getChildByTag(kMsgPopTag))) {
        pop->doClose(pop);
    }
    if (!response) {
        closeWithErrorMsg("connect error", -1);
        return;
    }
    if (!response->tag.empty()) {
        dkOnlineLog("%s completed", response->tag.c_str());
    }
    dkOnlineLog("response code: %ld", response->responseCode);
    // A reply cut off for its length arrived all the same: it is a message
    // that is too long, not a failed connection.
    if (response->replyTooLarge) {
        closeWithErrorMsg("msg error", static_cast<int>(dkGrantError::TooLong));
        return;
    }
    if (!response->succeeded) {
        dkOnlineLog("response failed - error buffer: %s", response->errorBuffer.c_str());
        // Here the number shown is the HTTP status, so a failed reply with status 500 reads
        // "connect error" and "code[500]"; the -1 above stands for no response at all.
        closeWithErrorMsg("connect error", static_cast<int>(response->responseCode));
        return;
    }
    processServerMsg(dkUpToZero(response->body));
}

void DKeventCodeWindow::processServerMsg(std::string_view text)
{
    const std::string body(dkUpToZero(text));
    // Tested before the grant parser, which would refuse such a text as a bad envelope and hide
    // the server's own message.
    if (dkIsEventErrorReply(body)) {
        showClosingMsg(shortServerText(uiText(body.c_str())));
        return;
    }
    const sEventGrant grant = dkParseEventGrant(body, dkEventServerConfig().replyKey);
    if (grant.error != dkGrantError::None) {
        closeWithErrorMsg("msg error", static_cast<int>(grant.error));
        return;
    }

    DKplayerdata& player = DKplayerdata::ref();
    // A "set" grant replaces the balance, any other adds to it: with 500 held, amount 200 and
    // balance 900, setting gives 900 and adding gives 700. The message below shows the amount,
    // 200, in both cases.
    player.zcoin = grant.setBalance ? grant.balance : dkClampedAdd(player.zcoin, grant.amount);
    // Saving does not wait for the player to tap the message away.
    player.saveOrWarn();
    DKsndMgr::ref().playEffect(kSndSell);
    showClosingMsg(dkFormat("%s\n%s %i", uiText("Item obtained"), uiText("Zcoin"), grant.amount));
}

void DKeventCodeWindow::closeWithErrorMsg(const char* message, int code)
{
    showClosingMsg(dkFormat("%s\ncode[%i]", message ? message : "", code));
}

void DKeventCodeWindow::onMsgEnd(eng::Ref*) { closingAnim(); }

void DKeventCodeWindow::showClosingMsg(const std::string& text)
{
    if (DKmsgPop* pop = DKmsgPop::create(text.c_str(), screenCentre(),
                                         sReport(this, &DKeventCodeWindow::onMsgEnd), 0,
                                         eng::Color4B{0, 0, 0, 0}, 40, 0, false)) {
        addChild(pop, kPopupZOrder);
        return;
    }
    // Without a pop nobody could tap the message away; close straight on.
    closingAnim();
}
