#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "tools/server/store.h"

struct sqlite3;

namespace rwserver {

/// The embedded store: one SQLite file in WAL mode with full synchronisation,
/// so every acknowledged write is on disk before the reply goes out. One
/// connection serves every thread in turn; other processes (the admin
/// commands) may open the same file meanwhile and wait for its lock.
class SqliteStore : public Store {
public:
    /// Opens or creates the file and its schema; nullptr with `error` set on failure.
    [[nodiscard]] static std::unique_ptr<SqliteStore> open(const std::string& path,
                                                           std::string& error);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // rwserver::Store
    bool addCode(const EventCode& code) override;
    bool deleteCode(const std::string& code) override;
    std::vector<EventCode> listCodes() override;
    std::vector<Redemption> listRedemptions(const std::string& code) override;
    RedeemOutcome redeem(const std::string& code, const std::string& email, UnixTime now) override;
    bool hasLiveCode(UnixTime now) override;
    std::vector<std::string> supporters() override;
    bool setSupporters(const std::vector<std::string>& names) override;
    std::optional<std::int64_t> createAccount(const std::string& tokenHash, UnixTime now) override;
    std::optional<std::int64_t> accountForToken(const std::string& tokenHash) override;
    PutStatus putSnapshot(std::int64_t account, const Snapshot& snapshot,
                          int maxSnapshots) override;
    std::vector<SnapshotInfo> listSnapshots(std::int64_t account) override;
    std::optional<Snapshot> getSnapshot(std::int64_t account, const std::string& name) override;
    bool addLinkCode(std::int64_t account, const std::string& codeHash, UnixTime expires) override;
    std::optional<std::int64_t> claimLinkCode(const std::string& codeHash,
                                              const std::string& newTokenHash,
                                              UnixTime now) override;

private:
    explicit SqliteStore(sqlite3* db);
    bool exec(const char* sql);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;  // guarded by m_mutex
};

}  // namespace rwserver
