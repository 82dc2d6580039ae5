/*
 * Checks the options window: its layout and dim, the volume steps, closing with a save, cloud
 * backup and restore, and the about, supporter and event code windows. The base fixture loads save
 * slot 2 and hangs the window under a recording owner, whose list of tags shows what was reported.
 * A second fixture adds a local HTTP server and a client for the supporter request. Nothing
 * arrives by itself: tests step the app's clock and pump the cloud service or the client before
 * they look at a result.
 */
#include "game/menus/DKoption.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rotwatch_settings.h"

#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/keys/key_code.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene.h"
#include "engine/services/local_saved_games.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/dkCrypto.h"
#include "game/data/dkUserFile.h"
#include "game/online/DKcloudListener.h"
#include "game/online/DKeventCodeWindow.h"
#include "game/online/DKlinkCodeWindow.h"
#include "game/online/DKsponserView.h"
#include "game/online/dkEventServer.h"
#include "game/online/sSupportInfo.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/dkProfileFile.h"
#include "game/progress/sProfileRecord.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkZOrder.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/http_test_server.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/touch_input.h"

namespace {

// A fixed vector, so the backup written by the restore test is encoded the same way on each run.
constexpr dkIv kIv = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The shape the pack's layout has: the body and the volume buttons in
// "group_right", each button holding its bar and its level.
const char* const kLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "Panel", "name": "group_right", "position": [1024, 0], "size": [0, 0], "children": [
        {"type": "ImageView", "name": "Image_options_back", "position": [-336, 426], "size": [660, 420], "anchor": [0.5, 0.5]},
        {"type": "Button", "name": "Button_vol_bgm", "tag": 65708, "position": [-96, 520], "size": [136, 110], "children": [
          {"type": "Panel", "name": "Panel_vol_bgm", "position": [43, 16], "size": [50, 6]},
          {"type": "Text", "name": "Label_vol_bgm", "position": [68, 34], "text": "OFF"}]},
        {"type": "Button", "name": "Button_vol_eff", "tag": 65710, "position": [-96, 400], "size": [136, 110], "children": [
          {"type": "Panel", "name": "Panel_vol_eff", "position": [43, 16], "size": [50, 6]},
          {"type": "Text", "name": "Label_vol_eff", "position": [68, 34], "text": "OFF"}]}]}
    ]
  }
})";

class DKoptionTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        startApp();
        layout = writeLayoutFile("option.json", kLayout);
        // The slot picks the file that closing writes, playerdat2.txt, and it must still be 2
        // after a restore.
        ASSERT_TRUE(DKplayerdata::ref().load(2));
    }
    void TearDown() override
    {
        if (owner) {
            // The window goes first and one more frame runs, while the test's server settings
            // still hold. Only then are the settings cleared, so the next test does not inherit
            // them, and the app taken down.
            owner->removeAllChildren();
        }
        app->step(0);
        dkSetEventServerConfigForTests(std::nullopt);
        MenuFixture::TearDown();
    }
    void open()
    {
        option = DKoption::create(layout.c_str(), {0, 0}, toOwner());
        ASSERT_NE(option, nullptr);
        owner->addChild(option, kPopupZOrder);
        // Runs a frame without moving the clock, so the dim's fade has yet to play. Tests that
        // expect its full opacity of 128 advance the time themselves.
        app->step(0);
    }
    eng::Widget* right() const { return option->getRoot()->findChildByName("group_right"); }
    // Searches group_right because the buttons the window builds itself are added there, next to
    // those from the layout.
    eng::Widget* control(int tag) const { return right()->findChildByTag(tag); }
    // Calls the handler directly with 2, the release, so neither touch positions nor other windows
    // in front matter. The tests of closing by a tap send real touches instead.
    void press(int tag) { option->onUiControl(UICTRL_BUTTON, 2, control(tag)); }
    float barWidth(int tag, const char* bar) const
    {
        return control(tag)->findChildByName(bar)->getContentSize().width;
    }
    std::string level(int tag) const
    {
        const auto* text = dynamic_cast<eng::Text*>(
            control(tag)->findChildByName(tag == 65708 ? "Label_vol_bgm" : "Label_vol_eff"));
        return text ? text->getString() : "<none>";
    }
    // Null both when no child has the tag and when that child is of another type, so it also
    // serves to check that the panel is gone.
    DKmsgPop* versionPop() const { return dynamic_cast<DKmsgPop*>(option->getChildByTag(85132)); }
    std::string profilePath(int slot) const
    {
        return app->writableDir() + "playerdat" + std::to_string(slot) + ".txt";
    }
    // The first button is yes and the second no. The second of time afterwards lets the box finish
    // before the caller looks at the outcome.
    void answerBox(DKmsgBox* box, bool yes)
    {
        ASSERT_NE(box, nullptr);
        box->onBtn(box->getButtons()[yes ? 0 : 1], 2);
        app->advance(1.0f);
    }

    std::string layout;
    // Belongs to the owner once added. Tests that close the window set this to null, since it must
    // not be used after that.
    DKoption* option = nullptr;
};

}  // namespace

