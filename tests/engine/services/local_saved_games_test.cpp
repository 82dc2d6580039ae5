/*
 * Checks a saved games service that keeps its data in a local folder. Requests send no reply at
 * once: replies reach the listener in pump(), so a test makes its requests, pumps and then reads
 * what the recording listener stored. The fixture gives each test its own folder, service and
 * listener. Saving, listing and loading need a signed-in service; without it the tests expect an
 * error reply. Failures can be injected per operation, and the reply delay is counted in pumps.
 */
#include "engine/services/local_saved_games.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/game_services_listener.h"
#include "engine/services/saved_game.h"

namespace {

namespace fs = std::filesystem;

// Keeps a copy of every reply, one list per kind, in order of arrival. Position 1 in a list is
// thus the second reply of that kind within the test.
struct RecordingListener : eng::GameServicesListener {
    std::vector<int> statuses;
    std::vector<std::pair<bool, std::string>> saves;
    std::vector<std::pair<std::vector<std::string>, std::string>> nameLists;
    // Holds one load reply; game stays unset when the service passes a null pointer.
    struct Load {
        std::optional<eng::SavedGame> game;
        std::string error;
    };
    std::vector<Load> loads;

    void onConnectionStatusChanged(int code) override { statuses.push_back(code); }
    void onSaveGameData(bool success, const std::string& error) override
    {
        saves.emplace_back(success, error);
    }
    void onGameDataNames(const std::vector<std::string>& names, const std::string& error) override
    {
        nameLists.emplace_back(names, error);
    }
    void onLoadGameData(const eng::SavedGame* game, const std::string& error) override
    {
        // The game is copied out of the pointer, so tests can inspect it long after the callback
        // has returned.
        loads.push_back({game ? std::optional<eng::SavedGame>(*game) : std::nullopt, error});
    }
};

// Sets up a service on a fresh temporary folder for each test and removes it afterwards. The
// writable folder lies one level below the root, so a test can also notice files that end up above
// it.
class LocalSavedGamesTest : public ::testing::Test {
protected:
    LocalSavedGamesTest()
    {
        // mkdtemp replaces the X characters in place, so it needs a writable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "rotwatch-saves-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        // File names are appended directly to this path, so it must end with a slash.
        m_writable = m_root + "/writable/";
        fs::create_directories(m_writable);
        m_services = std::make_unique<eng::LocalSavedGames>(m_writable);
        m_services->setDeviceName("Test Phone");
        m_services->setListener(&m_listener);
    }
    ~LocalSavedGamesTest() override
    {
        // The service goes first, while its listener still exists and before its folder is
        // deleted.
        m_services.reset();
        fs::remove_all(m_root);
    }

    eng::LocalSavedGames& services() { return *m_services; }
    // Switches the state directly, so tests about saving need not pump through the sign-in steps.
    void signIn() { services().setSignedIn(true); }

    std::string m_root;
    std::string m_writable;
    RecordingListener m_listener;
    std::unique_ptr<eng::LocalSavedGames> m_services;
};

// Zero bytes in the middle and a 255 at the end would expose code that treated the data as text.
const std::vector<std::uint8_t> kBlob = {'R', 'W', 0, 1, 2, 0, 255};

}  // namespace

TEST_F(LocalSavedGamesTest, SignInAuthorisesThenConnectsOnLaterFrames)
{
    EXPECT_EQ(eng::GameServices::get(), &services());
    EXPECT_FALSE(services().isSignedIn());
    // Sign-in takes two pumps: the first reports the authorisation while isSignedIn is still
    // false, the second reports the connection and makes it true.
    services().beginUserInitiatedSignIn();
    EXPECT_TRUE(m_listener.statuses.empty());
    services().pump();
    EXPECT_EQ(m_listener.statuses, std::vector<int>{eng::game_services_status::kAuthSuccess});
    EXPECT_FALSE(services().isSignedIn());
    services().pump();
    EXPECT_EQ(m_listener.statuses, (std::vector<int>{eng::game_services_status::kAuthSuccess,
                                                     eng::game_services_status::kConnected}));
    EXPECT_TRUE(services().isSignedIn());
}

TEST_F(LocalSavedGamesTest, InjectedSignInFailureReportsConnectionFailed)
{
    services().injectFailure(eng::LocalSavedGames::Operation::SignIn, "offline");
    services().beginUserInitiatedSignIn();
    services().pump();
    services().pump();
    // Two pumps would be enough for a full sign-in, yet one failure status is all that arrives; no
    // authorisation success comes before it.
    EXPECT_EQ(m_listener.statuses, std::vector<int>{eng::game_services_status::kConnectionFailed});
    EXPECT_FALSE(services().isSignedIn());
}

