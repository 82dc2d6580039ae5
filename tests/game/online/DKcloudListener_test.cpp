/*
 * Tests sending the player's profile to the cloud and restoring it, using a client that keeps its
 * saved games in a local folder. start() puts a listener for one of the two directions under the
 * owner node, and frames() then delivers the client's replies and moves the scene until a message
 * or a yes/no question is up. answer() settles that question, and a completed restore reports to
 * the owner. The profile singleton, the slot files and the client's folder are shared state, so
 * most tests compare them before and after.
 */
#include "game/online/DKcloudListener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <utime.h>

#include "rotwatch_settings.h"

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/services/local_saved_games.h"
#include "engine/services/saved_game.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKstrWriter.h"
#include "game/data/dkCrypto.h"
#include "game/data/dkUserFile.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/dkProfileFile.h"
#include "game/progress/sProfileRecord.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/menu_fixture.h"

namespace {

// A fixed vector makes profileBytes() give the same bytes for the same record on each run.
constexpr dkIv kIv = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

using Op = eng::LocalSavedGames::Operation;

// The plaintext of an encrypted profile file, or "" when there is none.
std::string plainProfile(const std::string& path)
{
    return DKstrWriter::loadEncripted(path, true, 0, nullptr).value_or("");
}

class DKcloudListenerTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        // The question shows the time of the backup as text, and the tests expect it in UTC.
        // tzset() makes the C library take up the changed variable.
        setenv("TZ", "UTC", 1);
        tzset();
        startApp();
        // The client's folder lies in the app's writable directory, so the app has to be started
        // first.
        services = std::make_unique<eng::LocalSavedGames>(app->writableDir());
        services->initialize();
        services->setSignedIn(true);
        // What the options window's owner sees: the profile is already the restored one.
        owner->note = [](eng::Ref*) { return DKplayerdata::ref().zcoin; };
        // The player is on slot 2, so a restore that wrote anywhere else would show.
        DKplayerdata& profile = DKplayerdata::ref();
        ASSERT_TRUE(profile.load(2));
        // The save puts these 10 coins into the file of slot 2 as well, which gives the tests both
        // a value in memory and a file to find unchanged.
        profile.zcoin = 10;
        ASSERT_TRUE(profile.save());
    }
    void TearDown() override
    {
        // This reads the listener, so a test whose listener has already been destroyed must set
        // the pointer to null first.
        if (listener && listener->getParent()) {
            listener->removeFromParentAndCleanup(true);
        }
        // Runs one more frame while the client still exists, because a listener that goes away
        // takes itself off the client.
        app->step(0);
        services.reset();
        MenuFixture::TearDown();
    }

    void start(int mode)
    {
        listener = DKcloudListener::create(mode, toOwner());
        ASSERT_NE(listener, nullptr);
        owner->addChild(listener, 2115);
    }
    /// One frame as the app runs it: the client answers, then the scene moves.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // One test drops the client, and the scene can still be stepped without it.
            if (services) {
                services->pump();
            }
            app->step(1.0f / 60.0f);
        }
    }
    // Looked up again at each call, so no old pointer is kept when the listener changes its
    // message. Null when no message is up.
    DKmsgPop* pop() const
    {
        return dynamic_cast<DKmsgPop*>(listener->getChildByTag(DKcloudListener::kPopTag));
    }
    std::string popText() const { return pop() ? firstTextIn(pop()->getWindow()) : "<none>"; }
    DKmsgBox* question() const
    {
        return dynamic_cast<DKmsgBox*>(listener->getChildByTag(DKcloudListener::kQuestionTag));
    }
    void answer(bool yes)
    {
        DKmsgBox* box = question();
        ASSERT_NE(box, nullptr);
        // The first button is yes and the second is no.
        box->onBtn(box->getButtons()[yes ? 0 : 1], 2);
        app->advance(1.0f);  // the box's closing animation, then its report
    }
    std::string profilePath(int slot) const
    {
        return app->writableDir() + "playerdat" + std::to_string(slot) + ".txt";
    }
    /// Puts a saved game on the "cloud" as if another device had saved it.
    void putCloudSave(const std::vector<std::uint8_t>& bytes, const std::string& device,
                      std::time_t modified = 1700000000)
    {
        // A saved game consists of two files with the same name: .data for the content and .device
        // for the device it came from.
        const std::string data = services->getFolder() + "rotwatch_backup.data";
        test::writeFileOrFail(data, std::string(bytes.begin(), bytes.end()));
        test::writeFileOrFail(services->getFolder() + "rotwatch_backup.device", device);
        // The file's modification time is what the question shows as the time of the backup. It is
        // set after the writing, which would otherwise put the current time there. The default
        // 1700000000 is 2023-11-14 22:13:20 in UTC.
        utimbuf times{modified, modified};
        ASSERT_EQ(utime(data.c_str(), &times), 0);
    }
    /// An encrypted profile file holding `record`.
    static std::vector<std::uint8_t> profileBytes(const sProfileRecord& record)
    {
        // Uses the app's own key for user files, so the listener can decrypt the result. A failed
        // encoding gives an empty vector.
        return dkEncodeUserFile(dkProfileText(record), rotwatch::settings::kUserFileKey, kIv)
            .value_or(std::vector<std::uint8_t>{});
    }
    static sProfileRecord recordWithZcoin(int zcoin)
    {
        sProfileRecord record;
        // The record is made for slot 3 while the player is on slot 2, so a restore that took over
        // the record's slot would show up in the checks on slot 2.
        record.init(3);
        record.zcoin = zcoin;
        return record;
    }
    void downloadUpToTheQuestion()
    {
        start(DKcloudListener::kModeDownload);
        // Four frames are enough even when the client has to sign in before it lists and loads.
        frames(4);
        ASSERT_NE(question(), nullptr) << listener->getLogText();
    }

    std::unique_ptr<eng::LocalSavedGames> services;
    DKcloudListener* listener = nullptr;
};

}  // namespace

