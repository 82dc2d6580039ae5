/*
 * Plays event codes, cloud backup and device linking from the player's side, and checks the
 * messages shown, the profile in memory and the files left on disk. A test opens a window or
 * listener through a helper, which answers it, runs `frames` until the reply has arrived and
 * returns the closing text. `frames` is what moves the network: it pumps the HTTP client, the
 * saved-games service if there is one, and the app. The server and its store stay up while
 * moveToAnotherMachine replaces the app, so two machines can meet on one server. `services` stays
 * null until a test makes it.
 */
#include "engine/services/remote_saved_games.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/button.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/online/DKcloudListener.h"
#include "game/online/DKeventCodeWindow.h"
#include "game/online/DKlinkCodeWindow.h"
#include "game/online/dkEventServer.h"
#include "game/online/sSupportInfo.h"
#include "game/progress/DKplayerdata.h"
#include "tests/game/online/eventWindowKit.h"
#include "tests/support/game_singletons.h"
#include "tests/support/touch_input.h"
#include "tests/tools/server/server_kit.h"
#include "tools/server/event_exchange.h"
#include "tools/server/open_store.h"

namespace {

namespace errors = rwserver::exchange_errors;

// The game's own client (the HTTP client, the event-code window, the cloud
// listener over RemoteSavedGames) against a real rotwatch-server over HTTPS
// with a certificate made for the test and trusted through the CA file.
class GameClientTest : public test::EventServerTest {
protected:
    void SetUp() override
    {
        // The certificate comes first, because the server's settings and the client's CA file
        // below both name files it writes.
        ASSERT_TRUE(test::makeSelfSignedCertificate(dir.path()));
        std::string error;
        store = rwserver::openStore(dir.file("server.db"), 8, error);
        ASSERT_NE(store, nullptr) << error;
        rwserver::ServerSettings settings = test::testServerSettings();
        settings.certFile = dir.file("cert.pem");
        settings.keyFile = dir.file("key.pem");
        server = std::make_unique<test::InProcessServer>(*store, settings);
        ASSERT_TRUE(server->isRunning());
        useServer(server->url());
        // The certificate is self-signed, so the file the server presents is also the root the
        // client has to trust.
        client.setCaFile(dir.file("cert.pem"));
        addButtonPictures();
    }
    void TearDown() override
    {
        // The client side goes before the server it talks to, and the server before the store it
        // was built over.
        services.reset();
        server.reset();
    }