TEST_F(DKoptionTest, BuildsTheInfoAndCloudButtonsLeftOfTheMusicButton)
{
    open();
    const eng::Vec2 music = control(65708)->getPosition();
    const struct {
        int tag;
        float dx;
    } expected[] = {{65739, -160}, {65740, -320}, {65741, -480}};
    // These buttons are not in the layout; the window creates them and places them from the music
    // button. With that at x -96, they stand at -256, -416 and -576 on the same height.
    for (const auto& e : expected) {
        auto* button = dynamic_cast<eng::Button*>(control(e.tag));
        ASSERT_NE(button, nullptr) << e.tag;
        EXPECT_EQ(button->getParent(), right());
        EXPECT_EQ(button->getPosition(), (eng::Vec2{music.x + e.dx, music.y}));
        EXPECT_EQ(button->getLocalZOrder(), 41);
        EXPECT_TRUE(button->isTouchEnabled());
    }
    ASSERT_NE(option->getBackLayer(), nullptr);
    EXPECT_EQ(option->getBackLayer()->getTag(), 128);
    // The dim covers the whole window; the body sits in its middle, clear
    // of the map menu's buttons on the right edge.
    EXPECT_EQ(option->getBackLayer()->getContentSize(), (eng::Size{1024, 768}));
    app->advance(0.5f);
    EXPECT_EQ(option->getBackLayer()->getOpacity(), 128);
    const eng::Widget* body = right()->findChildByName("Image_options_back");
    ASSERT_NE(body, nullptr);
    // By the layout alone the body's middle would be at 1024 - 336 = 688 and 426, so the window
    // itself has to bring it to 512 and 384.
    const eng::Vec2 centre = body->convertToWorldSpace(
        eng::Vec2{body->getContentSize().width * 0.5f, body->getContentSize().height * 0.5f});
    EXPECT_NEAR(centre.x, 512, 0.5f);
    EXPECT_NEAR(centre.y, 384, 0.5f);
    // It does not slide in.
    EXPECT_FALSE(option->isAnimated());
    EXPECT_EQ(option->getPosition(), (eng::Vec2{0, 0}));
}

TEST_F(DKoptionTest, EscOnTheAboutPanelClosesOnlyIt)
{
    open();
    press(65739);
    ASSERT_NE(versionPop(), nullptr);
    app->advance(1.0f);
    // The return value tells that the key was used. One Esc must be spent on the panel and not
    // reach the options window behind it, which is why the parent is checked afterwards.
    EXPECT_TRUE(app->director().getKeyDispatcher().dispatchKey(eng::KeyCode::Escape));
    app->advance(1.0f);
    EXPECT_EQ(versionPop(), nullptr);
    EXPECT_EQ(option->getParent(), owner);
}