TEST_F(DKcloudListenerTest, UploadWhileSignedInSendsTheSlotFileAndEndsWithUploadComplete)
{
    start(DKcloudListener::kModeUpload);
    // Blocking status pop first, above the log.
    ASSERT_NE(pop(), nullptr);
    // Mode 1 is the status pop that stays up while work goes on; mode 0, checked further down, is
    // the closing message that a tap removes.
    EXPECT_EQ(pop()->getMode(), 1);
    EXPECT_EQ(popText(), "Connecting...");
    EXPECT_EQ(pop()->getLocalZOrder(), DKcloudListener::kPopZOrder);
    // The log is for the developer: the only thing on the screen is the pop.
    EXPECT_EQ(listener->getChildrenCount(), 1u);
    EXPECT_EQ(services->getListener(), listener);

    frames(2);
    const std::string log = listener->getLogText();
    // A reverse search from position 0 can match only at the very start, so this checks how the
    // log begins.
    EXPECT_EQ(
        log.rfind("Cloud service\nupload:pPLAYERDAT saved\nupload:pPLAYERDAT read file comp:", 0),
        0u)
        << log;
    EXPECT_EQ(popText(), "Upload complete");
    EXPECT_EQ(pop()->getMode(), 0);
    // An upload leaves the profile as it is, so the owner has nothing to be told.
    EXPECT_EQ(owner->count(), 0);
    // The cloud holds the slot's file byte for byte.
    EXPECT_EQ(test::readFileBytes(services->getFolder() + "rotwatch_backup.data"),
              test::readFileBytes(profilePath(2)));

    // Tapping the message away removes the listener, which leaves the client.
    pop()->onBtn(pop()->getCatcher(), 2);
    // Keeps the listener readable after it has left its parent. The fixture's pointer is cleared
    // further down, so TearDown() does not touch a listener that is gone.
    eng::RefPtr<DKcloudListener> kept(listener);
    app->advance(0.5f);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getChildByTag(DKcloudListener::kPopTag), nullptr);
    listener = nullptr;
    kept = nullptr;
    EXPECT_EQ(services->getListener(), nullptr);
}