TEST_F(LocalSavedGamesTest, SaveListAndLoadRoundTripTheBytes)
{
    signIn();
    // Taken before the save, so the stored time can be checked against a lower and an upper bound,
    // each with one second to spare.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    services().saveGameData("rotwatch_backup", kBlob);
    // Empty data is a legal save and must appear in the list of names.
    services().saveGameData("another save", std::vector<std::uint8_t>{});
    services().fetchGameDataNames();
    services().loadGameData("rotwatch_backup");
    // Four requests are waiting and none has been answered, not even the saves.
    EXPECT_TRUE(m_listener.saves.empty());
    services().pump();

    ASSERT_EQ(m_listener.saves.size(), 2u);
    EXPECT_TRUE(m_listener.saves[0].first);
    EXPECT_EQ(m_listener.saves[0].second, "");
    ASSERT_EQ(m_listener.nameLists.size(), 1u);
    // The list is not in order of saving: "another save" was stored second but comes first.
    EXPECT_EQ(m_listener.nameLists[0].first,
              (std::vector<std::string>{"another save", "rotwatch_backup"}));
    EXPECT_EQ(m_listener.nameLists[0].second, "");
    ASSERT_EQ(m_listener.loads.size(), 1u);
    ASSERT_TRUE(m_listener.loads[0].game);
    const eng::SavedGame& game = *m_listener.loads[0].game;
    EXPECT_EQ(game.name, "rotwatch_backup");
    EXPECT_EQ(game.data, kBlob);
    EXPECT_EQ(game.deviceName, "Test Phone");
    EXPECT_GE(game.lastModified, before - 1);
    EXPECT_LE(game.lastModified, static_cast<std::int64_t>(std::time(nullptr)) + 1);
    // The file on disk carries the saved game's name with ".data" added.
    EXPECT_TRUE(fs::exists(m_writable + "saved_games/rotwatch_backup.data"));
    EXPECT_EQ(services().getFolder(), m_writable + "saved_games/");
}

TEST_F(LocalSavedGamesTest, NothingSavedGivesNoNamesAndAMissingGameIsNoError)
{
    signIn();
    services().fetchGameDataNames();
    services().loadGameData("rotwatch_backup");
    services().pump();
    ASSERT_EQ(m_listener.nameLists.size(), 1u);
    // The names request is still answered when nothing has been saved; the reply simply carries an
    // empty list.
    EXPECT_TRUE(m_listener.nameLists[0].first.empty());
    EXPECT_EQ(m_listener.nameLists[0].second, "");
    ASSERT_EQ(m_listener.loads.size(), 1u);
    EXPECT_FALSE(m_listener.loads[0].game);
    EXPECT_EQ(m_listener.loads[0].error, "");
}

TEST_F(LocalSavedGamesTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    signIn();
    // The explicit length of 8 keeps the zero byte inside its name: three characters, the zero and
    // four more. Without it the string would end at "nul". The last entry is exactly one character
    // over the limit.
    const std::vector<std::string> bad = {
        "",
        "..",
        "../escape",
        "a/b",
        "a\\b",
        "/tmp/abs",
        ".hidden",
        "x..y",
        " lead",
        "new\nline",
        std::string("nul\0byte", 8),
        std::string(eng::LocalSavedGames::kMaxNameLength + 1, 'a'),
    };
    for (const std::string& name : bad) {
        // Adds the current name to the message of a check that fails within this round.
        SCOPED_TRACE(name);
        EXPECT_FALSE(eng::LocalSavedGames::isValidName(name));
        services().saveGameData(name, kBlob);
        services().loadGameData(name);
    }
    services().pump();
    // A refused name is still answered, so there must be one save reply for each entry.
    ASSERT_EQ(m_listener.saves.size(), bad.size());
    for (const auto& [success, error] : m_listener.saves) {
        EXPECT_FALSE(success);
        EXPECT_EQ(error, "invalid saved game name");
    }
    for (const auto& load : m_listener.loads) {
        EXPECT_FALSE(load.game);
        EXPECT_EQ(load.error, "invalid saved game name");
    }
    // Nothing was written anywhere: not in the writable directory, not above it.
    EXPECT_TRUE(fs::is_empty(m_writable) || fs::is_empty(m_writable + "saved_games"));
    // The root may contain the writable folder and nothing else; a second entry would mean that a
    // name had climbed out.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()), 1);
    EXPECT_TRUE(eng::LocalSavedGames::isValidName("rotwatch_backup"));
    // Single dots, spaces and hyphens are allowed inside a name; the list above refuses a leading
    // dot, a leading space and two dots in a row.
    EXPECT_TRUE(eng::LocalSavedGames::isValidName("v1.2 save-3"));
}

