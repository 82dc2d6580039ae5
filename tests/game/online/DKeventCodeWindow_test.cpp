/*
 * Plays the event code window from typed text and taps through the HTTP request to the message
 * shown and the player's zcoin. A test sets the server's reply first, opens the window on the
 * fixture's owner, fills both fields, presses a button and runs frames until the waiting note has
 * given way to a message. Tapping that message away closes the window after a finished exchange,
 * and the owner's list of tags then holds the window's tag. Balances are read from the
 * DKplayerdata singleton and, where saving matters, again after the singletons are reset and the
 * file is loaded.
 */
#include "game/online/DKeventCodeWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/progress/DKplayerdata.h"
#include "tests/game/online/eventWindowKit.h"
#include "tests/support/game_singletons.h"
#include "tests/support/touch_input.h"

namespace {

using Op = eng::headless::HeadlessAudio::Op;

class DKeventCodeWindowTest : public test::EventServerTest {
protected:
    void open()
    {
        window = DKeventCodeWindow::create(toOwner());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getTag(), 101);
        // Where the options window keeps it; the tag replaces the box's own.
        owner->addChild(window, 40, 85131);
        app->advance(0.4f);  // the box has grown in
    }
    // Goes through the box's own editing calls instead of setting its text, so the length limit
    // applies here as well.
    void type(eng::EditBox* box, const char* text)
    {
        ASSERT_NE(box, nullptr);
        box->beginEditing();
        box->insertText(text);
        box->pressReturn();
    }
    // Index 0 sends and index 1 answers no. The tap goes to the button's centre, converted to
    // world space, so it follows the layout: a 200 x 80 button is hit at its local point (100,
    // 40).
    void press(int index)
    {
        const eng::Button* button = window->getButtons().at(static_cast<std::size_t>(index));
        const eng::Size size = button->getContentSize();
        test::tap(7, button->convertToWorldSpace(eng::Vec2{size.width * 0.5f, size.height * 0.5f}));
    }
    // Asks the owner by tag, because the window pointer is not reset when the window closes and
    // must not be used after that.
    bool windowOpen() const { return owner->getChildByTag(85131) != nullptr; }
    // Reads through the window pointer, so call it only while the window is open.
    bool waitingForReply() const { return window->getChildByTag(DKeventCodeWindow::kMsgPopTag); }
    /// Sends e-mail and code, then waits for the message that ends the exchange.
    std::vector<std::string> sendAndReadMessage(const char* email, const char* code)
    {
        type(window->getIdBox(), email);
        type(window->getCodeBox(), code);
        press(0);
        // Both conditions are needed: a missing note alone is also true before anything has been
        // sent.
        const bool ended =
            runUntil([&] { return !waitingForReply() && !popTexts(*window).empty(); });
        // A fatal ASSERT cannot be used in a function that returns a value, so a timeout is
        // recorded here and the caller still gets the texts.
        EXPECT_TRUE(ended);
        return popTexts(*window);
    }
    /// Taps the message away and waits for the window to close.
    void dismiss()
    {
        test::tap(8, {640, 360});
        // Long enough for the message to go and for the window to close behind it. After the
        // question about an empty field the window stays, so tests check windowOpen() themselves.
        app->advance(1.5f);
    }
    std::string requestPlaintext() const
    {
        const std::vector<test::HttpTestServer::Request> requests = server.requests();
        // Problems come back as text in angle brackets, so a failed comparison prints the reason.
        if (requests.size() != 1) {
            return "<" + std::to_string(requests.size()) + " requests>";
        }
        const std::string& body = requests[0].body;
        const std::size_t amp = body.find("&val2=");
        if (body.rfind("val1=", 0) != 0 || amp == std::string::npos) {
            return "<bad body>";
        }
        // 5 and 6 are the lengths of "val1=" and "&val2=". In "val1=ab&val2=cd" the ampersand is
        // at 7, which gives substr(5, 2) = "ab" and substr(13) = "cd".
        std::string plain = test::decryptHexRequest(body.substr(5, amp - 5), body.substr(amp + 6));
        return plain.substr(0, plain.find('\0'));
    }

    DKeventCodeWindow* window = nullptr;  // a child of the owner while open
};

}  // namespace

