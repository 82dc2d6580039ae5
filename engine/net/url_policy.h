#pragma once

#include <string_view>

namespace eng {

/// True for an https:// address, and for an http:// address whose host is
/// this machine (127.0.0.0/8, "localhost", ::1), where there is no network
/// path to protect. Everything else, including addresses that do not parse,
/// is false. For callers that must not send over plain HTTP.
[[nodiscard]] bool isSecureOrLoopbackUrl(std::string_view url);

/// True for an http:// or https:// address whose host is this machine
/// (127.0.0.0/8, "localhost", ::1); false for anything else or what does not parse.
[[nodiscard]] bool isLoopbackUrl(std::string_view url);

}  // namespace eng