TEST_F(DKoptionTest, TheLinkWindowIsACentredDimmedQuestionEscClosesAndOptionsKeepsItsDim)
{
    open();
    app->advance(1.0f);
    ASSERT_NE(option->getBackLayer(), nullptr);
    // Checked before and after the link window, so that closing the inner window is seen to leave
    // the outer dim alone.
    EXPECT_EQ(option->getBackLayer()->getOpacity(), 128);
    press(65742);
    auto* link = dynamic_cast<DKlinkCodeWindow*>(option->getChildByTag(85135));
    ASSERT_NE(link, nullptr);
    app->advance(1.0f);
    // The question sits in the middle of the window, over its own dim.
    const eng::Vec2 centre = link->getFrame()->convertToWorldSpace(
        eng::Vec2{link->getFrame()->getContentSize().width * 0.5f,
                  link->getFrame()->getContentSize().height * 0.5f});
    EXPECT_NEAR(centre.x, 512, 0.5f);
    EXPECT_NEAR(centre.y, 384, 0.5f);
    EXPECT_GT(link->getOpacity(), 0);
    // Esc answers no: the link window goes, Options stays with its dim.
    EXPECT_TRUE(app->director().getKeyDispatcher().dispatchKey(eng::KeyCode::Escape));
    app->advance(1.0f);
    EXPECT_EQ(option->getChildByTag(85135), nullptr);
    EXPECT_EQ(option->getParent(), owner);
    ASSERT_NE(option->getBackLayer(), nullptr);
    EXPECT_EQ(option->getBackLayer()->getOpacity(), 128);
}

TEST_F(DKoptionTest, TheLinkButtonUnderTheBackupButtonOpensTheLinkCodeWindow)
{
    open();
    const eng::Vec2 music = control(65708)->getPosition();
    auto* link = dynamic_cast<eng::Button*>(control(65742));
    ASSERT_NE(link, nullptr);
    // Directly below the backup button, which is also 320 left of the music button: from (-96,
    // 520) this gives (-416, 400).
    EXPECT_EQ(link->getPosition(), (eng::Vec2{music.x - 320, music.y - 120}));
    press(65742);
    EXPECT_NE(dynamic_cast<DKlinkCodeWindow*>(option->getChildByTag(85135)), nullptr);
}

TEST_F(DKoptionTest, VolumeButtonsStepByAThirdAndWrap)
{
    // Starting at full volume makes the first press wrap, since a further step would pass 1.
    DKplayerdata::ref().setVolBgm(1.0f);
    DKplayerdata::ref().setVolEff(1.0f);
    open();
    EXPECT_FLOAT_EQ(barWidth(65708, "Panel_vol_bgm"), 50);

    EXPECT_EQ(level(65708), "100%");
    // Each press adds 0.33, and a sum above 1 goes back to the start: 0.99 + 0.33 = 1.32 becomes
    // 0. The bar is 50 wide at full volume, so 0.33 shows as 16.5.
    const float music[] = {0.0f, 0.33f, 0.66f, 0.99f, 0.0f};
    const float bars[] = {0.0f, 16.5f, 33.0f, 49.5f, 0.0f};
    // Each button also says its level in words.
    const char* const levels[] = {"OFF", "33%", "66%", "99%", "OFF"};
    for (int i = 0; i < 5; ++i) {
        press(65708);
        EXPECT_NEAR(DKplayerdata::ref().volBgm, music[i], 1e-5) << i;
        EXPECT_EQ(level(65708), levels[i]) << i;
        EXPECT_NEAR(barWidth(65708, "Panel_vol_bgm"), bars[i], 1e-4) << i;
        EXPECT_FLOAT_EQ(control(65708)->findChildByName("Panel_vol_bgm")->getContentSize().height,
                        6);
        // The player must hear the change at once, so the audio backend is checked after each
        // press and not just the stored value.
        EXPECT_NEAR(audio.getMusicVolume(), music[i], 1e-5) << i;
    }
    // Effects wrap to almost silent, never to 0.
    const float effects[] = {0.001f, 0.331f, 0.661f, 0.991f, 0.001f};
    for (int i = 0; i < 5; ++i) {
        press(65710);
        EXPECT_NEAR(DKplayerdata::ref().volEff, effects[i], 1e-5) << i;
        EXPECT_NEAR(barWidth(65710, "Panel_vol_eff"), effects[i] * 50, 1e-4) << i;
        EXPECT_EQ(level(65710), levels[i]) << i;  // 0.001 is as good as off
        EXPECT_NEAR(audio.getEffectsVolume(), effects[i], 1e-5) << i;
    }
    // Only releases count.
    option->onUiControl(UICTRL_BUTTON, 0, control(65708));
    EXPECT_NEAR(DKplayerdata::ref().volBgm, 0.0f, 1e-5);
}

