/*
 * Runs the server over real sockets and checks each reply and what the store holds afterwards.
 * Most cases use a fixture that serves from a thread of the test itself, on a database in a
 * temporary folder; the process cases start the built program as a child so that signals can end
 * it. Requests go out through httplib clients, either as form posts for the game's pages or as
 * JSON for the snapshot, account and link-code calls. Tests keep their own handle on the store, so
 * they can add codes and count redemptions without going through the server.
 */
#include "tools/server/rotwatch_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "game/online/dkEventCodec.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/tools/server/server_kit.h"
#include "tools/server/event_exchange.h"
#include "tools/server/open_store.h"

namespace {

using nlohmann::json;
namespace errors = rwserver::exchange_errors;

constexpr char kForm[] = "application/x-www-form-urlencoded; charset=utf-8";

// Gives each test an open store in a fresh folder but no server yet: the body adds codes or
// changes settings first, then calls start().
class RotwatchServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests use `store`
        // without a null check.
        std::string error;
        store = rwserver::openStore(dir.file("server.db"), 8, error);
        ASSERT_NE(store, nullptr) << error;
    }
    // The settings come by value, so pointing them at the fixture's log leaves the caller's copy
    // alone. A failed assertion leaves this helper only; the test body goes on.
    void start(rwserver::ServerSettings settings = test::testServerSettings())
    {
        settings.log = &log;
        server = std::make_unique<test::InProcessServer>(*store, settings);
        ASSERT_TRUE(server->isRunning());
    }
    // Needs start() first, since it reads the server's port. Each call makes its own client, which
    // lets the concurrent tests call the helpers from many threads without sharing a connection.
    std::unique_ptr<httplib::Client> client() const
    {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        c->set_read_timeout(20, 0);
        return c;
    }
    /// The code exchange's reply for e-mail, code and balance, as the game sends them.
    std::string exchange(const std::string& email, const std::string& code, int zcoin) const
    {
        std::string body;
        const dkIv iv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
        // compile in a function that returns a string.
        EXPECT_TRUE(
            dkBuildEventCodeBody(dkEventPlaintext(email, code, zcoin), test::kRequestKey, iv, body));
        return postForm("/rw_event/event.php", body);
    }
    std::string postForm(const std::string& path, const std::string& body) const
    {
        const auto reply = client()->Post(path.c_str(), body, kForm);
        // A failed connection turns into a text that matches no expected reply, so the comparison
        // in the test fails and prints the cause instead of reading a null result.
        return reply ? reply->body : "<no reply: " + httplib::to_string(reply.error()) + ">";
    }
    std::string newToken() const
    {
        const auto reply = client()->Post("/api/v1/accounts", "", "application/json");
        if (!reply || reply->status != 201) {
            // Records the failure and returns an empty token; a caller that cannot go on has to
            // check for that.
            ADD_FAILURE() << "no account";
            return {};
        }
        return json::parse(reply->body)["token"].get<std::string>();
    }
    static httplib::Headers bearer(const std::string& token)
    {
        return {{"Authorization", "Bearer " + token}};
    }
    // `set` decides how the amount is applied: a code of 500 without it turns a balance of 1000
    // into 1500, while a code of 900 with it turns 10 into 900.
    void addCode(const std::string& name, int amount, int uses,
                 std::optional<rwserver::UnixTime> expires = std::nullopt, bool set = false)
    {
        rwserver::EventCode code;
        code.code = name;
        code.amount = amount;
        code.maxUses = uses;
        code.expires = expires;
        code.setBalance = set;
        ASSERT_TRUE(store->addCode(code));
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // server stops before the log and the store it uses go away, and the folder is removed last.
    test::TempDir dir;
    std::unique_ptr<rwserver::Store> store;
    std::ostringstream log;  // written by the server's threads until it stops
    std::unique_ptr<test::InProcessServer> server;
};

// The bytes travel as Base64 text, since a JSON string cannot carry arbitrary binary data.
std::string snapshotBody(const std::vector<std::uint8_t>& bytes)
{
    return json{{"description", "backup"}, {"device", "pc"}, {"data", dkBase64Encode(bytes)}}
        .dump();
}

}  // namespace