TEST_F(DKcloudListenerTest, SignsInThenRestoresIntoTheSlotInUse)
{
    // Overrides the signed-in state from SetUp(), so the sign-in becomes the first step of the
    // restore.
    services->setSignedIn(false);
    putCloudSave(profileBytes(recordWithZcoin(500)), "Pixel");
    downloadUpToTheQuestion();
    EXPECT_NE(
        listener->getLogText().find("_AUTH_SUCCESS\n_CONNECTED\nDataName:\nrotwatch_backup\n"),
        std::string::npos)
        << listener->getLogText();
    EXPECT_EQ(question()->getLocalZOrder(), DKcloudListener::kQuestionZOrder);
    EXPECT_EQ(firstTextIn(question()->getFrame()),
              "[Pixel] 2023-11-14 22:13:20\nDo you want to use this save data?");
    // Until the answer the profile is the player's own, and the staging file
    // is none of the profile files.
    EXPECT_EQ(DKplayerdata::ref().zcoin, 10);
    const std::string staging = DKcloudListener::getStagingPath();
    EXPECT_TRUE(std::filesystem::exists(staging));
    for (int slot = 0; slot <= 3; ++slot) {
        EXPECT_NE(staging, profilePath(slot));
    }

    answer(true);
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(owner->lastSender(), listener);
    // The note is taken at the moment of the report, so 500 here proves that the profile was
    // replaced before the owner heard of it.
    EXPECT_EQ(owner->notes, std::vector<int>{500});
    EXPECT_EQ(DKplayerdata::ref().slot, 2);
    EXPECT_EQ(popText(), "Download complete");
    EXPECT_FALSE(std::filesystem::exists(staging));
    // Nothing was written to another slot; the next save writes slot 2.
    EXPECT_FALSE(std::filesystem::exists(profilePath(1)));
    EXPECT_FALSE(std::filesystem::exists(profilePath(3)));
    ASSERT_TRUE(DKplayerdata::ref().save());
    EXPECT_EQ(plainProfile(profilePath(2)), dkProfileText(DKplayerdata::ref()));
    // The line breaks around the number make it match a whole line, so 1500 would not pass for
    // 500.
    EXPECT_NE(plainProfile(profilePath(2)).find("\n500\n"), std::string::npos);
}

TEST_F(DKcloudListenerTest, DecliningTheRestoreChangesNothing)
{
    sProfileRecord slotOne;
    slotOne.init(1);
    slotOne.zcoin = 42;
    // The lambda is called on the spot and turns the bytes into the string that writeFileOrFail()
    // is given.
    test::writeFileOrFail(profilePath(1), [&] {
        const auto bytes = profileBytes(slotOne);
        return std::string(bytes.begin(), bytes.end());
    }());
    // Slot 1 has to stay the same byte for byte, while for slot 2 the decrypted text is compared.
    const std::string before1 = test::readFileBytes(profilePath(1));
    const std::string before2 = plainProfile(profilePath(2));
    putCloudSave(profileBytes(recordWithZcoin(500)), "Pixel");
    downloadUpToTheQuestion();

    answer(false);
    EXPECT_EQ(popText(), "Task was canceled");
    EXPECT_EQ(owner->count(), 0);
    EXPECT_EQ(DKplayerdata::ref().zcoin, 10);
    EXPECT_EQ(test::readFileBytes(profilePath(1)), before1);
    EXPECT_EQ(plainProfile(profilePath(2)), before2);
    EXPECT_FALSE(std::filesystem::exists(profilePath(3)));
    EXPECT_FALSE(std::filesystem::exists(DKcloudListener::getStagingPath()));
}

TEST_F(DKcloudListenerTest, ARestoredProfileGoesThroughTheProfileChecks)
{
    // Out-of-range values come through the same checks as a file on the device.
    sProfileRecord odd = recordWithZcoin(77);
    // The volume of 5 comes back as 1, while the valid zcoin passes through unchanged.
    odd.volBgm = 5.0f;
    putCloudSave(profileBytes(odd), "Pixel");
    downloadUpToTheQuestion();
    answer(true);
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(DKplayerdata::ref().zcoin, 77);
    EXPECT_FLOAT_EQ(DKplayerdata::ref().volBgm, 1.0f);
}

