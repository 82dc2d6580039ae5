#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/store.h"

typedef struct pg_conn PGconn;

namespace rwserver {

/// The store on a PostgreSQL database, for operators who run several server
/// processes on one database. A small pool of connections serves the
/// threads; the rows each operation changes are locked inside its
/// transaction, so the store's promises hold across processes too.
class PostgresStore : public Store {
public:
    /// Connects with a libpq connection string or postgresql:// address and
    /// creates the schema on first start; nullptr with `error` set on failure.
    [[nodiscard]] static std::unique_ptr<PostgresStore> open(const std::string& address,
                                                             int connections, std::string& error);

    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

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

    /// A pooled connection, given back when it goes out of scope.
    class Lease;

private:
    explicit PostgresStore(std::string address);
    PGconn* acquire();
    void release(PGconn* connection);

    std::string m_address;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<PGconn*> m_idle;  // guarded by m_mutex
    std::vector<PGconn*> m_all;   // every connection, closed at destruction
};

}  // namespace rwserver