// The order of the exchanges matters. SPRING-500 has two uses: Ann takes one, her second try is
// refused, Bo takes the other and Cy finds it used up. Had Ann's refused try cost a use, Bo would
// have been refused.
TEST_F(RotwatchServerTest, TheCodeExchangeGrantsOncePerEmailAndSaysWhyItRefuses)
{
    addCode("SPRING-500", 500, 2);
    addCode("RESET", 900, 5, std::nullopt, true);
    // A Unix time long past, so this code has expired before the server starts.
    addCode("OLD", 50, 5, 1'000'000'000);
    start();

    // Codes are matched without regard to case; the balance comes back with the grant.
    const sEventGrant added = dkParseEventGrant(exchange("Ann@Mail.example", "spring-500", 1000),
                                                test::kReplyKey);
    ASSERT_EQ(added.error, dkGrantError::None);
    EXPECT_FALSE(added.setBalance);
    EXPECT_EQ(added.amount, 500);
    EXPECT_EQ(added.balance, 1500);

    const sEventGrant set = dkParseEventGrant(exchange("ann@mail.example", "RESET", 10),
                                              test::kReplyKey);
    ASSERT_EQ(set.error, dkGrantError::None);
    EXPECT_TRUE(set.setBalance);
    EXPECT_EQ(set.balance, 900);

    // The address differs from the one in the first grant only in its capitals, so this also
    // checks that a player cannot redeem again by changing case.
    EXPECT_EQ(exchange("ANN@mail.example", "SPRING-500", 0), errors::kAlreadyRedeemed);
    ASSERT_EQ(dkParseEventGrant(exchange("bo@mail.example", "SPRING-500", 0), test::kReplyKey).error,
              dkGrantError::None);
    EXPECT_EQ(exchange("cy@mail.example", "SPRING-500", 0), errors::kUsedUp);
    EXPECT_EQ(exchange("cy@mail.example", "OLD", 0), errors::kExpired);
    EXPECT_EQ(exchange("cy@mail.example", "NOPE", 0), errors::kUnknown);
    // One body has both fields but no usable request in them, the other lacks the fields; both get
    // the same answer.
    EXPECT_EQ(postForm("/rw_event/event.php", "val1=zz&val2=00"), errors::kBadRequest);
    EXPECT_EQ(postForm("/rw_event/event.php", "appname=rotwatch"), errors::kBadRequest);
    // Every refusal is one the game shows as the server's message.
    for (const char* text : {errors::kAlreadyRedeemed, errors::kUsedUp, errors::kExpired,
                             errors::kUnknown, errors::kBadRequest, errors::kTooManyAttempts}) {
        EXPECT_TRUE(dkIsEventErrorReply(text)) << text;
    }
    // Ann's two codes and Bo's one. The refused tries left no redemption behind.
    EXPECT_EQ(store->listRedemptions("").size(), 3u);

    // The server has to be gone before the log is read: a string stream has no locking, and the
    // last lines may still be on their way.
    server.reset();
    const std::string lines = log.str();
    EXPECT_NE(lines.find("outcome=granted"), std::string::npos) << lines;
    EXPECT_NE(lines.find("email=a***@m***.example"), std::string::npos) << lines;
    // Only the masked address may appear in the log. The codes, in either spelling used above, and
    // both keys must be absent.
    for (const char* secret : {"ann@", "mail.example ", "SPRING", "spring", test::kRequestKey,
                               test::kReplyKey}) {
        EXPECT_EQ(lines.find(secret), std::string::npos) << secret;
    }
}

TEST_F(RotwatchServerTest, TheSupportersCheckListsNamesAndOpensEventsWhileACodeIsLive)
{
    ASSERT_TRUE(store->setSupporters({"Ann", "Bo"}));
    start();
    // The game never shows the first line, so a heading goes there.
    EXPECT_EQ(postForm("/rw_event/support_check.php", "appname=rotwatch"),
              "Rotwatch supporters\nAnn\nBo");
    // Added while the server is running, so the page has to look at the store on each request
    // rather than once at the start.
    addCode("LIVE", 5, 1);
    std::vector<std::string> lines;
    bool events = false;
    dkSplitSupportLines(postForm("/rw_event/support_check.php", "appname=rotwatch"), lines,
                        events);
    EXPECT_TRUE(events);
    // The heading, Ann and Bo. The sign that events are open is reported through `events` and is
    // not counted as a line.
    EXPECT_EQ(lines.size(), 3u);
}

// Five wrong codes use up the allowance of five, so the sixth try is turned away although its code
// is valid, and nothing is redeemed. Each try opens a new connection, which shows that the limit
// does not belong to a connection.
TEST_F(RotwatchServerTest, TheCodeExchangeIsRateLimitedPerAddressWithAMessageForThePlayer)
{
    addCode("LIVE", 5, 100);
    rwserver::ServerSettings settings = test::testServerSettings();
    settings.attemptsPerMinute = 5;
    start(settings);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(exchange("a@b.c", "WRONG" + std::to_string(i), 0), errors::kUnknown);
    }
    EXPECT_EQ(exchange("a@b.c", "LIVE", 0), errors::kTooManyAttempts);
    EXPECT_TRUE(store->listRedemptions("").empty());
}

