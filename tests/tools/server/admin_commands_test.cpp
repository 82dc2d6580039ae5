/*
 * Runs admin commands as word lists against a real store in a temporary folder and checks three
 * things: the exit code, the printed text and what the store holds afterwards. The fixture's `run`
 * is the single way in, and it keeps only the latest command's output. In these tests kExitUsage
 * answers a malformed command, and kExitFailed a well-formed one that cannot be carried out. The
 * last test checks the UTC time parser on its own.
 */
#include "tools/server/admin_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/data_fixtures.h"
#include "tests/tools/server/server_kit.h"
#include "tools/server/open_store.h"

namespace {

class AdminCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        store = rwserver::openStore(dir.file("admin.db"), 1, error);
        ASSERT_NE(store, nullptr) << error;
    }
    int run(const std::vector<std::string>& words)
    {
        // Both streams are emptied first, so a check after `run` sees the output of that one
        // command.
        out.str("");
        err.str("");
        return rwserver::runAdminCommand(words, *store, out, err);
    }

    // Declared before the store, so the folder is destroyed after the store whose file lies in it.
    test::TempDir dir;
    std::unique_ptr<rwserver::Store> store;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace

TEST_F(AdminCommands, CodesAreAddedListedAndDeleted)
{
    ASSERT_EQ(run({"codes", "add", "--grant", "add_zcoin:500", "--uses", "100", "--expires",
                   "2027-03-01", "Spring-500"}),
              rwserver::kExitOk)
        << err.str();
    ASSERT_EQ(run({"codes", "add", "--grant", "set_zcoin:900", "--uses", "1", "RESET"}),
              rwserver::kExitOk);
    EXPECT_EQ(run({"codes", "add", "--grant", "add_zcoin:1", "--uses", "1", "spring-500"}),
              rwserver::kExitFailed);  // the same code in another case

    // Redeemed at time 1000, which the redemptions list below shows as 00:16:40 (16 * 60 + 40
    // seconds) on the first day of 1970. It also moves the use count to 1/100.
    ASSERT_EQ(store->redeem("SPRING-500", "a@b.c", 1000).status, rwserver::RedeemStatus::Granted);
    ASSERT_EQ(run({"codes", "list"}), rwserver::kExitOk);
    // Codes print in upper case however they were typed, and RESET comes first although it was
    // added second.
    EXPECT_EQ(out.str(),
              "code\tgrant\tuses\texpires\n"
              "RESET\tset_zcoin:900\t0/1\tnever\n"
              "SPRING-500\tadd_zcoin:500\t1/100\t2027-03-01T00:00:00Z\n");
    ASSERT_EQ(run({"redemptions", "spring-500"}), rwserver::kExitOk);
    EXPECT_EQ(out.str(), "id\tcode\temail\ttime\n1\tSPRING-500\ta@b.c\t1970-01-01T00:16:40Z\n");

    EXPECT_EQ(run({"codes", "delete", "RESET"}), rwserver::kExitOk);
    // The second delete finds no such code, which is a failure and not a silent success.
    EXPECT_EQ(run({"codes", "delete", "RESET"}), rwserver::kExitFailed);
    EXPECT_EQ(store->listCodes().size(), 1u);
}

TEST_F(AdminCommands, BadArgumentsAreUsageErrorsAndStoreNothing)
{
    // In order: no grant, no uses, an unknown grant kind, a negative amount, one beyond 32 bits,
    // zero uses, a day February lacks, two names with characters a code may not have, and two
    // unknown commands.
    const std::vector<std::vector<std::string>> cases = {
        {"codes", "add", "--uses", "1", "X"},
        {"codes", "add", "--grant", "add_zcoin:5", "X"},
        {"codes", "add", "--grant", "give_zcoin:5", "--uses", "1", "X"},
        {"codes", "add", "--grant", "add_zcoin:-5", "--uses", "1", "X"},
        {"codes", "add", "--grant", "add_zcoin:99999999999", "--uses", "1", "X"},
        {"codes", "add", "--grant", "add_zcoin:5", "--uses", "0", "X"},
        {"codes", "add", "--grant", "add_zcoin:5", "--uses", "1", "--expires", "2027-02-30", "X"},
        {"codes", "add", "--grant", "add_zcoin:5", "--uses", "1", "has space"},
        {"codes", "add", "--grant", "add_zcoin:5", "--uses", "1", "../x"},
        {"codes", "frobnicate"},
        {"nothing"},
    };
    for (const auto& words : cases) {
        EXPECT_EQ(run(words), rwserver::kExitUsage) << words.back();
    }
    EXPECT_TRUE(store->listCodes().empty());
}

TEST_F(AdminCommands, SupportersAreSetFromAFileWithoutTheEventMarker)
{
    // A Windows line ending and a blank line: neither may end up in the stored names.
    test::writeFileOrFail(dir.file("names.txt"), "Ann\r\n\nBo\n");
    ASSERT_EQ(run({"supporters", "set", dir.file("names.txt")}), rwserver::kExitOk) << err.str();
    ASSERT_EQ(run({"supporters", "list"}), rwserver::kExitOk);
    EXPECT_EQ(out.str(), "Ann\nBo\n");
    test::writeFileOrFail(dir.file("marker.txt"), "Ann\n__EVT\n");
    EXPECT_EQ(run({"supporters", "set", dir.file("marker.txt")}), rwserver::kExitFailed);
    // The refused file changed nothing: Ann and Bo are still there.
    EXPECT_EQ(store->supporters().size(), 2u);
}

TEST(ParseUtcTime, ReadsDatesAndTimesInUtc)
{
    EXPECT_EQ(rwserver::parseUtcTime("1970-01-02"), 86400);
    // 20878 days * 86400 + 45000 seconds for 12:30 = 1803904200.
    EXPECT_EQ(rwserver::parseUtcTime("2027-03-01T12:30:00Z"), 1803904200);
    // Empty, unpadded, month 13, hour 25, a space for the T, and a time without its Z.
    for (const char* bad : {"", "2027-3-1", "2027-13-01", "2027-03-01T25:00:00Z",
                            "2027-03-01 12:00:00", "2027-03-01T12:00:00"}) {
        EXPECT_FALSE(rwserver::parseUtcTime(bad).has_value()) << bad;
    }
}