TEST_F(DKoptionTest, ATapOutsideTheControlsClosesAndSaves)
{
    // Without an earlier file, finding one at the end proves that closing wrote it.
    ASSERT_FALSE(std::filesystem::exists(profilePath(2)));
    open();
    // A tap on a control is the control's, not the window's.
    const eng::Widget* music = control(65708);
    const eng::Vec2 onMusic = music->convertToWorldSpace(music->getAnchorPointInPoints());
    const float before = DKplayerdata::ref().volBgm;
    // A real touch at the button's anchor point. It has to change the volume and must not be taken
    // as a tap outside, which would put a tag in the owner's list.
    test::tap(1, onMusic);
    app->step(0.1f);
    EXPECT_NE(DKplayerdata::ref().volBgm, before);
    EXPECT_TRUE(owner->tags.empty());

    // This point lies outside the controls, so the window closes, reports once and leaves its
    // owner.
    test::tap(2, eng::Vec2{100, 100});
    app->step(0);
    ASSERT_EQ(owner->tags.size(), 1u);
    EXPECT_EQ(owner->tags[0], TAG_CLOSE);
    EXPECT_TRUE(owner->getChildren().empty());
    // Saved although nothing had to be.
    EXPECT_TRUE(std::filesystem::exists(profilePath(2)));
    option = nullptr;
}

TEST_F(DKoptionTest, ClosingWhenTheSaveFailsSaysWhatAndWhereAndStillCloses)
{
    // A directory with the save file's name makes the final replacement fail, while the rest of
    // the window works as usual.
    ASSERT_TRUE(std::filesystem::create_directory(profilePath(2)));
    open();
    app->platform().clearMessageBoxes();  // the sparse test tables' own complaints
    test::tap(2, eng::Vec2{100, 100});
    app->step(0);
    ASSERT_EQ(owner->tags.size(), 1u);
    EXPECT_EQ(owner->tags[0], TAG_CLOSE);
    const auto& boxes = app->platform().getMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ERROR");
    // The message has to name both the failed step and the full path, so the player can find the
    // cause. Only this part of the text is compared.
    EXPECT_NE(boxes[0].text.find("could not be saved (cannot replace " + profilePath(2)),
              std::string::npos)
        << boxes[0].text;
    option = nullptr;
}

TEST_F(DKoptionTest, ARestoreReportsSaveReloadedWhileTheWindowStaysOpen)
{
    eng::LocalSavedGames services(app->writableDir());
    services.initialize();
    services.setSignedIn(true);
    // The backup is made for slot 1 while slot 2 is being played. The checks at the end show that
    // its 900 coins are taken over but not its slot number.
    sProfileRecord backup;
    backup.init(1);
    backup.zcoin = 900;
    const auto bytes =
        dkEncodeUserFile(dkProfileText(backup), rotwatch::settings::kUserFileKey, kIv).value();
    // Stored in the service's own folder under the name the download asks for, encoded with the
    // user file key like a save.
    test::writeFileOrFail(services.getFolder() + "rotwatch_backup.data",
                          std::string(bytes.begin(), bytes.end()));
    open();
    const int ownTag = option->getTag();

    // Declining the first question starts nothing.
    press(65741);
    answerBox(childrenOf<DKmsgBox>(option).at(0), false);
    EXPECT_TRUE(childrenOf<DKcloudListener>(option).empty());

    // Asked again from the start. Finding exactly one box also shows that the declined one is
    // gone.
    press(65741);
    std::vector<DKmsgBox*> boxes = childrenOf<DKmsgBox>(option);
    ASSERT_EQ(boxes.size(), 1u);
    // The question carries the tag of the button that opened it; the backup question does the same
    // with 65740.
    EXPECT_EQ(boxes[0]->getTag(), 65741);
    EXPECT_EQ(boxes[0]->getLocalZOrder(), 2114);
    EXPECT_EQ(firstTextIn(boxes[0]->getFrame()),
              "Load save data backed up on GooglePlay\n\nLoading save data from GooglePlay "
              "will\ndelete current save data\nAre you sure?");
    answerBox(boxes[0], true);
    std::vector<DKcloudListener*> listeners = childrenOf<DKcloudListener>(option);
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0]->getLocalZOrder(), 2115);
    EXPECT_EQ(listeners[0]->getMode(), DKcloudListener::kModeDownload);
    // The service answers only when pumped, and the listener gets frames to act on the answer. A
    // few rounds of both bring it to its own question.
    for (int i = 0; i < 4; ++i) {
        services.pump();
        app->step(1.0f / 60.0f);
    }
    // A second yes, asked by the listener itself, is needed before the current save is replaced.
    answerBox(dynamic_cast<DKmsgBox*>(listeners[0]->getChildByTag(DKcloudListener::kQuestionTag)),
              true);

    ASSERT_EQ(owner->tags.size(), 1u);
    EXPECT_EQ(owner->tags[0], TAG_SAVE_RELOADED);
    // The window was still attached when it reported, and its own tag must be the same afterwards,
    // though the report carried TAG_SAVE_RELOADED.
    EXPECT_TRUE(owner->attached[0]);
    EXPECT_EQ(option->getParent(), owner);
    EXPECT_EQ(option->getTag(), ownTag);
    EXPECT_EQ(DKplayerdata::ref().zcoin, 900);
    EXPECT_EQ(DKplayerdata::ref().slot, 2);
    // The service is local to this test and is destroyed before TearDown runs, so the window and
    // its listener are removed while it still exists.
    owner->removeAllChildren();
    app->step(0);
}

