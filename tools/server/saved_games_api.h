#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/server/store.h"

namespace rwserver {

/// Limits of the saved-games API.
struct SavedGameLimits {
    std::size_t maxSnapshotBytes = 1u << 20;
    std::size_t maxDescription = 200;
    std::size_t maxDevice = 64;
    int maxSnapshotsPerAccount = 20;
    /// Seconds a link code stays usable.
    int linkCodeSeconds = 600;
};

/// One request as the API sees it: the Authorization header, the body and,
/// for snapshot routes, the name from the path (already URL-decoded).
struct ApiRequest {
    std::string authorization;
    std::string body;
    std::string name;
};

/// A JSON reply: {"error": "..."} for every status that is not 2xx.
struct ApiReply {
    int status = 500;
    std::string body;
};

/// The saved-games API; each call is one route (docs/formats.md).
class SavedGamesApi {
public:
    SavedGamesApi(Store& store, SavedGameLimits limits);

    ApiReply createAccount(UnixTime now);
    ApiReply putSnapshot(const ApiRequest& request, UnixTime now);
    ApiReply listSnapshots(const ApiRequest& request);
    ApiReply getSnapshot(const ApiRequest& request);
    ApiReply createLinkCode(const ApiRequest& request, UnixTime now);
    ApiReply claimLinkCode(const ApiRequest& request, UnixTime now);

    /// 1 to 100 characters of letters, digits, '_', '-' and '.', not starting
    /// with '.', never "..": a name can never be read as a path.
    static bool isValidName(std::string_view name);

private:
    /// The account of a "Bearer <token>" header, or nullopt.
    std::optional<std::int64_t> account(const std::string& authorization);

    Store& m_store;
    SavedGameLimits m_limits;
};

}  // namespace rwserver