TEST_F(LocalSavedGamesTest, InjectedFailuresAndSignedOutRequestsFailWithTheirText)
{
    // Requests made while signed out are accepted and answered with an error in pump(), like other
    // replies.
    services().saveGameData("rotwatch_backup", kBlob);
    services().fetchGameDataNames();
    services().pump();
    EXPECT_EQ(m_listener.saves.at(0), std::make_pair(false, std::string("not signed in")));
    EXPECT_EQ(m_listener.nameLists.at(0).second, "not signed in");

    signIn();
    using Op = eng::LocalSavedGames::Operation;
    services().injectFailure(Op::Save, "quota exceeded");
    services().injectFailure(Op::ListNames, "network down");
    services().injectFailure(Op::Load, "conflict");
    services().saveGameData("rotwatch_backup", kBlob);
    services().fetchGameDataNames();
    services().loadGameData("rotwatch_backup");
    services().pump();
    // Position 0 holds the reply from before signing in. Loads start at 0 below, because no load
    // was requested then.
    EXPECT_EQ(m_listener.saves.at(1), std::make_pair(false, std::string("quota exceeded")));
    EXPECT_EQ(m_listener.nameLists.at(1).second, "network down");
    EXPECT_TRUE(m_listener.nameLists.at(1).first.empty());
    EXPECT_FALSE(m_listener.loads.at(0).game);
    EXPECT_EQ(m_listener.loads.at(0).error, "conflict");
    // An injected save failure must not leave a file behind.
    EXPECT_FALSE(fs::exists(m_writable + "saved_games/rotwatch_backup.data"));

    // With the failures cleared, the same request succeeds, so the earlier errors came from the
    // injection alone.
    services().clearFailures();
    services().saveGameData("rotwatch_backup", kBlob);
    services().pump();
    EXPECT_TRUE(m_listener.saves.at(2).first);
}

TEST_F(LocalSavedGamesTest, OversizedDataIsRefusedAndTheOldSaveStays)
{
    signIn();
    services().saveGameData("rotwatch_backup", kBlob);
    // One byte over the limit is enough to be refused.
    services().saveGameData("rotwatch_backup",
                            std::vector<std::uint8_t>(eng::LocalSavedGames::kMaxDataBytes + 1));
    services().loadGameData("rotwatch_backup");
    services().pump();
    EXPECT_TRUE(m_listener.saves.at(0).first);
    EXPECT_EQ(m_listener.saves.at(1), std::make_pair(false, std::string("saved game too large")));
    ASSERT_TRUE(m_listener.loads.at(0).game);
    // Getting the first data back shows that the refused save did not touch the file already
    // there.
    EXPECT_EQ(m_listener.loads.at(0).game->data, kBlob);
}

TEST_F(LocalSavedGamesTest, RepliesReachOnlyTheListenerThatAskedWhileItIsCurrent)
{
    signIn();
    // The request belongs to the listener that is current now; after the switch below, neither the
    // old nor the new one may get the reply.
    services().fetchGameDataNames();
    RecordingListener replacement;
    services().setListener(&replacement);
    services().pump();
    EXPECT_TRUE(m_listener.nameLists.empty());
    EXPECT_TRUE(replacement.nameLists.empty());

    {
        auto shortLived = std::make_unique<RecordingListener>();
        services().setListener(shortLived.get());
        // The listener is destroyed at the end of this block with its reply still waiting, so the
        // service must not hold on to its address.
        services().fetchGameDataNames();
    }
    EXPECT_EQ(services().getListener(), nullptr);  // destroying it detached it
    // A new listener, perhaps at the same address, does not inherit the old reply.
    RecordingListener next;
    services().setListener(&next);
    services().pump();
    EXPECT_TRUE(next.nameLists.empty());
    // Replies without a valid receiver are discarded, not kept for a later pump.
    EXPECT_EQ(services().getPendingReplyCount(), 0u);
}

TEST_F(LocalSavedGamesTest, ReplyDelayCountsPumps)
{
    signIn();
    // With a delay of 3, the first two pumps deliver nothing and the third brings the reply.
    services().setReplyDelayFrames(3);
    services().fetchGameDataNames();
    services().pump();
    services().pump();
    EXPECT_TRUE(m_listener.nameLists.empty());
    services().pump();
    EXPECT_EQ(m_listener.nameLists.size(), 1u);
}

TEST_F(LocalSavedGamesTest, DeviceNameIsKeptShortAndPrintable)
{
    signIn();
    // The two control characters must vanish while the printable "[31m" between them and "Name"
    // stays. That leaves 11 + 200 = 211 characters, which are then cut to the maximum length.
    services().setDeviceName(std::string("Bad\x01\x1b[31mName") + std::string(200, 'x'));
    services().saveGameData("rotwatch_backup", kBlob);
    services().loadGameData("rotwatch_backup");
    services().pump();
    ASSERT_TRUE(m_listener.loads.at(0).game);
    const std::string& device = m_listener.loads.at(0).game->deviceName;
    EXPECT_EQ(device.size(), eng::LocalSavedGames::kMaxDeviceNameLength);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name begins with this text.
    EXPECT_EQ(device.rfind("Bad[31mName", 0), 0u);
}