    void addButtonPictures()
    {
        // Opaque white, 4 bytes a pixel. Registering the pictures under these names gives the
        // windows' buttons a texture without any file in the asset folder.
        const std::vector<std::uint8_t> pixels(120 * 60 * 4, 255);
        for (const char* name : {"ui/btn1_yes.png", "ui/btn1_no.png", "ui/button_scale9.png"}) {
            eng::TextureCache::get()->addTexture(name,
                                                 eng::Texture::createFromPixels(120, 60, pixels));
        }
    }
    /// A new machine: a fresh app with its own writable folder and no account yet.
    void moveToAnotherMachine()
    {
        // The service was built on the old app's writable folder, so it goes before that app.
        // `owner` is a raw pointer into the old scene and must not be used again until it is
        // replaced below.
        services.reset();
        owner->removeFromParentAndCleanup(true);
        app.reset();
        test::resetGameSingletons();
        app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, assets.root());
        app->platform().setEchoMessageBoxes(false);
        addButtonPictures();
        owner = test::ReportRecorder::create();
        app->scene().addChild(owner);
    }
    void connectServices()
    {
        services = std::make_unique<eng::RemoteSavedGames>(client, server->url(),
                                                           app->writableDir());
        services->initialize();
    }
    /// Frames as the app runs them, until `done`.
    bool frames(const std::function<bool()>& done)
    {
        // The limit is in real seconds because the reply comes over a real socket, while each turn
        // moves the app by 1/60 s however long it took. On a timeout the result is false, so a
        // lost reply fails the caller's check instead of hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            client.waitForActivity(0.005);
            client.pump();
            if (services) {
                services->pump();
            }
            app->step(1.0f / 60.0f);
        }
        return true;
    }
    void pressYes(DKmsgBox& box)
    {
        // Button 0 is the yes button. The tap goes through the touch dispatcher in scene
        // coordinates, so the button's local centre, (60, 30) for one of 120 x 60, is converted
        // first.
        const eng::Button* button = box.getButtons().at(0);
        const eng::Size size = button->getContentSize();
        test::tap(7, button->convertToWorldSpace(eng::Vec2{size.width * 0.5f, size.height * 0.5f}));
    }
    void type(eng::EditBox* box, const char* text)
    {
        // ASSERT_NE needs a void function and leaves only this one: the caller carries on after a
        // failure.
        ASSERT_NE(box, nullptr);
        box->beginEditing();
        box->insertText(text);
        box->pressReturn();
    }
    /// Redeems through the event-code window and returns its closing message.
    std::string redeem(const char* email, const char* code)
    {
        DKeventCodeWindow* window =
            DKeventCodeWindow::create(sReport(owner, &test::ReportRecorder::onReport));
        owner->addChild(window, 40, 85131);
        app->advance(0.4f);
        type(window->getIdBox(), email);
        type(window->getCodeBox(), code);
        pressYes(*window);
        // Waits for both: the kMsgPopTag child gone and some text on show. Text seen while that
        // child is still up is not taken for the answer.
        EXPECT_TRUE(frames([&] {
            return !window->getChildByTag(DKeventCodeWindow::kMsgPopTag) &&
                   !popTexts(*window).empty();
        }));
        // The texts are copied out before the window is dismissed; `window` is not touched after
        // that.
        const std::vector<std::string> texts = popTexts(*window);
        dismissWindow();
        return texts.empty() ? "<none>" : texts.back();
    }
    /// Runs the link-code window with `typed` in its field; its closing message.
    std::string link(const char* typed)
    {
        DKlinkCodeWindow* window = DKlinkCodeWindow::create(sReport(owner, &test::ReportRecorder::onReport));
        owner->addChild(window, 40, 85135);
        app->advance(0.4f);
        // Linking needs no e-mail, so the window hides that field and only the code box is filled
        // in.
        EXPECT_FALSE(window->getIdBox()->isVisible());
        // With nothing typed the window asks the server for a new code instead of using one.
        if (*typed) {
            type(window->getCodeBox(), typed);
        }
        pressYes(*window);
        EXPECT_TRUE(frames([&] {
            return !window->getChildByTag(DKlinkCodeWindow::kMsgPopTag) &&
                   !popTexts(*window).empty();
        }));
        const std::vector<std::string> texts = popTexts(*window);
        dismissWindow();
        return texts.empty() ? "<none>" : texts.back();
    }
    void dismissWindow()
    {
        // The middle of a 1280 x 720 screen; the frames after it give the window time to close.
        test::tap(8, {640, 360});
        app->advance(1.5f);
    }
    /// One cloud backup or restore, up to its closing message.
    std::string cloud(int mode, bool answerYes = true)
    {
        DKcloudListener* listener = DKcloudListener::create(mode, sReport{});
        owner->addChild(listener, 2115);
        // Stops at a question as well as at the end: the listener cannot end until the question is
        // answered, so waiting for the end alone would run into the time limit.
        EXPECT_TRUE(frames([&] {
            return listener->hasEnded() ||
                   listener->getChildByTag(DKcloudListener::kQuestionTag) != nullptr;
        })) << listener->getLogText();
        if (auto* question =
                dynamic_cast<DKmsgBox*>(listener->getChildByTag(DKcloudListener::kQuestionTag))) {
            // Calls the box's handler directly instead of tapping: button 0 is yes, button 1 no.
            question->onBtn(question->getButtons()[answerYes ? 0 : 1], 2);
            app->advance(1.0f);
        }
        EXPECT_TRUE(listener->hasEnded()) << listener->getLogText();
        // Read before the listener is removed, since the message is its child.
        const std::string text = popText(listener->getChildByTag(DKcloudListener::kPopTag));
        listener->removeFromParentAndCleanup(true);
        return text;
    }

    // Members are destroyed in reverse order, so each outlives those below that were built from
    // it: folder, store, server, service.
    test::TempDir dir;
    std::unique_ptr<rwserver::Store> store;
    std::unique_ptr<test::InProcessServer> server;
    std::unique_ptr<eng::RemoteSavedGames> services;
};

// A code without `expires` has no end date. The grant kind keeps its default, which the first test
// sees adding to the balance.
rwserver::EventCode code(const char* name, int amount, int uses,
                         std::optional<rwserver::UnixTime> expires = std::nullopt)
{
    rwserver::EventCode c;
    c.code = name;
    c.amount = amount;
    c.maxUses = uses;
    c.expires = expires;
    return c;
}

}  // namespace

