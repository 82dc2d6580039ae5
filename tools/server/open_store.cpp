/*
 * Picks the store from the address's prefix alone: the two PostgreSQL schemes go to the pooled
 * store, while other non-empty text goes to SQLite, where `connections` has no part.
 */
#include "tools/server/open_store.h"

#include "tools/server/postgres_store.h"
#include "tools/server/sqlite_store.h"

namespace rwserver {

std::unique_ptr<Store> openStore(const std::string& where, int connections, std::string& error)
{
    if (where.starts_with("postgresql://") || where.starts_with("postgres://")) {
        return PostgresStore::open(where, connections, error);
    }
    if (where.empty()) {
        error = "no database given";
        return nullptr;
    }
    return SqliteStore::open(where, error);
}

}  // namespace rwserver
