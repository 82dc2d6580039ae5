#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rwserver {

/// Unix time in seconds.
using UnixTime = std::int64_t;

/// What one event code grants and how often.
struct EventCode {
    std::string code;
    /// True: the balance becomes `amount` ("set_zcoin"); false: `amount` is added ("add_zcoin").
    bool setBalance = false;
    std::int32_t amount = 0;
    std::int32_t maxUses = 1;
    /// Redemptions so far (filled by the store when listing).
    std::int32_t uses = 0;
    /// No redemption at or after this time; nullopt: never expires.
    std::optional<UnixTime> expires;
};

/// One recorded redemption.
struct Redemption {
    std::int64_t id = 0;
    std::string code;
    std::string email;
    UnixTime time = 0;
};

enum class RedeemStatus { Granted, UnknownCode, Expired, UsedUp, AlreadyRedeemed, StoreFailed };

struct RedeemOutcome {
    RedeemStatus status = RedeemStatus::StoreFailed;
    /// When granted: the code's grant and the redemption's serial number.
    EventCode grant;
    std::int64_t redemptionId = 0;
};

/// A named snapshot of one account's saved game.
struct Snapshot {
    std::string name;
    std::string description;
    std::string device;
    UnixTime time = 0;
    std::vector<std::uint8_t> data;
};

struct SnapshotInfo {
    std::string name;
    std::string description;
    std::string device;
    UnixTime time = 0;
    std::int64_t size = 0;
};

enum class PutStatus { Stored, TooManySnapshots, StoreFailed };

/// The server's persistent state. Every call is one transaction: it either
/// happens whole or not at all, and once it has returned success the change
/// survives the process being killed. Implementations are safe to call from
/// several threads at once, and several server processes may share one
/// PostgreSQL store. Tokens and link codes are passed in hashed form only.
class Store {
public:
    virtual ~Store() = default;

    // Event codes and the supporters' list.
    /// False when the code exists already or the store failed.
    [[nodiscard]] virtual bool addCode(const EventCode& code) = 0;
    /// Removes the code and its redemptions; false when there was none.
    [[nodiscard]] virtual bool deleteCode(const std::string& code) = 0;
    [[nodiscard]] virtual std::vector<EventCode> listCodes() = 0;
    /// Redemptions of one code, or of all when `code` is empty, oldest first.
    [[nodiscard]] virtual std::vector<Redemption> listRedemptions(const std::string& code) = 0;
    /// Checks and records one redemption atomically: a code never grants more
    /// than its maximum uses and one e-mail never redeems a code twice.
    [[nodiscard]] virtual RedeemOutcome redeem(const std::string& code, const std::string& email,
                                               UnixTime now) = 0;
    /// Some code can still be redeemed at `now`.
    [[nodiscard]] virtual bool hasLiveCode(UnixTime now) = 0;
    [[nodiscard]] virtual std::vector<std::string> supporters() = 0;
    [[nodiscard]] virtual bool setSupporters(const std::vector<std::string>& names) = 0;

    // Saved games.
    /// A new account reached by `tokenHash`; its id, or nullopt.
    [[nodiscard]] virtual std::optional<std::int64_t> createAccount(const std::string& tokenHash,
                                                                    UnixTime now) = 0;
    [[nodiscard]] virtual std::optional<std::int64_t> accountForToken(
        const std::string& tokenHash) = 0;
    /// Stores or replaces the named snapshot; a new name beyond `maxSnapshots` is refused.
    [[nodiscard]] virtual PutStatus putSnapshot(std::int64_t account, const Snapshot& snapshot,
                                                int maxSnapshots) = 0;
    [[nodiscard]] virtual std::vector<SnapshotInfo> listSnapshots(std::int64_t account) = 0;
    [[nodiscard]] virtual std::optional<Snapshot> getSnapshot(std::int64_t account,
                                                              const std::string& name) = 0;
    /// Remembers a link code for the account until `expires`.
    [[nodiscard]] virtual bool addLinkCode(std::int64_t account, const std::string& codeHash,
                                           UnixTime expires) = 0;
    /// Uses up a live link code once: `newTokenHash` then reaches its account,
    /// whose id comes back. Nullopt for an unknown, used or expired code.
    [[nodiscard]] virtual std::optional<std::int64_t> claimLinkCode(
        const std::string& codeHash, const std::string& newTokenHash, UnixTime now) = 0;
};

}  // namespace rwserver