TEST_F(GameClientTest, EventCodesOpenAndAreRedeemedOnceWithTheServersMessagesForRefusals)
{
    ASSERT_TRUE(store->addCode(code("SPRING", 500, 2)));
    // 1'000'000'000 is a moment in September 2001, so this code has expired whenever the test
    // runs.
    ASSERT_TRUE(store->addCode(code("OLD", 50, 5, 1'000'000'000)));
    ASSERT_TRUE(store->setSupporters({"Ann"}));

    // The supporters' check, as the options window sends it, opens event codes.
    eng::HttpRequestHandle check;
    bool answered = false;
    ASSERT_TRUE(dkSendSupportCheck(
        [&](eng::HttpClient&, const eng::HttpResponse* response) {
            // Set only when the reply is accepted, so a refused or broken one shows up as a
            // timeout in `frames`.
            answered = dkReadSupportReply(response);
        },
        check));
    ASSERT_TRUE(frames([&] { return answered; }));
    EXPECT_TRUE(sSupportInfo::ref().eventEnabled);
    EXPECT_EQ(sSupportInfo::ref().sponserLines,
              (std::vector<std::string>{"Rotwatch supporters", "Ann"}));

    DKplayerdata::ref().zcoin = 100;
    // SPRING has two uses. Ann takes one, and her second try is refused although the case differs;
    // Bo takes the last, so Cy is too late. Both grants go to the one local profile: 100 + 500 +
    // 500 = 1100, and the refusals add nothing.
    EXPECT_EQ(redeem("ann@mail.example", "spring"), "Item obtained\nZcoin 500");
    EXPECT_EQ(DKplayerdata::ref().zcoin, 600);
    EXPECT_EQ(redeem("ann@mail.example", "SPRING"), errors::kAlreadyRedeemed);
    EXPECT_EQ(redeem("bo@mail.example", "SPRING"), "Item obtained\nZcoin 500");
    EXPECT_EQ(redeem("cy@mail.example", "SPRING"), errors::kUsedUp);
    EXPECT_EQ(redeem("cy@mail.example", "OLD"), errors::kExpired);
    EXPECT_EQ(DKplayerdata::ref().zcoin, 1100);

    // The grants reached the save file.
    DKplayerdata::resetForTests();
    // The profile in memory was just reset, so the 1100 below has to come from the file.
    ASSERT_TRUE(DKplayerdata::ref().load(0));
    EXPECT_EQ(DKplayerdata::ref().zcoin, 1100);
    EXPECT_FALSE(logsHoldAKey());
}

TEST_F(GameClientTest, ABackupLinkedToAnotherMachineIsRestoredThereIntoTheSlotInUse)
{
    connectServices();
    EXPECT_FALSE(services->isSignedIn());
    DKplayerdata& first = DKplayerdata::ref();
    // The first machine plays in slot 2 and the second in slot 3, so a restore that went by the
    // backup's own slot would show in the file name checked below.
    ASSERT_TRUE(first.load(2));
    first.zcoin = 4321;
    ASSERT_TRUE(first.save());
    EXPECT_EQ(cloud(DKcloudListener::kModeUpload), "Upload complete");
    EXPECT_TRUE(services->isSignedIn());
    // The account token is the user's alone.
    struct stat info {};
    ASSERT_EQ(stat((app->writableDir() + eng::RemoteSavedGames::getTokenFileName()).c_str(), &info),
              0);
    // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::string shown = link("");
    // rfind from position 0 tests for a prefix. "Link code\n" is 10 characters long, so the code
    // is the 9 that follow.
    ASSERT_EQ(shown.rfind("Link code\n", 0), 0u) << shown;
    const std::string linkCode = shown.substr(10, 9);

    moveToAnotherMachine();
    connectServices();
    DKplayerdata& second = DKplayerdata::ref();
    ASSERT_TRUE(second.load(3));
    // A balance unlike the backup's 4321, saved to disk, so the restore has to replace real data.
    second.zcoin = 7;
    ASSERT_TRUE(second.save());
    // Before linking this machine's account (made on first use) has no backup.
    EXPECT_EQ(cloud(DKcloudListener::kModeDownload), "No save data on the cloud");

    EXPECT_EQ(link("WRONG-CODE"), "Link failed\nunknown or expired link code");
    EXPECT_EQ(link(linkCode.c_str()), "Device linked\nRestore now loads that device's backup");
    EXPECT_EQ(link(linkCode.c_str()), "Link failed\nunknown or expired link code");  // once only

    EXPECT_EQ(cloud(DKcloudListener::kModeDownload), "Download complete");
    EXPECT_EQ(DKplayerdata::ref().zcoin, 4321);
    std::string current;
    DKplayerdata::ref().getCurrentFilename(current);
    EXPECT_EQ(current, "playerdat3.txt");
    // The options window saves when it closes: into the slot in use.
    ASSERT_TRUE(DKplayerdata::ref().save());
    DKplayerdata::resetForTests();
    ASSERT_TRUE(DKplayerdata::ref().load(3));
    EXPECT_EQ(DKplayerdata::ref().zcoin, 4321);
}

TEST_F(GameClientTest, WithNoServerListeningEveryRequestEndsInTheUsualFailureMessage)
{
    // Read while the server still exists. Once it is stopped its port no longer answers, which
    // makes every connection fail.
    const int port = server->port();
    server.reset();
    useServer("https://127.0.0.1:" + std::to_string(port));
    // Built here because connectServices takes the address from the server that has just gone.
    services = std::make_unique<eng::RemoteSavedGames>(
        client, "https://127.0.0.1:" + std::to_string(port), app->writableDir());
    DKplayerdata::ref().load(1);
    EXPECT_EQ(cloud(DKcloudListener::kModeUpload),
              "Cloud connection failed\nCheck your internet connection\nand try again");
    // Only the start is compared, which leaves the error number after the bracket open.
    EXPECT_EQ(redeem("a@b.c", "X").rfind("connect error\ncode[", 0), 0u);
}
