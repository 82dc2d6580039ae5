/*
 * Turns any text, or this machine's host name, into a bounded device label.
 */
#include "engine/services/device_name.h"

#include <unistd.h>

#include "engine/services/saved_games_replies.h"

namespace eng {

std::string cleanDeviceName(std::string_view raw)
{
    return saved_games_replies::cleanText(raw, saved_games_replies::kMaxDeviceNameLength);
}

std::string thisDeviceName()
{
    // `gethostname` may leave a cut-off name unterminated; the spare last byte stays zero.
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') {
        return "this computer";
    }
    return cleanDeviceName(buffer);
}

}  // namespace eng