TEST_F(DKeventCodeWindowTest, AGrantAddsZcoinIsSavedAndTheWindowClosesAfterTheTap)
{
    // This balance is used twice: the request reports it as its last field, and the grant adds to
    // it, 100 + 50 = 150.
    DKplayerdata::ref().zcoin = 100;
    setReply(200, test::makeGrant("vc_rotwatch_item\nevent\nadd_zcoin\n50\n0\n"));
    open();
    EXPECT_EQ(window->getOpacity(), 140);  // dims what it covers, as every question does
    type(window->getIdBox(), " a@b.c ");
    type(window->getCodeBox(), "AB CD");
    // The field keeps the spaces as typed, while the request checked below has none.
    EXPECT_EQ(window->getInputTextId(), " a@b.c ");
    press(0);

    // Sending: a "Connecting..." note, every control frozen until the reply.
    ASSERT_TRUE(waitingForReply());
    EXPECT_EQ(popText(window->getChildByTag(DKeventCodeWindow::kMsgPopTag)),
              "Connecting... \n a@b.c ");
    EXPECT_FALSE(window->getIdBox()->isTouchEnabled());
    EXPECT_FALSE(window->getCodeBox()->isTouchEnabled());
    EXPECT_FALSE(window->getButtons()[0]->isTouchEnabled());
    EXPECT_FALSE(window->getButtons()[1]->isTouchEnabled());

    ASSERT_TRUE(runUntil([&] { return !waitingForReply() && !popTexts(*window).empty(); }));
    EXPECT_EQ(popTexts(*window), std::vector<std::string>{"Item obtained\nZcoin 50"});
    EXPECT_EQ(DKplayerdata::ref().zcoin, 150);
    EXPECT_EQ(audio.countOf(Op::PlayEffect, "snd_ios/sell.mp3"), 1u);

    const std::vector<test::HttpTestServer::Request> requests = server.requests();
    // Must stop the test on failure, since the next lines index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/rw_event/event.php");
    EXPECT_EQ(requests[0].header("content-type"),
              "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(requestPlaintext(), "a@b.c ABCD 100");

    // The window stays behind its message, and the owner hears of the close only after the tap.
    EXPECT_TRUE(windowOpen());
    EXPECT_TRUE(owner->tags.empty());
    dismiss();
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(owner->tags, std::vector<int>{85131});

    // The grant reached the save file, not just memory.
    test::resetGameSingletons();
    // With the singletons reset, 150 can only come from the file; without the reset the value
    // still in memory would satisfy the check.
    ASSERT_TRUE(DKplayerdata::ref().load(0));
    EXPECT_EQ(DKplayerdata::ref().zcoin, 150);

    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "POST evt code completed"),
              logLines.end());
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "response code: 200"), logLines.end());
    EXPECT_FALSE(logsHoldAKey());
}

