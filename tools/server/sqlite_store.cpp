/*
 * Keeps codes, supporters, accounts, snapshots and link codes in a SQLite file over a single
 * connection. `open` prepares the connection and the schema; after that each store call takes
 * `m_mutex`, runs its statements and copies the rows out before letting go. Calls that check and
 * then write, or write several rows, do so inside a `Transaction`, so they take effect whole or
 * not at all. SQLite errors are not thrown but come back as false, nullopt or a status.
 */
#include "tools/server/sqlite_store.h"

#include <utility>

#include <sqlite3.h>

namespace rwserver {

namespace {

// Stored in the file as user_version; a new database reads 0. Raising it makes `open` run
// `kSchema` again on older files, but IF NOT EXISTS leaves tables that are already there as they
// were, so a changed column needs its own ALTER step.
constexpr int kSchemaVersion = 1;

// The constraints carry rules the code relies on: UNIQUE(code, email) allows one redemption per
// code and address, the cascade removes a code's redemptions with it, and the key of snapshots
// makes a name unique within its account. A NULL in codes.expires means the code never expires.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS codes(
  code TEXT PRIMARY KEY,
  set_balance INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  max_uses INTEGER NOT NULL,
  uses INTEGER NOT NULL DEFAULT 0,
  expires INTEGER);
CREATE TABLE IF NOT EXISTS redemptions(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  code TEXT NOT NULL REFERENCES codes(code) ON DELETE CASCADE,
  email TEXT NOT NULL,
  time INTEGER NOT NULL,
  UNIQUE(code, email));
CREATE TABLE IF NOT EXISTS supporters(
  position INTEGER PRIMARY KEY,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(
  token_hash TEXT PRIMARY KEY,
  account INTEGER NOT NULL REFERENCES accounts(id));
CREATE TABLE IF NOT EXISTS snapshots(
  account INTEGER NOT NULL REFERENCES accounts(id),
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  device TEXT NOT NULL,
  time INTEGER NOT NULL,
  data BLOB NOT NULL,
  PRIMARY KEY(account, name));
CREATE TABLE IF NOT EXISTS link_codes(
  code_hash TEXT PRIMARY KEY,
  account INTEGER NOT NULL REFERENCES accounts(id),
  expires INTEGER NOT NULL);
)sql";

// One prepared statement, finalised when it goes out of scope.
class Statement {
public:
    // A statement that fails to prepare stays null: binds then do nothing and `step` reports an
    // error. Callers can therefore chain binds and test the outcome once, at the end.
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    // Parameters count from 1, while the columns read back below count from 0.
    Statement& bind(int index, std::int64_t value)
    {
        if (m_stmt) {
            sqlite3_bind_int64(m_stmt, index, value);
        }
        return *this;
    }
    Statement& bind(int index, const std::string& text)
    {
        if (m_stmt) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may be gone before
            // `step`.
            sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& bindBlob(int index, const std::vector<std::uint8_t>& bytes)
    {
        if (m_stmt) {
            sqlite3_bind_blob64(m_stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& bindNull(int index)
    {
        if (m_stmt) {
            sqlite3_bind_null(m_stmt, index);
        }
        return *this;
    }
    /// SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    // For statements that return no rows: a row, a broken constraint and an error all count as
    // false.
    bool run() { return step() == SQLITE_DONE; }

    // This and the other column readers are valid only after `step` has returned SQLITE_ROW.
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    std::string text(int column) const
    {
        // The text is fetched before its length, because fetching may convert the value and change
        // the byte count. The copy is needed since the pointer dies with the next step or the
        // finalise.
        const auto* bytes = sqlite3_column_text(m_stmt, column);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                   static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                     : std::string();
    }
    std::vector<std::uint8_t> blob(int column) const
    {
        // SQLite returns a null pointer for a blob of length zero as well as for NULL; both become
        // an empty vector.
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, column));
        const int size = sqlite3_column_bytes(m_stmt, column);
        return bytes ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// BEGIN IMMEDIATE takes the write lock at once, so the checks inside the
// transaction see what the write will change. Rolled back unless committed.
class Transaction {
public:
    // Declare it before the statements that run inside it: locals are destroyed in reverse, so on
    // an early return the statements are finalised before the rollback. BEGIN can fail, for
    // instance when another process holds the write lock past the busy timeout, so callers check
    // `ok`.
    explicit Transaction(sqlite3* db) : m_db(db)
    {
        m_open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction()
    {
        if (m_open) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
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
        // Cleared first so that the destructor does not roll back a second time. A COMMIT that
        // fails can leave the transaction open, and the next BEGIN on this connection would then
        // fail, hence the explicit rollback.
        m_open = false;
        if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            return true;
        }
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

private:
    sqlite3* m_db;
    bool m_open = false;
};

// Reads by position: the SELECTs in `listCodes` and `redeem` must both name code, set_balance,
// amount, max_uses, uses, expires in this order.
EventCode readCode(const Statement& row)
{
    EventCode code;
    code.code = row.text(0);
    code.setBalance = row.integer(1) != 0;
    code.amount = static_cast<std::int32_t>(row.integer(2));
    code.maxUses = static_cast<std::int32_t>(row.integer(3));
    code.uses = static_cast<std::int32_t>(row.integer(4));
    if (!row.isNull(5)) {
        code.expires = row.integer(5);
    }
    return code;
}

}  // namespace

// Opens or creates the file, sets up the connection, then checks the schema version and brings the
// schema up to date. No other thread can have the store yet, so no lock is taken.
std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& error)
{
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection; `m_mutex` does that job, so a
    // method that uses `m_db` without it would race.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still returns a handle, which owns the message and has to be
        // closed; the message is copied before that.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the handle, so the early returns below close it through the
    // destructor.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    // Milliseconds to wait for a lock held by another process, such as an admin command run beside
    // the server.
    sqlite3_busy_timeout(db, 10000);
    // WAL lets readers in beside the writer; FULL puts each commit on disk
    // before it is acknowledged.
    std::string journal;
    if (Statement mode(db, "PRAGMA journal_mode=WAL"); mode.step() == SQLITE_ROW) {
        journal = mode.text(0);
    }
    if (journal != "wal" || !store->exec("PRAGMA synchronous=FULL") ||
        !store->exec("PRAGMA foreign_keys=ON")) {
        error = std::string("cannot set up the database: ") + sqlite3_errmsg(db);
        return nullptr;
    }
    // Stays -1 if the version cannot be read, which the check below refuses as well.
    std::int64_t found = -1;
    if (Statement version(db, "PRAGMA user_version"); version.step() == SQLITE_ROW) {
        found = version.integer(0);
    }
    if (found > kSchemaVersion || found < 0) {
        error = "the database has schema version " + std::to_string(found) +
                ", newer than this server knows";
        return nullptr;
    }
    if (found < kSchemaVersion) {
        // Tables and version number are committed together, so an interrupted setup leaves version
        // 0 and is repeated next time. If two processes find version 0 at once, the second waits
        // for the lock and then repeats harmless IF NOT EXISTS statements.
        Transaction transaction(db);
        if (!transaction.ok() || !store->exec(kSchema) ||
            !store->exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()) ||
            !transaction.commit()) {
            error = std::string("cannot create the schema: ") + sqlite3_errmsg(db);
            return nullptr;
        }
    }
    return store;
}

SqliteStore::SqliteStore(sqlite3* db) : m_db(db) {}

SqliteStore::~SqliteStore() { sqlite3_close(m_db); }

// Takes no lock itself: `setSupporters` calls it with the mutex held, and locking again would
// deadlock.
bool SqliteStore::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The count of uses starts at 0 whatever `code.uses` holds. A code that already exists breaks the
// primary key, so the result is false and the old row is kept.
bool SqliteStore::addCode(const EventCode& code)
{
    std::lock_guard lock(m_mutex);
    Statement insert(m_db,
                     "INSERT INTO codes(code, set_balance, amount, max_uses, uses, expires) "
                     "VALUES(?1, ?2, ?3, ?4, 0, ?5)");
    insert.bind(1, code.code).bind(2, code.setBalance ? 1 : 0).bind(3, code.amount);
    insert.bind(4, code.maxUses);
    if (code.expires) {
        insert.bind(5, *code.expires);
    } else {
        insert.bindNull(5);
    }
    return insert.run();
}

bool SqliteStore::deleteCode(const std::string& code)
{
    std::lock_guard lock(m_mutex);
    Statement remove(m_db, "DELETE FROM codes WHERE code = ?1");
    remove.bind(1, code);
    // A DELETE that matches nothing still succeeds, so the change count tells whether the code
    // existed. It belongs to the connection and is read under the same lock, before another call
    // can alter it.
    return remove.run() && sqlite3_changes(m_db) > 0;
}

std::vector<EventCode> SqliteStore::listCodes()
{
    std::lock_guard lock(m_mutex);
    std::vector<EventCode> codes;
    Statement select(
        m_db, "SELECT code, set_balance, amount, max_uses, uses, expires FROM codes ORDER BY code");
    while (select.step() == SQLITE_ROW) {
        codes.push_back(readCode(select));
    }
    return codes;
}

std::vector<Redemption> SqliteStore::listRedemptions(const std::string& code)
{
    std::lock_guard lock(m_mutex);
    std::vector<Redemption> list;
    // ?1 appears twice in the query, but one bind fills both places.
    Statement select(m_db,
                     "SELECT id, code, email, time FROM redemptions "
                     "WHERE ?1 = '' OR code = ?1 ORDER BY id");
    select.bind(1, code);
    while (select.step() == SQLITE_ROW) {
        list.push_back({select.integer(0), select.text(1), select.text(2), select.integer(3)});
    }
    return list;
}

// Looks up the code, refuses it if this address has had it, if it has expired or if it is used up,
// and otherwise records the redemption and counts it. The write lock is held throughout, so two
// requests cannot both take the last use. With max_uses 2 and uses 1, a new address is granted and
// uses becomes 2; the next new address gets UsedUp, while the first one asking again gets
// AlreadyRedeemed, as that check comes first.
RedeemOutcome SqliteStore::redeem(const std::string& code, const std::string& email, UnixTime now)
{
    std::lock_guard lock(m_mutex);
    RedeemOutcome outcome;
    Transaction transaction(m_db);
    if (!transaction.ok()) {
        return outcome;
    }
    // Statements are finished before the commit, which pending reads would hold up.
    {
        Statement select(m_db,
                         "SELECT code, set_balance, amount, max_uses, uses, expires FROM codes "
                         "WHERE code = ?1");
        select.bind(1, code);
        const int found = select.step();
        if (found != SQLITE_ROW) {
            // SQLITE_DONE means the query ran and found nothing; anything else is a database error
            // and must not be reported as an unknown code.
            outcome.status = found == SQLITE_DONE ? RedeemStatus::UnknownCode
                                                  : RedeemStatus::StoreFailed;
            return outcome;
        }
        outcome.grant = readCode(select);
    }
    {
        Statement seen(m_db, "SELECT 1 FROM redemptions WHERE code = ?1 AND email = ?2");
        seen.bind(1, code).bind(2, email);
        const int before = seen.step();
        if (before != SQLITE_DONE) {
            outcome.status = before == SQLITE_ROW ? RedeemStatus::AlreadyRedeemed
                                                  : RedeemStatus::StoreFailed;
            return outcome;
        }
    }
    // The expiry time itself is already too late: with expires 1000, a request at 999 passes and
    // one at 1000 does not. `hasLiveCode` draws the line at the same point.
    if (outcome.grant.expires && now >= *outcome.grant.expires) {
        outcome.status = RedeemStatus::Expired;
        return outcome;
    }
    if (outcome.grant.uses >= outcome.grant.maxUses) {
        outcome.status = RedeemStatus::UsedUp;
        return outcome;
    }
    std::int64_t id = 0;
    {
        Statement insert(m_db, "INSERT INTO redemptions(code, email, time) VALUES(?1, ?2, ?3)");
        insert.bind(1, code).bind(2, email).bind(3, now);
        if (!insert.run()) {
            return outcome;
        }
        // Read straight after the insert, because the connection remembers just the latest row id.
        id = sqlite3_last_insert_rowid(m_db);
        Statement count(m_db, "UPDATE codes SET uses = uses + 1 WHERE code = ?1");
        count.bind(1, code);
        if (!count.run()) {
            return outcome;
        }
    }
    if (!transaction.commit()) {
        return outcome;
    }
    // Set only once the commit has succeeded, so a grant is never reported that was not stored.
    outcome.status = RedeemStatus::Granted;
    outcome.redemptionId = id;
    // The grant was read before the UPDATE; this brings its count in line with the table.
    outcome.grant.uses += 1;
    return outcome;
}

// Repeats in SQL the expiry and use limits that `redeem` applies; change them together, or this
// will announce codes that `redeem` refuses.
bool SqliteStore::hasLiveCode(UnixTime now)
{
    std::lock_guard lock(m_mutex);
    Statement select(m_db,
                     "SELECT 1 FROM codes WHERE uses < max_uses AND (expires IS NULL OR expires > "
                     "?1) LIMIT 1");
    select.bind(1, now);
    return select.step() == SQLITE_ROW;
}

std::vector<std::string> SqliteStore::supporters()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    Statement select(m_db, "SELECT name FROM supporters ORDER BY position");
    while (select.step() == SQLITE_ROW) {
        names.push_back(select.text(0));
    }
    return names;
}

// Replaces the whole list. If an insert fails, the rollback brings the deleted names back; an
// empty `names` clears the table. The index becomes the position, which is the order `supporters`
// returns.
bool SqliteStore::setSupporters(const std::vector<std::string>& names)
{
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    if (!transaction.ok() || !exec("DELETE FROM supporters")) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        Statement insert(m_db, "INSERT INTO supporters(position, name) VALUES(?1, ?2)");
        insert.bind(1, static_cast<std::int64_t>(i)).bind(2, names[i]);
        if (!insert.run()) {
            return false;
        }
    }
    return transaction.commit();
}

// Account and token are stored together: a token hash that already exists breaks the primary key
// and undoes the account row too, so no account is left without a way in.
std::optional<std::int64_t> SqliteStore::createAccount(const std::string& tokenHash, UnixTime now)
{
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    if (!transaction.ok()) {
        return std::nullopt;
    }
    std::int64_t id = 0;
    {
        Statement account(m_db, "INSERT INTO accounts(created) VALUES(?1)");
        account.bind(1, now);
        if (!account.run()) {
            return std::nullopt;
        }
        // Must be taken before the token is inserted, since that insert sets a new last row id.
        id = sqlite3_last_insert_rowid(m_db);
        Statement token(m_db, "INSERT INTO tokens(token_hash, account) VALUES(?1, ?2)");
        token.bind(1, tokenHash).bind(2, id);
        if (!token.run()) {
            return std::nullopt;
        }
    }
    if (!transaction.commit()) {
        return std::nullopt;
    }
    return id;
}

std::optional<std::int64_t> SqliteStore::accountForToken(const std::string& tokenHash)
{
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT account FROM tokens WHERE token_hash = ?1");
    select.bind(1, tokenHash);
    if (select.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return select.integer(0);
}

// Stores a new snapshot or replaces the one of the same name. The count leaves that name out, so a
// full account can still overwrite: with a limit of 20 and 20 stored, saving an existing name
// finds 19 others and goes through, while a new name finds 20 and is refused.
PutStatus SqliteStore::putSnapshot(std::int64_t account, const Snapshot& snapshot,
                                   int maxSnapshots)
{
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    if (!transaction.ok()) {
        return PutStatus::StoreFailed;
    }
    {
        Statement others(m_db,
                         "SELECT count(*) FROM snapshots WHERE account = ?1 AND name <> ?2");
        others.bind(1, account).bind(2, snapshot.name);
        // count(*) yields a row even when nothing matches, so no row here means an error.
        if (others.step() != SQLITE_ROW) {
            return PutStatus::StoreFailed;
        }
        if (others.integer(0) >= maxSnapshots) {
            return PutStatus::TooManySnapshots;
        }
    }
    {
        // "excluded" stands for the values the INSERT tried to add; on a clash of account and name
        // they overwrite the old ones, which are not kept.
        Statement upsert(m_db,
                         "INSERT INTO snapshots(account, name, description, device, time, data) "
                         "VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(account, name) DO UPDATE SET "
                         "description = excluded.description, device = excluded.device, "
                         "time = excluded.time, data = excluded.data");
        upsert.bind(1, account).bind(2, snapshot.name).bind(3, snapshot.description);
        upsert.bind(4, snapshot.device).bind(5, snapshot.time).bindBlob(6, snapshot.data);
        if (!upsert.run()) {
            return PutStatus::StoreFailed;
        }
    }
    return transaction.commit() ? PutStatus::Stored : PutStatus::StoreFailed;
}

std::vector<SnapshotInfo> SqliteStore::listSnapshots(std::int64_t account)
{
    std::lock_guard lock(m_mutex);
    std::vector<SnapshotInfo> list;
    // length(data) is the size in bytes for a blob, so listing does not have to return the
    // snapshots' contents.
    Statement select(m_db,
                     "SELECT name, description, device, time, length(data) FROM snapshots "
                     "WHERE account = ?1 ORDER BY name");
    select.bind(1, account);
    while (select.step() == SQLITE_ROW) {
        list.push_back({select.text(0), select.text(1), select.text(2), select.integer(3),
                        select.integer(4)});
    }
    return list;
}

std::optional<Snapshot> SqliteStore::getSnapshot(std::int64_t account, const std::string& name)
{
    std::lock_guard lock(m_mutex);
    // The account is part of the condition, so a name that exists only under another account is
    // simply not found.
    Statement select(m_db,
                     "SELECT name, description, device, time, data FROM snapshots "
                     "WHERE account = ?1 AND name = ?2");
    select.bind(1, account).bind(2, name);
    if (select.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return Snapshot{select.text(0), select.text(1), select.text(2), select.integer(3),
                    select.blob(4)};
}

// An account may have several codes open at once. A hash already in the table, even an expired one
// not yet purged, makes the insert fail.
bool SqliteStore::addLinkCode(std::int64_t account, const std::string& codeHash, UnixTime expires)
{
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO link_codes(code_hash, account, expires) VALUES(?1, ?2, ?3)");
    insert.bind(1, codeHash).bind(2, account).bind(3, expires);
    return insert.run();
}

// Exchanges a link code for a further token on its account. A code with expires 1600 claimed at
// 1599 is found, deleted and its token added; a second claim finds no row. At 1600 it no longer
// matches and is merely purged. As the deletion and the new token share a transaction, a failure
// in between leaves the code usable.
std::optional<std::int64_t> SqliteStore::claimLinkCode(const std::string& codeHash,
                                                       const std::string& newTokenHash,
                                                       UnixTime now)
{
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_db);
    if (!transaction.ok()) {
        return std::nullopt;
    }
    std::optional<std::int64_t> account;
    {
        Statement select(m_db,
                         "SELECT account FROM link_codes WHERE code_hash = ?1 AND expires > ?2");
        select.bind(1, codeHash).bind(2, now);
        if (select.step() == SQLITE_ROW) {
            account = select.integer(0);
        }
    }
    {
        // Expired codes go whenever a claim is made, so none lingers; the
        // claimed one goes with them.
        Statement purge(m_db, "DELETE FROM link_codes WHERE expires <= ?1 OR code_hash = ?2");
        purge.bind(1, now).bind(2, codeHash);
        if (!purge.run()) {
            return std::nullopt;
        }
    }
    // An unknown or expired code skips the insert but still goes on to the commit, so that the
    // purge is kept; the result is then nullopt.
    if (account) {
        Statement token(m_db, "INSERT INTO tokens(token_hash, account) VALUES(?1, ?2)");
        token.bind(1, newTokenHash).bind(2, *account);
        if (!token.run()) {
            return std::nullopt;
        }
    }
    if (!transaction.commit()) {
        return std::nullopt;
    }
    return account;
}

}  // namespace rwserver