TEST_F(RotwatchServerTest, PlainHttpIsRefusedAwayFromLoopbackAndTlsNeedsCertificateAndKey)
{
    rwserver::ServerSettings settings = test::testServerSettings();
    std::string error;
    settings.host = "0.0.0.0";
    EXPECT_EQ(rwserver::RotwatchServer::create(settings, *store, error), nullptr);
    EXPECT_NE(error.find("loopback"), std::string::npos) << error;
    // Back on loopback, only the TLS settings can be the reason for a refusal: first a certificate
    // without a key, then a key path where no file exists.
    settings.host = "127.0.0.1";
    settings.certFile = dir.file("cert.pem");
    EXPECT_EQ(rwserver::RotwatchServer::create(settings, *store, error), nullptr);
    settings.keyFile = dir.file("missing-key.pem");
    EXPECT_EQ(rwserver::RotwatchServer::create(settings, *store, error), nullptr);
    for (const char* host : {"127.0.0.1", "127.9.9.9", "::1", "localhost"}) {
        EXPECT_TRUE(rwserver::RotwatchServer::isLoopbackHost(host)) << host;
    }
    for (const char* host : {"0.0.0.0", "10.0.0.1", "::", "example.com", "128.0.0.1"}) {
        EXPECT_FALSE(rwserver::RotwatchServer::isLoopbackHost(host)) << host;
    }
}

TEST_F(RotwatchServerTest, OverHttpsTheExchangeWorksForAClientThatTrustsTheCertificate)
{
    ASSERT_TRUE(test::makeSelfSignedCertificate(dir.path()));
    rwserver::ServerSettings settings = test::testServerSettings();
    settings.certFile = dir.file("cert.pem");
    settings.keyFile = dir.file("key.pem");
    start(settings);
    // A search that starts backwards from position 0 can match only there, so this tests the
    // prefix.
    EXPECT_EQ(server->url().rfind("https://", 0), 0u);

    httplib::SSLClient trusting("127.0.0.1", server->port());
    trusting.set_ca_cert_path(dir.file("cert.pem").c_str());
    trusting.enable_server_certificate_verification(true);
    const auto reply = trusting.Post("/rw_event/support_check.php", "appname=rotwatch", kForm);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "Rotwatch supporters");

    // This client is not given the certificate as an authority, so the handshake fails and Post
    // returns an empty result.
    httplib::SSLClient doubting("127.0.0.1", server->port());
    doubting.enable_server_certificate_verification(true);
    EXPECT_FALSE(doubting.Post("/rw_event/support_check.php", "appname=rotwatch", kForm));
}

