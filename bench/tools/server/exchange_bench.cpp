// Requests per second of rotwatch-server on loopback: the event-code
// exchange (each request a redemption written to the store) and a backup
// round trip (a 4 KiB snapshot stored, then fetched), from client threads
// that each keep one connection. The server runs in this process on a
// SQLite store in a temporary folder, with full synchronisation as in use.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "game/data/dkCrypto.h"
#include "game/online/dkEventCodec.h"
#include "tools/server/open_store.h"
#include "tools/server/rotwatch_server.h"

namespace {

constexpr char kRequestKey[] = "bench-request-k!";
constexpr char kReplyKey[] = "bench-reply-key!";
constexpr char kForm[] = "application/x-www-form-urlencoded; charset=utf-8";

// One server for the whole run, made by whichever thread gets here first.
class BenchServer {
public:
    // The language guards a local static: benchmark threads that arrive while the server is being
    // built wait for it, then share it. It is destroyed at exit, after the benchmarks have run.
    static BenchServer& get()
    {
        static BenchServer server;
        return server;
    }
    ~BenchServer()
    {
        // The order matters. The server thread sits in run() until stop() ends it, so joining
        // first would wait for ever. The server was given a reference to the store and goes before
        // it, and the folder goes last, once the database in it is closed.
        m_server->stop();
        m_thread.join();
        m_server.reset();
        m_store.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    int port() const { return m_server->getPort(); }

private:
    BenchServer()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rwbench-XXXXXX").string();
        m_dir = mkdtemp(pattern.data()) ? pattern : ".";
        std::string error;
        m_store = rwserver::openStore(m_dir + "/bench.db", 8, error);
        if (!m_store) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::abort();
        }
        rwserver::EventCode code;
        code.code = "BENCH";
        code.amount = 1;
        // Each exchange uses the code up once, so the limit is far above what a run can reach, yet
        // still fits a signed 32-bit integer.
        code.maxUses = 2'000'000'000;
        (void)m_store->addCode(code);
        rwserver::ServerSettings settings;
        // Port 0 lets the system pick a free one; clients read the real number through port().
        settings.port = 0;
        settings.threads = 8;
        settings.attemptsPerMinute = 0;
        settings.keys = {kRequestKey, kReplyKey};
        m_server = rwserver::RotwatchServer::create(settings, *m_store, error);
        if (!m_server) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::abort();
        }
        // Started last, because the thread uses m_server at once through `this`.
        m_thread = std::thread([this] { m_server->run(); });
    }

    std::string m_dir;
    std::unique_ptr<rwserver::Store> m_store;
    std::unique_ptr<rwserver::RotwatchServer> m_server;
    std::thread m_thread;
};

// Numbers each call of the benchmark function, not each thread: the library calls the function
// again while it settles the iteration count. The names then run p0-0, p0-1 and so on, and a later
// call starts at a new prefix such as p4-0, so none is used twice.
std::atomic<int> s_players = 0;

void BM_CodeExchange(benchmark::State& state)
{
    httplib::Client client("127.0.0.1", BenchServer::get().port());
    client.set_keep_alive(true);
    // Sends small requests at once instead of letting TCP hold them back to be merged, which would
    // add waiting time to the figures.
    client.set_tcp_nodelay(true);
    const int player = s_players++;
    dkIv iv{};
    if (!dkRandomIv(iv)) {
        state.SkipWithError("no random source");
        return;
    }
    std::int64_t i = 0;
    // Building the encrypted body is inside the timed loop, so the client's share of the work
    // counts too.
    for (auto _ : state) {
        // A new e-mail each time, so every request is a granted redemption.
        std::string body;
        const std::string email = "p" + std::to_string(player) + "-" + std::to_string(i++) + "@b.c";
        if (!dkBuildEventCodeBody(dkEventPlaintext(email, "BENCH", 0), kRequestKey, iv, body)) {
            state.SkipWithError("no request body");
            return;
        }
        const auto reply = client.Post("/rw_event/event.php", body, kForm);
        // A missing reply means the connection failed; an error reply means the server refused.
        // Either ends this thread's run, and the return is needed because SkipWithError() does not
        // leave the loop by itself.
        if (!reply || dkIsEventErrorReply(reply->body)) {
            state.SkipWithError("the exchange failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Timed by the wall clock, as the server works on threads of its own whose processor time the
// client threads would not show.
BENCHMARK(BM_CodeExchange)->Threads(4)->UseRealTime();

void BM_BackupRoundTrip(benchmark::State& state)
{
    httplib::Client client("127.0.0.1", BenchServer::get().port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    // Each call opens its own account, so the four threads do not write over each other's snapshot
    // although they all use the same name.
    const auto account = client.Post("/api/v1/accounts", "", "application/json");
    if (!account || account->status != 201) {
        state.SkipWithError("no account");
        return;
    }
    const httplib::Headers auth = {
        {"Authorization",
         "Bearer " + nlohmann::json::parse(account->body)["token"].get<std::string>()}};
    // Built once, outside the timing. The 4096 bytes grow to about 5,460 characters in base64,
    // which is what travels each way.
    const std::string snapshot =
        nlohmann::json{{"description", "bench"},
                       {"device", "bench"},
                       {"data", dkBase64Encode(std::vector<std::uint8_t>(4096, 0x5a))}}
            .dump();
    for (auto _ : state) {
        const auto put =
            client.Put("/api/v1/snapshots/rotwatch_backup", auth, snapshot, "application/json");
        const auto get = client.Get("/api/v1/snapshots/rotwatch_backup", auth);
        if (!put || put->status != 200 || !get || get->status != 200) {
            state.SkipWithError("the round trip failed");
            return;
        }
    }
    // One item is a whole round trip, so the number of requests per second is twice the rate
    // reported.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackupRoundTrip)->Threads(4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