TEST_F(DKoptionTest, AnAcceptedBackupQuestionStartsAnUpload)
{
    eng::LocalSavedGames services(app->writableDir());
    services.setSignedIn(true);
    open();
    press(65740);
    std::vector<DKmsgBox*> boxes = childrenOf<DKmsgBox>(option);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getTag(), 65740);
    EXPECT_EQ(firstTextIn(boxes[0]->getFrame()), "Do you want to back up\nsave data to GooglePlay?");
    answerBox(boxes[0], true);
    std::vector<DKcloudListener*> listeners = childrenOf<DKcloudListener>(option);
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0]->getMode(), DKcloudListener::kModeUpload);
    // The upload is finished by the pump; the file in the service's folder is the proof.
    services.pump();
    EXPECT_TRUE(std::filesystem::exists(services.getFolder() + "rotwatch_backup.data"));
    // An upload is no news for the owner.
    EXPECT_TRUE(owner->tags.empty());
    // As in the restore test, the listener must go before the local service does.
    owner->removeAllChildren();
    app->step(0);
}

TEST_F(DKoptionTest, TheEventCodeWindowsEndIsPassedOnWhileTheWindowStaysOpen)
{
    open();
    const int ownTag = option->getTag();
    // Opened directly, so neither a server nor a supporter reply is needed here.
    option->showEventCodeWindow();
    auto* window = dynamic_cast<DKeventCodeWindow*>(option->getChildByTag(85131));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), 40);
    // The code window is itself a DKmsgBox, so the same helper can answer it. Leaving it with no
    // is reported to the owner as well.
    answerBox(window, false);
    ASSERT_EQ(owner->tags.size(), 1u);
    EXPECT_EQ(owner->tags[0], DKoption::TAG_EVENT_CODE_DONE);
    EXPECT_TRUE(owner->attached[0]);
    EXPECT_EQ(option->getTag(), ownTag);
    EXPECT_EQ(option->getChildByTag(85131), nullptr);
}

class DKoptionInfoTest : public DKoptionTest {
protected:
    // Starts a server that gives the same body to every request and points the event settings at
    // it. Call it before the press that sends the request. The handler holds its own copy of the
    // body because it runs after this method has returned.
    void serve(std::string body)
    {
        server =
            std::make_unique<test::HttpTestServer>([body](const test::HttpTestServer::Request&) {
                return test::HttpTestServer::Reply{200, body};
            });
        dkSetEventServerConfigForTests(sEventServerConfig{server->url(""),
                                                          rotwatch::settings::kEventRequestKey,
                                                          rotwatch::settings::kEventReplyKey});
    }
    void awaitReplies()
    {
        // The limit on the rounds keeps a reply that never comes from hanging the test; the check
        // below then fails instead. The last step gives the window a frame after the reply.
        for (int i = 0; i < 400 && client.getPendingCount() > 0; ++i) {
            client.waitForActivity(0.05);
            client.pump();
        }
        ASSERT_EQ(client.getPendingCount(), 0u);
        app->step(0);
    }

