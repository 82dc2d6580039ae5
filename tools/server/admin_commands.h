#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/server/store.h"

namespace rwserver {

/// Exit codes of rotwatch-server.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // with a one-line reason on the error stream
inline constexpr int kExitUsage = 2;

/// Runs one administration command on `store` (the words after the global
/// options):
///   codes add --grant add_zcoin:N|set_zcoin:N --uses N [--expires DATE] CODE
///   codes list
///   codes delete CODE
///   redemptions [CODE]
///   supporters list
///   supporters set FILE   (one name a line)
/// DATE is YYYY-MM-DD (midnight UTC) or YYYY-MM-DDTHH:MM:SSZ; the code is
/// refused from that moment on. E-mails are listed in full: this output is
/// the operator's, not a log.
int runAdminCommand(const std::vector<std::string>& words, Store& store, std::ostream& out,
                    std::ostream& err);

/// Whether `words` name an administration command.
bool isAdminCommand(const std::vector<std::string>& words);

/// Parses DATE as above into Unix time.
std::optional<UnixTime> parseUtcTime(std::string_view text);

}  // namespace rwserver
