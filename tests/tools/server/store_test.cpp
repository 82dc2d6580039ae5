/*
 * Checks the promises a store makes about event codes, snapshots, account tokens, link codes and
 * supporters, first against both backends and then with one extra case for each backend alone. The
 * fixture turns its parameter into a file path or a cluster address, opens the store there and
 * hands it to the case. Times are passed in rather than read from a clock, so expiry can be tested
 * at its exact second. Two cases race threads for a limited code, one through a single store and
 * one through two stores on the same database.
 */
#include "tools/server/store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/data_fixtures.h"
#include "tests/tools/server/server_kit.h"
#include "tools/server/open_store.h"

namespace {

using rwserver::EventCode;
using rwserver::PutStatus;
using rwserver::RedeemStatus;
using rwserver::Snapshot;

// The cases use this time or a small offset from it, so whether a code has expired does not depend
// on when the tests run.
constexpr rwserver::UnixTime kNow = 1'800'000'000;

// Every store must keep the same promises; each case runs on the embedded
// store and on a throwaway PostgreSQL cluster.
class StoreContract : public ::testing::TestWithParam<std::string> {
protected:
    // GoogleTest makes a new fixture for each case, so the folder, cluster and store start empty
    // and cases may reuse names such as "hash-alice". A fatal failure here skips the case's body,
    // which is why the cases use `store` without a null check.
    void SetUp() override
    {
        std::string where = dir.file("store.db");
        if (GetParam() == "postgresql") {
            cluster = std::make_unique<test::PostgresCluster>();
            ASSERT_TRUE(cluster->isRunning()) << cluster->error();
            where = cluster->address();
        }
        std::string error;
        store = rwserver::openStore(where, 8, error);
        ASSERT_NE(store, nullptr) << error;
    }
    void TearDown() override
    {
        // The store goes first because it talks to the cluster's server; stopping that server
        // first would pull it away from a store still in use. For SQLite the cluster is null and
        // its reset does nothing. The folder lives until the fixture is destroyed, so the database
        // file is still there while the store closes.
        store.reset();
        cluster.reset();
    }

    static EventCode code(const std::string& name, int amount, int uses,
                          std::optional<rwserver::UnixTime> expires = std::nullopt,
                          bool setBalance = false)
    {
        EventCode c;
        c.code = name;
        c.amount = amount;
        c.maxUses = uses;
        c.expires = expires;
        c.setBalance = setBalance;
        return c;
    }
    std::int64_t newAccount(const std::string& token)
    {
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded with EXPECT and -1 lets the case run on.
        const auto id = store->createAccount(token, kNow);
        EXPECT_TRUE(id.has_value());
        return id.value_or(-1);
    }

    test::TempDir dir;
    std::unique_ptr<test::PostgresCluster> cluster;
    std::unique_ptr<rwserver::Store> store;
};

}  // namespace

TEST_P(StoreContract, CodesAreAddedListedAndDeletedWithTheirRedemptions)
{
    ASSERT_TRUE(store->addCode(code("SPRING", 500, 100, kNow + 60)));
    ASSERT_TRUE(store->addCode(code("RESET", 900, 1, std::nullopt, true)));
    EXPECT_FALSE(store->addCode(code("SPRING", 1, 1)));  // names are unique

    ASSERT_EQ(store->redeem("SPRING", "a@b.c", kNow).status, RedeemStatus::Granted);
    // RESET was added second but is expected first, so the listing does not follow the order in
    // which codes were added.
    const std::vector<EventCode> codes = store->listCodes();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].code, "RESET");
    EXPECT_TRUE(codes[0].setBalance);
    EXPECT_FALSE(codes[0].expires.has_value());
    EXPECT_EQ(codes[1].code, "SPRING");
    EXPECT_EQ(codes[1].uses, 1);
    EXPECT_EQ(codes[1].maxUses, 100);
    EXPECT_EQ(codes[1].expires, kNow + 60);

    const auto redemptions = store->listRedemptions("");
    ASSERT_EQ(redemptions.size(), 1u);
    EXPECT_EQ(redemptions[0].email, "a@b.c");
    EXPECT_EQ(redemptions[0].time, kNow);

    EXPECT_TRUE(store->deleteCode("SPRING"));
    EXPECT_FALSE(store->deleteCode("SPRING"));
    // Redemptions must go with their code. Afterwards the name counts as unknown, not as used up
    // or expired.
    EXPECT_TRUE(store->listRedemptions("SPRING").empty());
    EXPECT_EQ(store->redeem("SPRING", "x@y.z", kNow).status, RedeemStatus::UnknownCode);
}

