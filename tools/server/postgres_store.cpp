/*
 * Keeps codes, supporters, accounts, tokens, snapshots and link codes in PostgreSQL through
 * libpq's blocking calls. open() fills the connection pool and sets the schema up; after that an
 * operation borrows one connection through a Lease, sends its SQL through run() and reads the
 * answer from a Result. Operations of several writes add a Transaction, which rolls back on an
 * early return. The Lease is declared before the Transaction, so the rollback is done before
 * another thread can get the connection.
 */
#include "tools/server/postgres_store.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include <libpq-fe.h>

namespace rwserver {

namespace {

// Compared with the highest number in schema_version: a database with a lower one gets kSchema and
// a new version row, one with a higher one is refused.
constexpr int kSchemaVersion = 1;
// Any fixed number: every server process takes it while it sets the schema up.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(730117)";

// UNIQUE(code, email) backs the rule of one redemption per e-mail, and the cascade removes a
// code's redemptions along with the code. A NULL in codes.expires means no expiry. Tokens have
// their own table because an account can hold several: claimLinkCode() adds one to an existing
// account.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS codes(
  code TEXT PRIMARY KEY,
  set_balance BOOLEAN NOT NULL,
  amount INTEGER NOT NULL,
  max_uses INTEGER NOT NULL,
  uses INTEGER NOT NULL DEFAULT 0,
  expires BIGINT);
CREATE TABLE IF NOT EXISTS redemptions(
  id BIGSERIAL PRIMARY KEY,
  code TEXT NOT NULL REFERENCES codes(code) ON DELETE CASCADE,
  email TEXT NOT NULL,
  time BIGINT NOT NULL,
  UNIQUE(code, email));
CREATE TABLE IF NOT EXISTS supporters(
  position INTEGER PRIMARY KEY,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(
  id BIGSERIAL PRIMARY KEY,
  created BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(
  token_hash TEXT PRIMARY KEY,
  account BIGINT NOT NULL REFERENCES accounts(id));
CREATE TABLE IF NOT EXISTS snapshots(
  account BIGINT NOT NULL REFERENCES accounts(id),
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  device TEXT NOT NULL,
  time BIGINT NOT NULL,
  data BYTEA NOT NULL,
  PRIMARY KEY(account, name));
CREATE TABLE IF NOT EXISTS link_codes(
  code_hash TEXT PRIMARY KEY,
  account BIGINT NOT NULL REFERENCES accounts(id),
  expires BIGINT NOT NULL);
)sql";

// One parameter: text, raw bytes, or SQL NULL.
struct Param {
    // nullopt goes out as SQL NULL; an empty string stays an empty text.
    std::optional<std::string> value;
    // Selects libpq's format 1 (raw bytes) in run(); text goes out as format 0.
    bool binary = false;

    // The constructors are implicit so that callers can mix types in one braced list, as in {code,
    // email, now}. Numbers travel as decimal text and the server converts them to the type it
    // needs.
    Param(std::string text) : value(std::move(text)) {}
    Param(const char* text) : value(std::string(text)) {}
    Param(std::int64_t number) : value(std::to_string(number)) {}
    Param(std::int32_t number) : value(std::to_string(number)) {}
    Param(std::nullopt_t) {}
    // Snapshot data may hold zero bytes, where a text parameter would end; the binary format goes
    // by the length instead.
    static Param bytes(const std::vector<std::uint8_t>& data)
    {
        Param p(std::string(data.begin(), data.end()));
        p.binary = true;
        return p;
    }
};

// Owns one PGresult and clears it once. A move leaves null behind, which PQclear accepts. The cell
// readers do not check their row number, so callers look at rows() first.
class Result {
public:
    explicit Result(PGresult* result) : m_result(result) {}
    ~Result() { PQclear(m_result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result(Result&& other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}

    bool ok() const
    {
        // libpq returns null when it runs out of memory or cannot send the command; that counts as
        // a failure like any other.
        const ExecStatusType status = m_result ? PQresultStatus(m_result) : PGRES_FATAL_ERROR;
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    // A failed query counts as no rows. Callers that must tell a failure from a missing row ask
    // ok() first, as redeem() does.
    int rows() const { return ok() ? PQntuples(m_result) : 0; }
    // PQcmdTuples gives the count as text, empty for commands without one, which atoll reads as 0.
    long long affected() const { return ok() ? std::atoll(PQcmdTuples(m_result)) : 0; }
    bool isNull(int row, int column) const { return PQgetisnull(m_result, row, column) != 0; }
    std::string text(int row, int column) const
    {
        return std::string(PQgetvalue(m_result, row, column),
                           static_cast<std::size_t>(PQgetlength(m_result, row, column)));
    }
    std::int64_t integer(int row, int column) const
    {
        return std::strtoll(PQgetvalue(m_result, row, column), nullptr, 10);
    }
    // The text format writes a boolean as t or f.
    bool boolean(int row, int column) const { return text(row, column) == "t"; }
    std::vector<std::uint8_t> bytes(int row, int column) const
    {
        // run() asks for text results, so BYTEA arrives escaped, for example as \x00ff for the two
        // bytes 0 and 255. libpq decodes it into a buffer of its own, which must go back through
        // PQfreemem after the copy.
        std::size_t size = 0;
        unsigned char* raw = PQunescapeBytea(
            reinterpret_cast<const unsigned char*>(PQgetvalue(m_result, row, column)), &size);
        if (!raw) {
            return {};
        }
        std::vector<std::uint8_t> data(raw, raw + size);
        PQfreemem(raw);
        return data;
    }

private:
    PGresult* m_result;
};

Result run(PGconn* connection, const char* sql, const std::vector<Param>& params = {})
{
    // Only the simple protocol takes several statements at once (the schema).
    if (params.empty()) {
        return Result(PQexec(connection, sql));
    }
    // Three parallel arrays, one entry per parameter. The value pointers point into params, which
    // outlives the call, so nothing is copied here. A null pointer means SQL NULL, and the lengths
    // count only for binary values.
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Param& p : params) {
        values.push_back(p.value ? p.value->data() : nullptr);
        lengths.push_back(p.value ? static_cast<int>(p.value->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    // The null type list leaves the server to work out each parameter's type from the SQL; the
    // final 0 asks for text results, which the readers in Result depend on.
    return Result(PQexecParams(connection, sql, static_cast<int>(params.size()), nullptr,
                               values.data(), lengths.data(), formats.data(), 0));
}

// Rolled back unless committed.
class Transaction {
public:
    explicit Transaction(PGconn* connection) : m_connection(connection)
    {
        // When BEGIN fails this stays false, and neither commit() nor the destructor sends
        // anything more.
        m_open = run(connection, "BEGIN").ok();
    }
    ~Transaction()
    {
        if (m_open) {
            run(m_connection, "ROLLBACK");
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ok() const { return m_open; }
    bool commit()
    {
        if (!m_open) {
            return false;
        }
        // Cleared before COMMIT goes out, so the destructor sends no ROLLBACK afterwards, whatever
        // the answer. PostgreSQL answers COMMIT in a transaction that has already failed by
        // rolling back, yet reports a completed command, so callers must check their statements
        // before they come here.
        m_open = false;
        return run(m_connection, "COMMIT").ok();
    }

private:
    PGconn* m_connection;
    bool m_open = false;
};

// Reads columns by position: a query passed here must select code, set_balance, amount, max_uses,
// uses and expires in that order, as listCodes() and redeem() do.
EventCode readCode(const Result& rows, int row)
{
    EventCode code;
    code.code = rows.text(row, 0);
    code.setBalance = rows.boolean(row, 1);
    code.amount = static_cast<std::int32_t>(rows.integer(row, 2));
    code.maxUses = static_cast<std::int32_t>(rows.integer(row, 3));
    code.uses = static_cast<std::int32_t>(rows.integer(row, 4));
    if (!rows.isNull(row, 5)) {
        code.expires = rows.integer(row, 5);
    }
    return code;
}

PGconn* connect(const std::string& address, std::string& error)
{
    PGconn* connection = PQconnectdb(address.c_str());
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        // A failed attempt still leaves a connection object that holds the message, so the text is
        // copied before PQfinish frees it. PQfinish accepts null for the out-of-memory case.
        error = connection ? PQerrorMessage(connection) : "out of memory";
        while (!error.empty() && error.back() == '\n') {
            error.pop_back();
        }
        PQfinish(connection);
        return nullptr;
    }
    // Notices (such as "relation already exists") are not for the log.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    return connection;
}

}  // namespace

// Holds a connection for its whole scope. A method that has one must not call another method that
// takes one: with a pool of one, the second acquire() would wait forever.
class PostgresStore::Lease {
public:
    explicit Lease(PostgresStore& store) : m_store(store), m_connection(store.acquire()) {}
    ~Lease() { m_store.release(m_connection); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    PGconn* get() const { return m_connection; }

private:
    PostgresStore& m_store;
    PGconn* m_connection;
};

std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& address, int connections,
                                                   std::string& error)
{
    // The store owns its connections from here on, so an early return closes those already made.
    std::unique_ptr<PostgresStore> store(new PostgresStore(address));
    // At least one connection is opened, even for a setting of 0 or less, because acquire() would
    // otherwise wait forever.
    for (int i = 0; i < std::max(1, connections); ++i) {
        PGconn* connection = connect(address, error);
        if (!connection) {
            return nullptr;
        }
        store->m_all.push_back(connection);
        store->m_idle.push_back(connection);
    }
    // No other thread knows the store yet, so the connection is used without a Lease. The
    // transaction is declared after the store and therefore rolls back before the store closes the
    // connection.
    PGconn* connection = store->m_all.front();
    Transaction transaction(connection);
    // The lock comes before the first CREATE TABLE, since two sessions running IF NOT EXISTS at
    // once can still collide. It lasts until the transaction ends, so a second process starting
    // now waits here and then finds the version row in place.
    if (!transaction.ok() || !run(connection, kSchemaLock).ok() ||
        !run(connection, "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)")
             .ok()) {
        error = std::string("cannot read the schema version: ") + PQerrorMessage(connection);
        return nullptr;
    }
    const Result version = run(connection, "SELECT max(version) FROM schema_version");
    // max() over an empty table gives one row holding NULL, so a new database counts as version 0.
    const std::int64_t found =
        version.rows() == 1 && !version.isNull(0, 0) ? version.integer(0, 0) : 0;
    if (found > kSchemaVersion) {
        error = "the database has schema version " + std::to_string(found) +
                ", newer than this server knows";
        return nullptr;
    }
    if (found < kSchemaVersion) {
        // The tables and their version row are committed together; a crash in between leaves
        // neither, and the next start begins again from version 0.
        if (!run(connection, kSchema).ok() ||
            !run(connection, "INSERT INTO schema_version(version) VALUES($1)",
                 {std::int64_t{kSchemaVersion}})
                 .ok()) {
            error = std::string("cannot create the schema: ") + PQerrorMessage(connection);
            return nullptr;
        }
    }
    if (!transaction.commit()) {
        error = std::string("cannot create the schema: ") + PQerrorMessage(connection);
        return nullptr;
    }
    return store;
}

PostgresStore::PostgresStore(std::string address) : m_address(std::move(address)) {}

// m_all also lists connections that are lent out, so no operation may still be running here.
PostgresStore::~PostgresStore()
{
    for (PGconn* connection : m_all) {
        PQfinish(connection);
    }
}

PGconn* PostgresStore::acquire()
{
    // Waits without a time limit until a connection is idle, so the pool's size caps how many
    // operations run at once. The predicate is checked again after each wake-up, which covers
    // spurious ones and a connection taken by a faster thread.
    std::unique_lock lock(m_mutex);
    m_returned.wait(lock, [this] { return !m_idle.empty(); });
    PGconn* connection = m_idle.back();
    m_idle.pop_back();
    // Unlocked first because PQreset can block on the network, and other threads must be able to
    // take and return connections meanwhile.
    lock.unlock();
    // A database restart breaks every connection; the next use mends it.
    if (PQstatus(connection) != CONNECTION_OK) {
        PQreset(connection);
    }
    return connection;
}

void PostgresStore::release(PGconn* connection)
{
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(connection);
    }
    // Notified outside the lock, so the woken thread can take the mutex at once. One returned
    // connection serves one waiter, so waking one is enough.
    m_returned.notify_one();
}

// An existing code breaks the primary key, so false means a duplicate as well as a database error.
// The use count starts at 0 whatever code.uses holds.
bool PostgresStore::addCode(const EventCode& code)
{
    Lease db(*this);
    return run(db.get(),
               "INSERT INTO codes(code, set_balance, amount, max_uses, uses, expires) "
               "VALUES($1, $2, $3, $4, 0, $5)",
               {code.code, code.setBalance ? "true" : "false", code.amount, code.maxUses,
                code.expires ? Param(*code.expires) : Param(std::nullopt)})
        .ok();
}

// False for an unknown code and for a failed statement alike.
bool PostgresStore::deleteCode(const std::string& code)
{
    Lease db(*this);
    return run(db.get(), "DELETE FROM codes WHERE code = $1", {code}).affected() > 0;
}

std::vector<EventCode> PostgresStore::listCodes()
{
    Lease db(*this);
    const Result rows = run(
        db.get(), "SELECT code, set_balance, amount, max_uses, uses, expires FROM codes ORDER BY code");
    std::vector<EventCode> codes;
    for (int i = 0; i < rows.rows(); ++i) {
        codes.push_back(readCode(rows, i));
    }
    return codes;
}

// An empty code lists the redemptions of all codes. The parameter is sent once and used twice in
// the condition.
std::vector<Redemption> PostgresStore::listRedemptions(const std::string& code)
{
    Lease db(*this);
    const Result rows = run(db.get(),
                            "SELECT id, code, email, time FROM redemptions "
                            "WHERE $1 = '' OR code = $1 ORDER BY id",
                            {code});
    std::vector<Redemption> list;
    for (int i = 0; i < rows.rows(); ++i) {
        list.push_back({rows.integer(i, 0), rows.text(i, 1), rows.text(i, 2), rows.integer(i, 3)});
    }
    return list;
}

// Checks in a fixed order: unknown, already redeemed, expired, used up. An e-mail that has
// redeemed a code therefore still gets AlreadyRedeemed after the code has expired. When the
// database fails, the outcome's status stays as constructed.
RedeemOutcome PostgresStore::redeem(const std::string& code, const std::string& email,
                                    UnixTime now)
{
    Lease db(*this);
    RedeemOutcome outcome;
    Transaction transaction(db.get());
    if (!transaction.ok()) {
        return outcome;
    }
    // The row lock makes concurrent redemptions of one code take turns.
    const Result found = run(db.get(),
                             "SELECT code, set_balance, amount, max_uses, uses, expires FROM codes "
                             "WHERE code = $1 FOR UPDATE",
                             {code});
    if (!found.ok()) {
        return outcome;
    }
    if (found.rows() == 0) {
        outcome.status = RedeemStatus::UnknownCode;
        return outcome;
    }
    // Filled in before the checks, so the refusals below carry the code's data too.
    outcome.grant = readCode(found, 0);
    const Result seen =
        run(db.get(), "SELECT 1 FROM redemptions WHERE code = $1 AND email = $2", {code, email});
    if (!seen.ok()) {
        return outcome;
    }
    if (seen.rows() > 0) {
        outcome.status = RedeemStatus::AlreadyRedeemed;
        return outcome;
    }
    // The expiry second itself is too late: with expires at 1000, a call at 999 passes and one at
    // 1000 is refused. hasLiveCode() draws the same line.
    if (outcome.grant.expires && now >= *outcome.grant.expires) {
        outcome.status = RedeemStatus::Expired;
        return outcome;
    }
    // With maxUses 3, a stored count of 2 passes and becomes 3, and the next call is refused. The
    // row lock keeps the count from changing between this check and the UPDATE.
    if (outcome.grant.uses >= outcome.grant.maxUses) {
        outcome.status = RedeemStatus::UsedUp;
        return outcome;
    }
    // The redemption row and the counter change in one transaction, so the count cannot drift from
    // the rows. Granted is set only once the commit has succeeded, so no grant is reported that
    // the database did not keep.
    const Result inserted = run(db.get(),
                                "INSERT INTO redemptions(code, email, time) VALUES($1, $2, $3) "
                                "RETURNING id",
                                {code, email, now});
    if (inserted.rows() != 1 ||
        !run(db.get(), "UPDATE codes SET uses = uses + 1 WHERE code = $1", {code}).ok() ||
        !transaction.commit()) {
        return outcome;
    }
    outcome.status = RedeemStatus::Granted;
    outcome.redemptionId = inserted.integer(0, 0);
    // The row was read before the UPDATE, so the copy is raised to match what is stored.
    outcome.grant.uses += 1;
    return outcome;
}

// Applies redeem()'s use and expiry limits without an e-mail. It takes no lock, so the code it
// found may be used up by the time someone redeems it.
bool PostgresStore::hasLiveCode(UnixTime now)
{
    Lease db(*this);
    return run(db.get(),
               "SELECT 1 FROM codes WHERE uses < max_uses AND (expires IS NULL OR expires > $1) "
               "LIMIT 1",
               {now})
               .rows() > 0;
}

std::vector<std::string> PostgresStore::supporters()
{
    Lease db(*this);
    const Result rows = run(db.get(), "SELECT name FROM supporters ORDER BY position");
    std::vector<std::string> names;
    for (int i = 0; i < rows.rows(); ++i) {
        names.push_back(rows.text(i, 0));
    }
    return names;
}

// Replaces the whole list in one transaction: other connections read the old list until the
// commit, and a name that fails leaves it in place. Positions count from 0, and supporters() sorts
// by them to return the names in the order given here. An empty list clears the table.
bool PostgresStore::setSupporters(const std::vector<std::string>& names)
{
    Lease db(*this);
    Transaction transaction(db.get());
    if (!transaction.ok() || !run(db.get(), "DELETE FROM supporters").ok()) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!run(db.get(), "INSERT INTO supporters(position, name) VALUES($1, $2)",
                 {static_cast<std::int64_t>(i), names[i]})
                 .ok()) {
            return false;
        }
    }
    return transaction.commit();
}

// The account and its first token are stored together, so no account is left that no token can
// open. A token hash that already exists breaks the primary key, and the new account is rolled
// back with it.
std::optional<std::int64_t> PostgresStore::createAccount(const std::string& tokenHash,
                                                         UnixTime now)
{
    Lease db(*this);
    Transaction transaction(db.get());
    if (!transaction.ok()) {
        return std::nullopt;
    }
    const Result account =
        run(db.get(), "INSERT INTO accounts(created) VALUES($1) RETURNING id", {now});
    if (account.rows() != 1) {
        return std::nullopt;
    }
    const std::int64_t id = account.integer(0, 0);
    if (!run(db.get(), "INSERT INTO tokens(token_hash, account) VALUES($1, $2)", {tokenHash, id})
             .ok() ||
        !transaction.commit()) {
        return std::nullopt;
    }
    return id;
}

// The hash is the primary key, so at most one row matches; nullopt covers an unknown token and a
// failed query.
std::optional<std::int64_t> PostgresStore::accountForToken(const std::string& tokenHash)
{
    Lease db(*this);
    const Result rows = run(db.get(), "SELECT account FROM tokens WHERE token_hash = $1", {tokenHash});
    if (rows.rows() != 1) {
        return std::nullopt;
    }
    return rows.integer(0, 0);
}

PutStatus PostgresStore::putSnapshot(std::int64_t account, const Snapshot& snapshot,
                                     int maxSnapshots)
{
    Lease db(*this);
    Transaction transaction(db.get());
    // The account's row lock keeps two new names from both passing the count.
    if (!transaction.ok() ||
        run(db.get(), "SELECT id FROM accounts WHERE id = $1 FOR UPDATE", {account}).rows() != 1) {
        return PutStatus::StoreFailed;
    }
    // The name being written is left out of the count, so a full account can still overwrite. With
    // a limit of 3 and a, b and c stored, writing b counts 2 others and passes, while writing d
    // counts 3 and is refused.
    const Result others = run(db.get(),
                              "SELECT count(*) FROM snapshots WHERE account = $1 AND name <> $2",
                              {account, snapshot.name});
    if (others.rows() != 1) {
        return PutStatus::StoreFailed;
    }
    if (others.integer(0, 0) >= maxSnapshots) {
        return PutStatus::TooManySnapshots;
    }
    // A name the account already has is overwritten in place through the (account, name) key, so
    // the data, time and texts change together.
    if (!run(db.get(),
             "INSERT INTO snapshots(account, name, description, device, time, data) "
             "VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT(account, name) DO UPDATE SET "
             "description = excluded.description, device = excluded.device, "
             "time = excluded.time, data = excluded.data",
             {account, snapshot.name, snapshot.description, snapshot.device, snapshot.time,
              Param::bytes(snapshot.data)})
             .ok() ||
        !transaction.commit()) {
        return PutStatus::StoreFailed;
    }
    return PutStatus::Stored;
}

std::vector<SnapshotInfo> PostgresStore::listSnapshots(std::int64_t account)
{
    Lease db(*this);
    // length(data) is worked out by the server, so listing does not transfer the snapshots
    // themselves.
    const Result rows = run(db.get(),
                            "SELECT name, description, device, time, length(data) FROM snapshots "
                            "WHERE account = $1 ORDER BY name",
                            {account});
    std::vector<SnapshotInfo> list;
    for (int i = 0; i < rows.rows(); ++i) {
        list.push_back({rows.text(i, 0), rows.text(i, 1), rows.text(i, 2), rows.integer(i, 3),
                        rows.integer(i, 4)});
    }
    return list;
}

std::optional<Snapshot> PostgresStore::getSnapshot(std::int64_t account, const std::string& name)
{
    Lease db(*this);
    const Result rows = run(db.get(),
                            "SELECT name, description, device, time, data FROM snapshots "
                            "WHERE account = $1 AND name = $2",
                            {account, name});
    if (rows.rows() != 1) {
        return std::nullopt;
    }
    // The columns fill Snapshot by position, so the SELECT must keep the order of its fields.
    return Snapshot{rows.text(0, 0), rows.text(0, 1), rows.text(0, 2), rows.integer(0, 3),
                    rows.bytes(0, 4)};
}

// A hash that is still stored breaks the primary key and gives false. Expired rows stay until a
// claimLinkCode() call sweeps them out.
bool PostgresStore::addLinkCode(std::int64_t account, const std::string& codeHash,
                                UnixTime expires)
{
    Lease db(*this);
    return run(db.get(), "INSERT INTO link_codes(code_hash, account, expires) VALUES($1, $2, $3)",
               {codeHash, account, expires})
        .ok();
}

// Uses up the link code and stores the new token in one transaction, so a failure on the way
// leaves the code claimable.
std::optional<std::int64_t> PostgresStore::claimLinkCode(const std::string& codeHash,
                                                         const std::string& newTokenHash,
                                                         UnixTime now)
{
    Lease db(*this);
    Transaction transaction(db.get());
    if (!transaction.ok()) {
        return std::nullopt;
    }
    // Deleting and reading in one statement: of two claims of one code, one wins.
    const Result claimed = run(db.get(),
                               "DELETE FROM link_codes WHERE code_hash = $1 AND expires > $2 "
                               "RETURNING account",
                               {codeHash, now});
    // Each claim also sweeps out expired codes. The two conditions leave no gap: at time 1000, a
    // code with expires 1000 cannot be claimed and is removed here.
    if (!claimed.ok() || !run(db.get(), "DELETE FROM link_codes WHERE expires <= $1", {now}).ok()) {
        return std::nullopt;
    }
    // Stays empty for an unknown or expired code. The transaction is committed even then, so that
    // the sweep lasts.
    std::optional<std::int64_t> account;
    if (claimed.rows() == 1) {
        account = claimed.integer(0, 0);
        if (!run(db.get(), "INSERT INTO tokens(token_hash, account) VALUES($1, $2)",
                 {newTokenHash, *account})
                 .ok()) {
            return std::nullopt;
        }
    }
    if (!transaction.commit()) {
        return std::nullopt;
    }
    return account;
}

}  // namespace rwserver