    // Nothing hands this client to the window, yet its pending count rises with the window's
    // request, so that count shows whether one was sent.
    eng::HttpClient client;
    std::unique_ptr<test::HttpTestServer> server;
};

TEST_F(DKoptionInfoTest, TheFirstPressBlocksWhileTheSupportersAreAskedForOnce)
{
    serve("");
    open();
    press(65739);
    // The about panel: the name, the version, the makers and the libraries
    // with their licences, in the middle of the window; a tap closes it.
    ASSERT_NE(versionPop(), nullptr);
    EXPECT_EQ(versionPop()->getMode(), 0);
    EXPECT_EQ(versionPop()->getLocalZOrder(), 64);
    const std::string about = firstTextIn(versionPop()->getWindow());
    // Searching from position 0 only and expecting 0 tests that the text begins with these lines.
    EXPECT_EQ(about.rfind("ROTWATCH\nver 1.0.0\n", 0), 0u) << about;
    for (const char* word : {"Rotwatch team", "SDL2", "zlib licence", "OpenSSL - Apache 2.0",
                             "SIL Open Font Licence"}) {
        EXPECT_NE(about.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(versionPop()->getWindow()->getPosition(), (eng::Vec2{512, 384}));
    // The request is already on its way while the panel is showing.
    EXPECT_EQ(client.getPendingCount(), 1u);

    awaitReplies();
    // The reply does not take the panel away.
    ASSERT_NE(versionPop(), nullptr);
    // Removed by hand, so that the panel found after the second press must be a new one.
    versionPop()->removeFromParentAndCleanup(true);
    EXPECT_TRUE(sSupportInfo::ref().supportChecked);
    // No supporters: the page shows its heading only; no event codes.
    auto* view = dynamic_cast<DKsponserView*>(option->getChildByTag(85133));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLocalZOrder(), 39);
    EXPECT_EQ(option->getChildByTag(85131), nullptr);
    view->removeFromParentAndCleanup(true);

    // The answer is remembered: with no supporters and no event, a second press shows the panel
    // again and sends nothing, so the server still counts one request.
    press(65739);
    ASSERT_NE(versionPop(), nullptr);
    EXPECT_EQ(versionPop()->getMode(), 0);
    EXPECT_EQ(client.getPendingCount(), 0u);
    EXPECT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].target, "/rw_event/support_check.php");
}

TEST_F(DKoptionInfoTest, AnOpenEventOpensTheEventCodeWindowEveryTime)
{
    // Unlike the empty reply above, this one lists names and ends with __EVT, and the event code
    // window opens beside the supporter page.
    serve("nobody\nAlice\n__EVT");
    open();
    press(65739);
    awaitReplies();
    EXPECT_NE(dynamic_cast<DKsponserView*>(option->getChildByTag(85133)), nullptr);
    EXPECT_NE(dynamic_cast<DKeventCodeWindow*>(option->getChildByTag(85131)), nullptr);
    // The first window is destroyed, so what the second one knows cannot have been kept in the
    // window itself.
    owner->removeAllChildren();
    app->step(0);

    // Later presses show the page and the window at once, with no pop and no request.
    open();
    press(65739);
    EXPECT_NE(dynamic_cast<DKsponserView*>(option->getChildByTag(85133)), nullptr);
    EXPECT_NE(dynamic_cast<DKeventCodeWindow*>(option->getChildByTag(85131)), nullptr);
    EXPECT_EQ(versionPop(), nullptr);
    EXPECT_EQ(server->requests().size(), 1u);
}

TEST_F(DKoptionInfoTest, AServerThatMayNotBeUsedIsNeverAskedAndNothingBlocks)
{
    // No local server is started here; the settings name an outside host over plain http, which
    // the window must not contact.
    dkSetEventServerConfigForTests(sEventServerConfig{"http://example.com",
                                                      rotwatch::settings::kEventRequestKey,
                                                      rotwatch::settings::kEventReplyKey});
    open();
    press(65739);
    ASSERT_NE(versionPop(), nullptr);
    EXPECT_EQ(versionPop()->getMode(), 0);
    EXPECT_EQ(client.getPendingCount(), 0u);
    // The check counts as done although nothing was sent, so the about panel simply shows and no
    // reply is waited for.
    EXPECT_TRUE(sSupportInfo::ref().supportChecked);
}
