// The bodies rotwatch-server reads from the network: the code exchange's
// form body and the saved-games API's JSON, on one store for the whole run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "tools/server/event_exchange.h"
#include "tools/server/open_store.h"
#include "tools/server/saved_games_api.h"
#include "tools/server/secrets.h"

namespace {

// A fixed time keeps the wall clock out of the calls, so replaying an input does not depend on
// when it runs.
constexpr rwserver::UnixTime kNow = 1'800'000'000;

struct Fixture {
    std::unique_ptr<rwserver::Store> store;
    std::unique_ptr<rwserver::SavedGamesApi> api;
    std::string token;
    std::string dir = (std::filesystem::temp_directory_path() / "rwfuzz-XXXXXX").string();

    ~Fixture()
    {
        // The API was built on `*store`, so it goes first, and both go before the directory
        // holding the database file.
        api.reset();
        store.reset();
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Fixture()
    {
        // `mkdtemp` fills in the X's in place, so `dir` then names the real directory.
        if (!mkdtemp(dir.data())) {
            std::abort();
        }
        std::string error;
        store = rwserver::openStore(dir + "/fuzz.db", 1, error);
        if (!store) {
            std::abort();
        }
        rwserver::EventCode code;
        code.code = "FUZZ";
        code.amount = 5;
        // High enough that repeated exchanges during a long run do not use the code up.
        code.maxUses = 1'000'000'000;
        (void)store->addCode(code);
        api = std::make_unique<rwserver::SavedGamesApi>(*store, rwserver::SavedGameLimits{});
        const rwserver::ApiReply account = api->createAccount(kNow);
        // The prefix `{"token":"` is 10 characters long, so the hex digits start at index 10.
        token = account.body.substr(10, 32);  // {"token":"<32 hex>"}
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first call and then kept, so what one input stores is still there for the next.
    static Fixture fixture;
    if (size == 0) {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const rwserver::EventKeys keys{"fuzz-request-key", "fuzz-reply-key!!"};
    rwserver::ApiRequest request;
    request.authorization = "Bearer " + fixture.token;
    request.body = body;
    request.name = "rotwatch_backup";
    // The first byte picks the target and the rest is the body: 6 % 4 = 2 claims a link code.
    switch (data[0] % 4) {
        case 0:
            (void)rwserver::exchangeCode(body, keys, *fixture.store, kNow);
            break;
        case 1:
            (void)fixture.api->putSnapshot(request, kNow);
            break;
        case 2:
            (void)fixture.api->claimLinkCode(request, kNow);
            break;
        default:
            request.name = body.substr(0, 200);
            (void)fixture.api->getSnapshot(request);
            (void)rwserver::normaliseLinkCode(body);
            (void)rwserver::maskEmail(body);
            break;
    }
    return 0;
}