TEST_F(RotwatchServerTest, HostileRequestsAreRefusedWithTheRightStatusAndStoreNothing)
{
    rwserver::ServerSettings settings = test::testServerSettings();
    // The limit is meant for the link-code claims at the end. The 19 uploads below go past ten and
    // still get their own statuses, never 429, so they do not draw on it.
    settings.attemptsPerMinute = 10;
    start(settings);
    const std::string token = newToken();
    ASSERT_FALSE(token.empty());
    const auto c = client();
    const std::string good = snapshotBody({1, 2, 3});

    struct Case {
        const char* what;
        std::string path;
        std::string body;
        httplib::Headers headers;
        int status;
    };
    // The two 413 cases differ in what is too large. The first is a body of 3,145,728 bytes that
    // is not even JSON; the other is valid JSON whose data decodes to 1,048,579 bytes, three over
    // 1 MiB, and takes about 1.4 million characters as Base64.
    const std::vector<Case> cases = {
        {"oversized body", "/api/v1/snapshots/big", std::string(3u << 20, 'x'), bearer(token), 413},
        {"bad JSON", "/api/v1/snapshots/a", "{\"data\":", bearer(token), 400},
        {"not an object", "/api/v1/snapshots/a", "[1,2]", bearer(token), 400},
        {"no data", "/api/v1/snapshots/a", "{\"description\":\"x\"}", bearer(token), 400},
        {"bad Base64", "/api/v1/snapshots/a", "{\"data\":\"@@@@\"}", bearer(token), 400},
        {"control characters", "/api/v1/snapshots/a",
         json{{"data", "AAAA"}, {"device", "a\nb"}}.dump(), bearer(token), 400},
        {"snapshot too large", "/api/v1/snapshots/a",
         json{{"data", dkBase64Encode(std::vector<std::uint8_t>((1u << 20) + 3, 7))}}.dump(),
         bearer(token), 413},
        {"no token", "/api/v1/snapshots/a", good, {}, 401},
        {"unknown token", "/api/v1/snapshots/a", good, bearer(std::string(32, 'a')), 401},
        {"malformed token", "/api/v1/snapshots/a", good, bearer("../../etc/passwd"), 401},
        {"wrong scheme", "/api/v1/snapshots/a", good, {{"Authorization", "Basic " + token}}, 401},
        {"parent folder", "/api/v1/snapshots/..", good, bearer(token), 400},
        {"climbing out", "/api/v1/snapshots/../../x", good, bearer(token), 400},
        {"encoded slash", "/api/v1/snapshots/a%2F..%2Fb", good, bearer(token), 400},
        {"hidden name", "/api/v1/snapshots/.profile", good, bearer(token), 400},
        {"blank in name", "/api/v1/snapshots/a%20b", good, bearer(token), 400},
        {"zero byte", "/api/v1/snapshots/a%00b", good, bearer(token), 400},
        {"empty name", "/api/v1/snapshots/", good, bearer(token), 400},
        {"overlong name", "/api/v1/snapshots/" + std::string(101, 'n'), good, bearer(token), 400},
    };
    for (const Case& tc : cases) {
        const auto reply = c->Put(tc.path.c_str(), tc.headers, tc.body, "application/json");
        ASSERT_TRUE(reply) << tc.what;
        EXPECT_EQ(reply->status, tc.status) << tc.what << ": " << reply->body;
        // The 413 replies are exempt from having a JSON body. For the rest, parsing with
        // exceptions off gives a discarded value on bad JSON, and contains() is then false, so the
        // check fails instead of throwing.
        if (reply->status != 413) {
            EXPECT_TRUE(json::parse(reply->body, nullptr, false).contains("error")) << tc.what;
        }
    }
    // Reading is checked as well as writing; server.db is the name of the fixture's own database
    // file.
    const auto bad = c->Get("/api/v1/snapshots/..%2Fserver.db", bearer(token));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    const auto list = c->Get("/api/v1/snapshots", bearer(token));
    ASSERT_TRUE(list);
    EXPECT_EQ(json::parse(list->body)["snapshots"].size(), 0u);

    // A thousand guessed link codes: after the first few every try is
    // turned away, the right code included.
    const auto link = c->Post("/api/v1/link-codes", bearer(token), "", "application/json");
    ASSERT_TRUE(link);
    const std::string code = json::parse(link->body)["code"].get<std::string>();
    int limited = 0;
    int wrong = 0;
    for (int i = 0; i < 1000; ++i) {
        // The guesses run from AAAA-1000 to AAAA-1999, each different.
        const auto reply = c->Post("/api/v1/link-codes/claim",
                                   json{{"code", "AAAA-" + std::to_string(1000 + i)}}.dump(),
                                   "application/json");
        ASSERT_TRUE(reply);
        (reply->status == 429 ? limited : wrong) += 1;
    }
    // Ten is the allowance set above and 990 is the rest of the thousand. The exact split also
    // shows that creating the account and the link code took nothing from the allowance for
    // claims.
    EXPECT_EQ(wrong, 10);
    EXPECT_EQ(limited, 990);
    const auto right =
        c->Post("/api/v1/link-codes/claim", json{{"code", code}}.dump(), "application/json");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->status, 429);
}