// Each row is one complete exchange in a new window that starts from 100 zcoin, so a row that
// expects 100 shows that its reply changed nothing.
TEST_F(DKeventCodeWindowTest, EveryReplyEndsInOneMessageAndOnlyAValidGrantChangesZcoin)
{
    struct Case {
        const char* what;
        // The status counts before the body: the 500 row carries a known error text and still ends
        // as a connect error.
        int status;
        std::string body;
        // The full text of the single message. A server text of 1000 characters is cut to its
        // first 300, "Error" and 295 x, followed by three dots.
        std::string message;
        // Balance after the exchange. Adding gives 100 + 7 = 107, setting writes the last number,
        // 900, and 100 + 2147483647 stops at INT_MAX instead of overflowing.
        int zcoin;
    };
    // The three accepted grants come first, and the final balance check on disk depends on the
    // third being the last one saved. For a set grant the message names the amount, 50, and not
    // the new balance.
    const Case cases[] = {
        {"set", 200, test::makeGrant("vc_rotwatch_item\nevent\nset_zcoin\n50\n900\n"),
         "Item obtained\nZcoin 50", 900},
        {"body read to its zero byte", 200,
         test::makeGrant("vc_rotwatch_item\nevent\nadd_zcoin\n7\n0\n") + std::string(1, '\0') +
             "junk",
         "Item obtained\nZcoin 7", 107},
        {"sum beyond the int range", 200,
         test::makeGrant("vc_rotwatch_item\nevent\nadd_zcoin\n2147483647\n0\n"),
         "Item obtained\nZcoin 2147483647", INT_MAX},
        {"negative amount", 200, test::makeGrant("vc_rotwatch_item\nevent\nadd_zcoin\n-5\n0\n"),
         "msg error\ncode[-103]", 100},
        {"four lines", 200, test::makeGrant("vc_rotwatch_item\nevent\nadd_zcoin\n50\n"),
         "msg error\ncode[-101]", 100},
        {"vector not hex", 200, "QUJD " + std::string(32, 'x'), "msg error\ncode[-204]", 100},
        {"no envelope", 200, "abc", "msg error\ncode[-203]", 100},
        {"empty", 200, "", "msg error\ncode[-202]", 100},
        {"translated server text", 200, "Error_code_used", "That code has been used", 100},
        {"untranslated server text", 200, "Error_unknown_code", "Error_unknown_code", 100},
        {"server error", 500, "Error_code_used", "connect error\ncode[500]", 100},
        {"grant after a space", 200,
         " " + test::makeGrant("vc_rotwatch_item\nevent\nadd_zcoin\n7\n0\n"),
         "msg error\ncode[-203]", 100},
        {"too long for a grant", 200, std::string(1500, 'A'), "msg error\ncode[-201]", 100},
        // Cut off while arriving: still a reply that is too long.
        {"far too long", 200, std::string(100000, 'A'), "msg error\ncode[-201]", 100},
        {"long server text", 200, "Error" + std::string(995, 'x'),
         "Error" + std::string(295, 'x') + "...", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the row before; the first one, for instance, leaves 900.
        DKplayerdata::ref().zcoin = 100;
        setReply(c.status, c.body);
        // The server keeps the requests of earlier rows, so each row checks for exactly one more.
        const std::size_t before = server.requests().size();
        open();
        type(window->getIdBox(), "a@b.c");
        type(window->getCodeBox(), "CODE");
        press(0);
        ASSERT_TRUE(runUntil([&] { return !waitingForReply() && !popTexts(*window).empty(); }));
        EXPECT_EQ(server.requests().size(), before + 1);
        EXPECT_EQ(popTexts(*window), std::vector<std::string>{c.message});
        EXPECT_EQ(DKplayerdata::ref().zcoin, c.zcoin);
        dismiss();
        EXPECT_FALSE(windowOpen());
        owner->tags.clear();
    }
    // Only the three grants were saved: the last of them left 2147483647 on disk.
    test::resetGameSingletons();
    ASSERT_TRUE(DKplayerdata::ref().load(0));
    // The later rows put 100 back in memory, so finding INT_MAX on disk shows that none of them
    // wrote the file.
    EXPECT_EQ(DKplayerdata::ref().zcoin, INT_MAX);
    EXPECT_EQ(audio.countOf(Op::PlayEffect, "snd_ios/sell.mp3"), 3u);
}

TEST_F(DKeventCodeWindowTest, AnEmptyFieldAsksForBothAndTheWindowWaitsForInput)
{
    open();
    type(window->getIdBox(), "a@b.c");
    press(0);
    EXPECT_EQ(popTexts(*window), std::vector<std::string>{"Please input email and code"});
    // Nothing was sent, so the controls must not be frozen: the player has to be able to fill in
    // the other field.
    EXPECT_TRUE(window->getButtons()[0]->isTouchEnabled());
    EXPECT_TRUE(window->getCodeBox()->isTouchEnabled());
    dismiss();
    EXPECT_TRUE(windowOpen());
    EXPECT_TRUE(popTexts(*window).empty());
    EXPECT_TRUE(server.requests().empty());
    // Nothing is queued either, so the server's empty list is not just a request still on its way.
    EXPECT_EQ(client.getPendingCount(), 0u);
}

TEST_F(DKeventCodeWindowTest, AFieldOfSpacesIsAnEmptyField)
{
    // Each pair blanks a different field, so both fields are tested for being blank.
    for (const auto& [email, code] : {std::pair{"   ", "CODE"}, std::pair{"a@b.c", " "}}) {
        open();
        type(window->getIdBox(), email);
        type(window->getCodeBox(), code);
        press(0);
        EXPECT_EQ(popTexts(*window), std::vector<std::string>{"Please input email and code"});
        dismiss();
        EXPECT_TRUE(windowOpen());
        // The window does not close itself here. Left in place, it would share its tag with the
        // one opened in the next round.
        window->removeFromParentAndCleanup(true);
        app->step(0);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DKeventCodeWindowTest, ALongServerMessageIsShownNotAnEmptyBubble)
{
    setReply(200, "Error" + std::string(995, 'x'));
    open();
    const std::vector<std::string> texts = sendAndReadMessage("a@b.c", "CODE");
    ASSERT_EQ(texts.size(), 1u);
    const DKmsgPop* pop = nullptr;
    for (eng::Node* child : window->getChildren()) {
        // The cast gives null for children of other types, and those keep the earlier find, so the
        // last message bubble wins.
        pop = dynamic_cast<DKmsgPop*>(child) ? dynamic_cast<DKmsgPop*>(child) : pop;
    }
    ASSERT_NE(pop, nullptr);
    // The bubble holds drawn text (an empty one is just its 60 x 60 frame)
    // and fits the window.
    EXPECT_GT(pop->getWindowSize().height, 150.0f);
    EXPECT_LE(pop->getWindowSize().width, 1280.0f);
    EXPECT_LE(pop->getWindowSize().height, 720.0f);
}

TEST_F(DKeventCodeWindowTest, NoClosesTheWindowWithoutAsking)
{
    open();
    type(window->getIdBox(), "a@b.c");
    type(window->getCodeBox(), "CODE");
    // Both fields are filled, so it is the button and not a missing entry that prevents a request.
    press(1);
    app->advance(1.0f);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(owner->tags, std::vector<int>{85131});
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DKeventCodeWindowTest, PlainHttpToAnotherMachineIsNeverSent)
{
    useServer("http://events.example.com");
    open();
    EXPECT_EQ(sendAndReadMessage("a@b.c", "CODE"),
              std::vector<std::string>{"connect error\ncode[-1]"});
    // The address is refused before anything is queued, and the player sees the same code, -1, as
    // when no response arrives.
    EXPECT_EQ(client.getPendingCount(), 0u);
    dismiss();
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(owner->tags, std::vector<int>{85131});
}

TEST_F(DKeventCodeWindowTest, NoResponseAtAllIsAConnectError)
{
    open();
    // Calls the reply handler directly with a null response, so the message is there without
    // running any frames.
    window->onHttpEventCodeComp(client, nullptr);
    EXPECT_EQ(popTexts(*window), std::vector<std::string>{"connect error\ncode[-1]"});
    dismiss();
    EXPECT_FALSE(windowOpen());
}

TEST_F(DKeventCodeWindowTest, FieldsTakeAtMost84Characters)
{
    open();
    type(window->getIdBox(), std::string(100, 'x').c_str());
    EXPECT_EQ(window->getInputTextId(), std::string(84, 'x'));
    EXPECT_EQ(window->getIdBox()->getPlaceholder(), "Id");
    EXPECT_EQ(window->getCodeBox()->getPlaceholder(), "Code");
    EXPECT_EQ(window->getIdBox()->getReturnType(), eng::EditBox::ReturnType::Done);
    // A question like the others: in the middle of the screen, the two
    // fields under the text and above the answer buttons, inside the frame.
    const eng::ImageView* frame = window->getFrame();
    EXPECT_FLOAT_EQ(frame->getPositionY(), 360.0f);
    // Positions are taken as centres with y growing upwards, so the lower edge is the centre minus
    // half the height: 400 with a height of 100 gives 350.
    const float textBottom =
        window->getLabel()->getPositionY() - window->getLabel()->getRendererSize().height * 0.5f;
    const float top = frame->getContentSize().height;
    EXPECT_LE(window->getLabel()->getPositionY() +
                  window->getLabel()->getRendererSize().height * 0.5f,
              top);
    EXPECT_LT(window->getIdBox()->getPositionY() + 30, textBottom);
    EXPECT_LT(window->getCodeBox()->getPositionY() + 30, window->getIdBox()->getPositionY() - 30);
    EXPECT_GT(window->getCodeBox()->getPositionY() - 30,
              window->getButtons()[0]->getPositionY() +
                  window->getButtons()[0]->getContentSize().height * 0.5f);
}
