#pragma once

#include <memory>
#include <string>

#include "tools/server/store.h"

namespace rwserver {

/// A postgresql:// (or postgres://) address opens the PostgreSQL store with
/// `connections` pooled connections; anything else names the SQLite file.
/// nullptr with `error` set when the store cannot be opened.
[[nodiscard]] std::unique_ptr<Store> openStore(const std::string& where, int connections,
                                               std::string& error);

}  // namespace rwserver
