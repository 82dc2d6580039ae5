#pragma once

#include <string>
#include <string_view>

namespace eng {

// The label a saved game carries of the machine that wrote it, local or in
// the cloud. The player sees it, so it keeps to
// saved_games_replies::kMaxDeviceNameLength bytes and has no control characters.

/// `raw` (a host name, a hand-edited file) as a device label.
std::string cleanDeviceName(std::string_view raw);
/// This machine's host name as a device label; "this computer" without one.
std::string thisDeviceName();

}  // namespace eng