TEST_F(DKcloudListenerTest, ABrokenBackupLeavesTheProfileAndItsFileAlone)
{
    // Three kinds of damage: bytes that are no encrypted file, no bytes at all, and a file that
    // decrypts to something other than a profile. In each case the question still appears, because
    // the content is judged only after the player has said yes.
    const std::vector<std::vector<std::uint8_t>> broken = {
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'f', 'i', 'l', 'e'},
        {},
        // A well-formed file whose text is not a profile.
        dkEncodeUserFile("hello\n", rotwatch::settings::kUserFileKey, kIv)
            .value_or(std::vector<std::uint8_t>{}),
    };
    for (const auto& bytes : broken) {
        SCOPED_TRACE(bytes.size());
        const std::string before = plainProfile(profilePath(2));
        putCloudSave(bytes, "Pixel");
        downloadUpToTheQuestion();
        answer(true);
        EXPECT_EQ(popText(), "Download failed\nThe backup could not be read");
        EXPECT_NE(listener->getLogText().find("load failed [cloud data]"), std::string::npos);
        EXPECT_EQ(owner->count(), 0);
        EXPECT_EQ(DKplayerdata::ref().zcoin, 10);
        EXPECT_EQ(DKplayerdata::ref().slot, 2);
        EXPECT_EQ(plainProfile(profilePath(2)), before);
        EXPECT_FALSE(std::filesystem::exists(profilePath(1)));
        // The next round starts its own listener, so this one is removed first and a frame is run
        // before the client is used again.
        listener->removeFromParentAndCleanup(true);
        listener = nullptr;
        app->step(0);
    }
}