TEST_P(StoreContract, ARedemptionIsRefusedForAnUnknownExpiredUsedUpOrRepeatedCode)
{
    ASSERT_TRUE(store->addCode(code("ONCE", 50, 1)));
    // The expiry second itself is already too late: this code expires at kNow, so it is refused at
    // kNow and granted at kNow - 1 below. At kNow only ONCE makes hasLiveCode() true.
    ASSERT_TRUE(store->addCode(code("OLD", 50, 10, kNow)));
    EXPECT_TRUE(store->hasLiveCode(kNow));

    const auto granted = store->redeem("ONCE", "a@b.c", kNow);
    EXPECT_EQ(granted.status, RedeemStatus::Granted);
    EXPECT_EQ(granted.grant.amount, 50);
    EXPECT_GT(granted.redemptionId, 0);
    // ONCE has no uses left by now, yet the same player must hear AlreadyRedeemed and not UsedUp.
    // The repeat therefore takes precedence over the spent code, and only a different player sees
    // UsedUp.
    EXPECT_EQ(store->redeem("ONCE", "a@b.c", kNow).status, RedeemStatus::AlreadyRedeemed);
    EXPECT_EQ(store->redeem("ONCE", "other@b.c", kNow).status, RedeemStatus::UsedUp);
    EXPECT_EQ(store->redeem("OLD", "a@b.c", kNow).status, RedeemStatus::Expired);
    EXPECT_EQ(store->redeem("OLD", "a@b.c", kNow - 1).status, RedeemStatus::Granted);
    EXPECT_EQ(store->redeem("NONE", "a@b.c", kNow).status, RedeemStatus::UnknownCode);
    // Both codes are spent or past their time now.
    EXPECT_FALSE(store->hasLiveCode(kNow));
    // Six attempts were made and four refused; only the two grants may leave a redemption behind.
    EXPECT_EQ(store->listRedemptions("").size(), 2u);
}

TEST_P(StoreContract, ConcurrentRedemptionsNeverGrantMoreThanTheCodesUses)
{
    // 20 threads with 25 players each make 500 players for 100 uses, so 400 of them have to be
    // turned away.
    ASSERT_TRUE(store->addCode(code("RUSH", 10, 100)));
    std::atomic<int> granted = 0;
    std::atomic<int> usedUp = 0;
    std::vector<std::thread> threads;
    constexpr int kThreads = 20;
    constexpr int kEach = 25;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Numbers each player uniquely across threads: thread 3 with i = 4 gives 3 * 25 +
                // 4 = 79.
                const std::string email = "p" + std::to_string(t * kEach + i) + "@b.c";
                const RedeemStatus status = store->redeem("RUSH", email, kNow).status;
                (status == RedeemStatus::Granted ? granted : usedUp) += 1;
                // The same player again never gets a second grant.
                if (store->redeem("RUSH", email, kNow).status == RedeemStatus::Granted) {
                    // A second grant adds far more than one, so it cannot be hidden by a missing
                    // grant elsewhere and the total of 100 is sure to fail.
                    granted += 1000;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(granted, 100);
    EXPECT_EQ(usedUp, kThreads * kEach - 100);
    // The grants the callers saw, the stored redemptions and the code's own use counter must all
    // agree.
    EXPECT_EQ(store->listRedemptions("RUSH").size(), 100u);
    EXPECT_EQ(store->listCodes().at(0).uses, 100);
}

TEST_P(StoreContract, SnapshotsBelongToTheirAccountAndAreReplacedByName)
{
    const std::int64_t alice = newAccount("hash-alice");
    const std::int64_t bob = newAccount("hash-bob");
    EXPECT_EQ(store->accountForToken("hash-alice"), alice);
    EXPECT_FALSE(store->accountForToken("hash-nobody").has_value());

    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0, 7};
    // The last argument is the limit on snapshots per account. Replacing "rotwatch_backup" keeps
    // the count at one, so "other" still fits as the second and "third" is refused. Were the
    // replacement counted as a new snapshot, "other" would be refused already.
    ASSERT_EQ(store->putSnapshot(alice, Snapshot{"rotwatch_backup", "first", "pc", kNow, bytes}, 2),
              PutStatus::Stored);
    ASSERT_EQ(store->putSnapshot(alice, Snapshot{"rotwatch_backup", "second", "tablet", kNow + 5,
                                                 {9, 9}},
                                 2),
              PutStatus::Stored);
    ASSERT_EQ(store->putSnapshot(alice, Snapshot{"other", "", "", kNow, bytes}, 2),
              PutStatus::Stored);
    EXPECT_EQ(store->putSnapshot(alice, Snapshot{"third", "", "", kNow, bytes}, 2),
              PutStatus::TooManySnapshots);

    const auto list = store->listSnapshots(alice);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "rotwatch_backup");
    EXPECT_EQ(list[1].description, "second");
    // The size is that of the replacing bytes {9, 9}, not of the six bytes stored first.
    EXPECT_EQ(list[1].size, 2);
    const auto got = store->getSnapshot(alice, "other");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->data, bytes);  // zero bytes and high bytes survive
    EXPECT_EQ(store->getSnapshot(alice, "rotwatch_backup")->device, "tablet");
    EXPECT_EQ(store->getSnapshot(alice, "rotwatch_backup")->time, kNow + 5);

    EXPECT_TRUE(store->listSnapshots(bob).empty());
    EXPECT_FALSE(store->getSnapshot(bob, "other").has_value());
}