TEST_F(RotwatchServerTest, FiveHundredConcurrentRedemptionsOfAHundredUseCodeGrantExactlyAHundred)
{
    addCode("RUSH", 10, 100);
    rwserver::ServerSettings settings = test::testServerSettings();
    // Zero switches the limit off. All requests here come from one address and would otherwise
    // soon be refused for their number.
    settings.attemptsPerMinute = 0;
    start(settings);
    std::atomic<int> grants = 0;
    std::atomic<int> usedUp = 0;
    std::atomic<int> other = 0;
    std::vector<std::thread> threads;
    constexpr int kThreads = 50;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500 / kThreads; ++i) {
                const std::string reply =
                    exchange("p" + std::to_string(t) + "-" + std::to_string(i) + "@b.c", "RUSH", 0);
                if (dkParseEventGrant(reply, test::kReplyKey).error == dkGrantError::None) {
                    ++grants;
                } else if (reply == errors::kUsedUp) {
                    ++usedUp;
                } else {
                    ++other;
                    ADD_FAILURE() << reply;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(grants, 100);
    EXPECT_EQ(usedUp, 400);
    EXPECT_EQ(other, 0);
    // The store must agree with the replies: 100 grants were handed out and 100 are recorded.
    EXPECT_EQ(store->listRedemptions("RUSH").size(), 100u);
}

TEST_F(RotwatchServerTest, TwoHundredClientsBackingUpAtOnceLoseNothing)
{
    rwserver::ServerSettings settings = test::testServerSettings();
    settings.attemptsPerMinute = 0;
    start(settings);
    constexpr int kClients = 200;
    // Sized before the threads start, so each thread writes its own element without a lock.
    // Growing the vector while they run would break that.
    std::vector<std::string> tokens(kClients);
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            tokens[static_cast<std::size_t>(i)] = newToken();
            // Client i stores 100 + i bytes of value i, for instance 105 bytes of 5. All use the
            // same snapshot name, so data that ended up under the wrong account shows in both
            // length and content.
            const std::vector<std::uint8_t> bytes(100 + static_cast<std::size_t>(i),
                                                  static_cast<std::uint8_t>(i));
            const auto reply = client()->Put("/api/v1/snapshots/rotwatch_backup",
                                             bearer(tokens[static_cast<std::size_t>(i)]),
                                             snapshotBody(bytes), "application/json");
            if (!reply || reply->status != 200) {
                ++failures;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Stops here if an upload failed, so the loop below reads only backups that were confirmed.
    ASSERT_EQ(failures, 0);
    const auto c = client();
    for (int i = 0; i < kClients; ++i) {
        const auto reply =
            c->Get("/api/v1/snapshots/rotwatch_backup", bearer(tokens[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200);
        std::vector<std::uint8_t> data;
        ASSERT_TRUE(dkBase64Decode(json::parse(reply->body)["data"].get<std::string>(), data));
        EXPECT_EQ(data, std::vector<std::uint8_t>(100 + static_cast<std::size_t>(i),
                                                  static_cast<std::uint8_t>(i)))
            << i;
    }
}

namespace {

// The real program in a child process.
class ServerProcess {
public:
    /// `more`: further options of "serve".
    ServerProcess(const std::string& db, const std::string& portFile,
                  std::vector<std::string> more = {})
    {
        // The loop below takes the first number it finds in this file as the port. A test that
        // starts a second server with the same file would otherwise read the port of the first.
        std::remove(portFile.c_str());
        // Port 0 lets the system choose a free port, and the program reports its choice through
        // the port file.
        std::vector<std::string> args = {"rotwatch-server", "--db", db, "serve", "--listen",
                                         "127.0.0.1:0", "--port-file", portFile, "--rate", "0",
                                         "--quiet"};
        args.insert(args.end(), more.begin(), more.end());
        // These pointers lead into the strings of `args`, so they are taken only once `args` is
        // complete. execv needs the null pointer at the end.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // Everything is prepared before the fork, so the child only calls execv. If that fails,
        // _exit ends it without running the test program's exit handlers or flushing its buffers a
        // second time.
        m_pid = fork();
        if (m_pid == 0) {
            execv(ROTWATCH_SERVER_PROGRAM, argv.data());
            _exit(127);
        }
        // Waits up to 1000 times 10 ms, about ten seconds. A missing or empty file leaves the port
        // at 0, which the tests check for after construction.
        for (int i = 0; i < 1000 && m_port == 0; ++i) {
            std::ifstream in(portFile);
            in >> m_port;
            if (m_port == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    // Does nothing if the test has already stopped the process, and otherwise keeps a failed test
    // from leaving a server behind.
    ~ServerProcess() { stop(SIGKILL); }

    int port() const { return m_port; }
    /// The exit status after `signal`.
    int stop(int signal)
    {
        // Covers a failed fork and a second call. Passing -1 on to kill would signal every process
        // the user is allowed to signal.
        if (m_pid <= 0) {
            return -1;
        }
        kill(m_pid, signal);
        int status = 0;
        // Waits until the process is really gone, so a successor can open the same database. The
        // raw status is returned for WIFEXITED and WIFSIGNALED to take apart.
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace

// Eight writers, each with an account of its own, overwrite one snapshot again and again until the
// server is killed. A second server on the same database must then return what the first had
// confirmed.
TEST(RotwatchServerProcess, AfterSigkillInTheMiddleOfWritesEveryAcknowledgedWriteIsThere)
{
    test::TempDir dir;
    const std::string db = dir.file("server.db");
    std::map<std::string, std::string> acknowledged;  // token → the data last acknowledged
    std::mutex mutex;
    {
        ServerProcess server(db, dir.file("port"));
        ASSERT_GT(server.port(), 0);
        std::atomic<int> writes = 0;
        std::atomic<bool> stop = false;
        std::vector<std::thread> writers;
        for (int w = 0; w < 8; ++w) {
            writers.emplace_back([&] {
                httplib::Client c("127.0.0.1", server.port());
                const auto account = c.Post("/api/v1/accounts", "", "application/json");
                if (!account || account->status != 201) {
                    // No failure is recorded here; a writer that never got an account shows up in
                    // the count of eight after the kill.
                    return;
                }
                const std::string token = json::parse(account->body)["token"].get<std::string>();
                for (int i = 0; !stop; ++i) {
                    // The whole block holds the low byte of the write's number, so its first byte
                    // tells which write it came from.
                    const std::string data =
                        dkBase64Encode(std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(i)));
                    const auto reply = c.Put("/api/v1/snapshots/rotwatch_backup",
                                             {{"Authorization", "Bearer " + token}},
                                             json{{"data", data}}.dump(), "application/json");
                    if (!reply || reply->status != 200) {
                        return;  // the server is gone
                    }
                    // Recorded only after a 200, so the map never holds data the server had not
                    // confirmed. The lock is needed because the writers share the map.
                    std::lock_guard lock(mutex);
                    acknowledged[token] = data;
                    ++writes;
                }
            });
        }
        // The deadline only stops a broken test from hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (writes < 200 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(writes, 200);
        // The writers are still sending at this point, since `stop` is set only afterwards; that
        // is what puts the kill in the middle of writes.
        const int status = server.stop(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status));
        stop = true;
        for (std::thread& writer : writers) {
            writer.join();
        }
    }
    ASSERT_EQ(acknowledged.size(), 8u);

    ServerProcess again(db, dir.file("port"));
    ASSERT_GT(again.port(), 0);
    httplib::Client c("127.0.0.1", again.port());
    for (const auto& [token, data] : acknowledged) {
        const auto reply =
            c.Get("/api/v1/snapshots/rotwatch_backup", {{"Authorization", "Bearer " + token}});
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200);
        // The last acknowledged write, or one that was under way when the
        // server died (written but not yet acknowledged), never an older one.
        const std::string stored = json::parse(reply->body)["data"].get<std::string>();
        std::vector<std::uint8_t> acked;
        std::vector<std::uint8_t> got;
        ASSERT_TRUE(dkBase64Decode(data, acked));
        ASSERT_TRUE(dkBase64Decode(stored, got));
        // A writer has at most one request under way, so the stored number can be ahead by one at
        // most: after a confirmed 41, either 41 or 42. The cast makes 255 be followed by 0.
        EXPECT_TRUE(got[0] == acked[0] || got[0] == static_cast<std::uint8_t>(acked[0] + 1));
    }
    // SIGTERM is a graceful stop.
    const int status = again.stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(RotwatchServerProcess, TwoServersOnOnePostgresDatabaseShareACodesUsesExactly)
{
    // Declared first so that it is destroyed last, after both servers have ended and the store is
    // closed.
    test::PostgresCluster cluster;
    ASSERT_TRUE(cluster.isRunning()) << cluster.error();
    test::TempDir dir;
    // The request key goes on the first line and the reply key on the second; both servers need
    // the keys this test encodes and decodes with.
    test::writeFileOrFail(dir.file("keys"),
                          std::string(test::kRequestKey) + "\n" + test::kReplyKey + "\n");
    std::string error;
    auto store = rwserver::openStore(cluster.address(), 1, error);
    ASSERT_NE(store, nullptr) << error;
    rwserver::EventCode code;
    code.code = "SHARED";
    code.amount = 10;
    code.maxUses = 10;
    ASSERT_TRUE(store->addCode(code));

    ServerProcess servers[] = {
        {cluster.address(), dir.file("port0"), {"--keys", dir.file("keys")}},
        {cluster.address(), dir.file("port1"), {"--keys", dir.file("keys")}}};
    ASSERT_GT(servers[0].port(), 0);
    ASSERT_GT(servers[1].port(), 0);

    // Twenty players at once, half through each server.
    std::atomic<bool> go = false;
    std::atomic<int> grants = 0;
    std::atomic<int> usedUp = 0;
    std::vector<std::thread> players;
    for (int p = 0; p < 20; ++p) {
        players.emplace_back([&, p] {
            std::string body;
            const dkIv iv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
            const std::string email = "p" + std::to_string(p) + "@b.c";
            if (!dkBuildEventCodeBody(dkEventPlaintext(email, "SHARED", 0), test::kRequestKey, iv,
                                      body)) {
                ADD_FAILURE() << "no request body";
                return;
            }
            httplib::Client c("127.0.0.1", servers[p % 2].port());
            c.set_read_timeout(20, 0);
            // Holds every player back until all threads exist, so the requests overlap instead of
            // running one after another as the threads start.
            while (!go) {
                std::this_thread::yield();
            }
            const auto reply = c.Post("/rw_event/event.php", body, kForm);
            ASSERT_TRUE(reply) << httplib::to_string(reply.error());
            if (dkParseEventGrant(reply->body, test::kReplyKey).error == dkGrantError::None) {
                ++grants;
            } else if (reply->body == errors::kUsedUp) {
                ++usedUp;
            } else {
                ADD_FAILURE() << reply->body;
            }
        });
    }
    go = true;
    for (std::thread& player : players) {
        player.join();
    }
    EXPECT_EQ(grants, 10);
    EXPECT_EQ(usedUp, 10);
    // Ten uses in the database, with ten players sent to each server, means that the two count
    // together and not ten uses each.
    EXPECT_EQ(store->listCodes().at(0).uses, 10);
    EXPECT_EQ(store->listRedemptions("SHARED").size(), 10u);
    for (ServerProcess& server : servers) {
        const int status = server.stop(SIGTERM);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// stop() comes before run() on purpose: run() has to notice the earlier stop and return, or this
// test would hang.
TEST_F(RotwatchServerTest, AServerStoppedBeforeItServesLeavesNoListeningSocket)
{
    std::string error;
    int port = 0;
    {
        auto early = rwserver::RotwatchServer::create(test::testServerSettings(), *store, error);
        ASSERT_NE(early, nullptr) << error;
        port = early->getPort();
        early->stop();
        early->run();  // returns at once
    }
    // Nothing may accept a connection that no loop will ever answer.
    httplib::Client c("127.0.0.1", port);
    // Bounds the wait if the connection attempt gets no answer at all.
    c.set_connection_timeout(2, 0);
    EXPECT_FALSE(c.Get("/api/v1/snapshots"));
}