TEST_F(DKcloudListenerTest, EveryFailureEndsInOneClosingMessage)
{
    struct Case {
        const char* name;
        // 0 restores and 1 uploads.
        int mode;
        // The client operation that is made to fail, or nothing when the case needs no fault.
        std::optional<Op> failing;
        bool signedIn;
        bool cloudSave;
        const char* message;
        const char* logged;  // the technical reason: in the log, never on the screen
    };
    // The player reads what failed and what to do, in plain words.
    const char* const kTryAgain = "\nCheck your internet connection\nand try again";
    // The cases keep only pointers to these texts, so the strings are named variables that live as
    // long as the table does.
    const std::string signIn = std::string("Cloud connection failed") + kTryAgain;
    const std::string upload = std::string("Upload failed") + kTryAgain;
    const std::string download = std::string("Download failed") + kTryAgain;
    const Case cases[] = {
        {"sign-in", 0, Op::SignIn, false, true, signIn.c_str(), "[Code1001]"},
        {"upload", 1, Op::Save, true, false, upload.c_str(), "disk full"},
        {"listing", 0, Op::ListNames, true, true, download.c_str(), "disk full"},
        {"loading", 0, Op::Load, true, true, download.c_str(), "disk full"},
        {"empty cloud", 0, std::nullopt, true, false, "No save data on the cloud", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder so that a backup from an earlier case cannot turn up in the
        // empty-cloud case. Injected failures are dropped for the same reason.
        std::filesystem::remove_all(services->getFolder());
        services->initialize();
        services->clearFailures();
        services->setSignedIn(c.signedIn);
        if (c.failing) {
            services->injectFailure(*c.failing, "disk full");
        }
        if (c.cloudSave) {
            putCloudSave(profileBytes(recordWithZcoin(500)), "Pixel");
        }
        const std::string before = plainProfile(profilePath(2));
        start(c.mode);
        frames(5);
        EXPECT_EQ(popText(), c.message) << listener->getLogText();
        EXPECT_EQ(popText().find("Code"), std::string::npos);
        EXPECT_NE(listener->getLogText().find(c.logged), std::string::npos);
        EXPECT_EQ(listener->getChildrenCount(), 1u);  // the pop alone
        EXPECT_EQ(pop()->getMode(), 0);
        EXPECT_EQ(question(), nullptr);
        EXPECT_EQ(owner->count(), 0);
        EXPECT_EQ(DKplayerdata::ref().zcoin, 10);
        EXPECT_EQ(plainProfile(profilePath(2)), before);
        listener->removeFromParentAndCleanup(true);
        listener = nullptr;
        app->step(0);
    }
}

TEST_F(DKcloudListenerTest, AClientThatSaysConnectedTwiceStillGetsOneRequestAndOneEnd)
{
    // Upload: one save sent, one closing message.
    start(DKcloudListener::kModeUpload);
    // The client is signed in, so start() has already led to one connection; this call repeats the
    // news by hand.
    listener->onConnectionStatusChanged(eng::game_services_status::kConnected);
    // One reply is waiting, so the repeated status did not send a second save.
    EXPECT_EQ(services->getPendingReplyCount(), 1u);
    frames(3);
    EXPECT_EQ(popText(), "Upload complete");
    const std::string log = listener->getLogText();
    // When the first and the last occurrence are at the same place, the line was logged once.
    EXPECT_EQ(log.find("upload:pPLAYERDAT saved"), log.rfind("upload:pPLAYERDAT saved")) << log;
    listener->removeFromParentAndCleanup(true);
    app->step(0);

    // Restore: one question, whatever the client repeats.
    putCloudSave(profileBytes(recordWithZcoin(500)), "Pixel");
    start(DKcloudListener::kModeDownload);
    listener->onConnectionStatusChanged(eng::game_services_status::kConnected);
    frames(4);
    int questions = 0;
    // All the children are gone through, because a lookup by tag would return one question even if
    // there were two.
    for (const eng::Node* child : listener->getChildren()) {
        questions += child->getTag() == DKcloudListener::kQuestionTag;
    }
    EXPECT_EQ(questions, 1);
    answer(true);
    EXPECT_EQ(popText(), "Download complete");
    EXPECT_EQ(owner->count(), 1);
}

TEST_F(DKcloudListenerTest, WithoutAClientTheConnectionFails)
{
    services.reset();
    start(DKcloudListener::kModeUpload);
    // No frame has run since start(): with no client to wait for, the failure is shown at once.
    EXPECT_EQ(popText(), "Cloud connection failed\nCheck your internet connection\nand try again");
    EXPECT_EQ(listener->getLogText(), "Cloud service\nconnection status [Code1001]\n");
}

TEST_F(DKcloudListenerTest, OtherSavedGamesAreNotOurBackup)
{
    test::writeFileOrFail(services->getFolder() + "other_game.data", "x");
    start(DKcloudListener::kModeDownload);
    frames(4);
    EXPECT_EQ(popText(), "No save data on the cloud");
    // The foreign name is logged as listed, and the listener then ends as it does for an empty
    // cloud.
    EXPECT_NE(listener->getLogText().find(
                  "DataName:\nother_game\nLoadCloudData - no data with no error\n"),
              std::string::npos)
        << listener->getLogText();
}

TEST_F(DKcloudListenerTest, StorageFailuresOnTheDeviceCarryTheHint)
{
    // The profile cannot be saved before an upload.
    DKplayerdata::setSaveFaultsForTests([](dkSaveStep) { return dkSaveFault::Fail; });
    start(DKcloudListener::kModeUpload);
    EXPECT_EQ(popText(), "Upload failed\nCheck device storage free space");
    EXPECT_NE(listener->getLogText().find("playerdat save Failed"), std::string::npos);
    // The profile is saved before anything is sent, so after a failed save no request is waiting
    // at the client.
    EXPECT_EQ(services->getPendingReplyCount(), 0u);
    listener->removeFromParentAndCleanup(true);
    // The fault hook belongs to the class and not to this test. It is cleared here so that the
    // second half, and tests that run later, can save again.
    DKplayerdata::setSaveFaultsForTests({});

    // The staging file cannot be opened: nothing is asked, nothing replaced.
    std::filesystem::create_directory(DKcloudListener::getStagingPath());
    // A directory now has the staging file's name, so that file cannot be opened for writing.
    putCloudSave(profileBytes(recordWithZcoin(500)), "Pixel");
    start(DKcloudListener::kModeDownload);
    frames(4);
    EXPECT_EQ(popText(), "Download failed\nCheck device storage free space");
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(DKplayerdata::ref().zcoin, 10);
}

TEST_F(DKcloudListenerTest, TheQuestionKeepsALongDeviceNameShort)
{
    // Another client may hand back any device name; the question shows at most 64 bytes.
    start(DKcloudListener::kModeDownload);
    // The saved game is handed straight to the listener, without the client's folder, so its
    // fields can hold whatever the test needs.
    eng::SavedGame game;
    game.name = "rotwatch_backup";
    game.data = profileBytes(recordWithZcoin(500));
    game.lastModified = 0;
    // The two Korean syllables take three bytes each. After 60 letters the first ends at byte 63
    // and fits into 64, while the second would end at 66. It is left out whole, so the name is
    // never cut in the middle of a character.
    game.deviceName = std::string(60, 'x') + "\xed\x95\x9c\xea\xb8\x80" + std::string(300, 'y');
    listener->onLoadGameData(&game, "");
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(firstTextIn(question()->getFrame()), "[" + std::string(60, 'x') +
                                                       "\xed\x95\x9c] 1970-01-01 00:00:00\n" +
                                                       "Do you want to use this save data?");
}