TEST_P(StoreContract, ALinkCodeIsClaimedOnceAndOnlyBeforeItExpires)
{
    const std::int64_t alice = newAccount("hash-alice");
    ASSERT_TRUE(store->addLinkCode(alice, "hash-code", kNow + 600));
    ASSERT_TRUE(store->addLinkCode(alice, "hash-late", kNow + 10));

    // A wrong code must change nothing: the right one can still be claimed on the next line, which
    // ties the new token to Alice's account.
    EXPECT_FALSE(store->claimLinkCode("hash-wrong", "hash-new", kNow).has_value());
    EXPECT_EQ(store->claimLinkCode("hash-code", "hash-second", kNow), alice);
    EXPECT_EQ(store->accountForToken("hash-second"), alice);
    EXPECT_FALSE(store->claimLinkCode("hash-code", "hash-third", kNow).has_value());
    // A claim at the expiry second is too late, the same boundary as for event codes. Neither
    // failed claim may leave "hash-third" registered as a token.
    EXPECT_FALSE(store->claimLinkCode("hash-late", "hash-third", kNow + 10).has_value());
    EXPECT_FALSE(store->accountForToken("hash-third").has_value());
}

TEST_P(StoreContract, TheSupportersListIsReplacedWhole)
{
    EXPECT_TRUE(store->supporters().empty());
    ASSERT_TRUE(store->setSupporters({"Ann", "Bo", "Cy"}));
    ASSERT_TRUE(store->setSupporters({"Dee", "Ann"}));
    // Bo and Cy are gone, Ann appears once, and the order is the one given, not alphabetical.
    EXPECT_EQ(store->supporters(), (std::vector<std::string>{"Dee", "Ann"}));
}

// The parameter is both what SetUp() compares and the suffix of the test's name. GoogleTest
// accepts only letters, digits and underscores there, so a new backend's name must keep to them.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& which) { return which.param; });

TEST(SqliteStore, ReopeningKeepsEverythingAndTheSchemaVersion)
{
    test::TempDir dir;
    const std::string file = dir.file("store.db");
    std::string error;
    {
        // The inner scope destroys this store before the file is opened again, so what the second
        // store lists must have come from disk.
        auto store = rwserver::openStore(file, 1, error);
        ASSERT_NE(store, nullptr) << error;
        EventCode c;
        c.code = "KEEP";
        c.amount = 5;
        ASSERT_TRUE(store->addCode(c));
    }
    auto again = rwserver::openStore(file, 1, error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->listCodes().size(), 1u);

    // A file that is not a database is refused with a reason, not crashed on.
    test::writeFileOrFail(dir.file("junk.db"), std::string(4096, 'x'));
    EXPECT_EQ(rwserver::openStore(dir.file("junk.db"), 1, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(PostgresStore, TwoServersOnOneDatabaseShareTheCodesUsesAndTheSchema)
{
    test::PostgresCluster cluster;
    ASSERT_TRUE(cluster.isRunning()) << cluster.error();
    // Both start at once, as two server processes would; the schema is made once.
    std::unique_ptr<rwserver::Store> stores[2];
    std::string errors[2];
    // Each thread writes only its own slot of `stores` and `errors`, and the join comes before
    // either is read, so no lock is needed.
    std::thread second([&] { stores[1] = rwserver::openStore(cluster.address(), 4, errors[1]); });
    stores[0] = rwserver::openStore(cluster.address(), 4, errors[0]);
    second.join();
    ASSERT_NE(stores[0], nullptr) << errors[0];
    ASSERT_NE(stores[1], nullptr) << errors[1];

    EventCode shared;
    shared.code = "SHARED";
    shared.amount = 1;
    shared.maxUses = 50;
    ASSERT_TRUE(stores[0]->addCode(shared));
    std::atomic<int> granted = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Each player tries through both servers; only one try may count.
                const std::string email = "p" + std::to_string(t) + "-" + std::to_string(i);
                for (int s = 0; s < 2; ++s) {
                    // Even threads try the first server first and odd threads the second, so both
                    // compete for the same uses: for t = 3 the order is server 1, then server 0.
                    // The 160 players share 50 uses.
                    if (stores[(t + s) % 2]->redeem("SHARED", email, kNow).status ==
                        RedeemStatus::Granted) {
                        ++granted;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(granted, 50);
    // The code was added through the first store, so reading its count through the second shows
    // that the count lives in the database.
    EXPECT_EQ(stores[1]->listCodes().at(0).uses, 50);
}
