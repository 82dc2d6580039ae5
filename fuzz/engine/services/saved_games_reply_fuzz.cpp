#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/http_response.h"
#include "engine/services/saved_games_replies.h"

namespace replies = eng::saved_games_replies;

namespace {

// Text the player may read: within its limit and free of control characters.
bool isShownText(std::string_view text, std::size_t limit)
{
    if (text.size() > limit) {
        return false;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

void check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

// Every reply of the saved-games server is read by the game whatever it
// holds; what the readers accept must keep the limits the game relies on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    if (const auto token = replies::readToken(body)) {
        check(replies::isTokenShape(*token));
    }
    if (const auto names = replies::readSnapshotNames(body)) {
        for (const std::string& name : *names) {
            check(replies::isValidName(name));
        }
    }
    if (const auto game = replies::readSnapshot(body)) {
        check(game->data.size() <= replies::kMaxDataBytes);
        check(isShownText(game->name, replies::kMaxNameLength));
        check(isShownText(game->deviceName, replies::kMaxDeviceNameLength));
    }
    if (const auto link = replies::readLinkCode(body)) {
        check(!link->code.empty() && isShownText(link->code, replies::kMaxLinkCodeLength));
    }

    // Error replies: the body as the server's answer, and as a transfer error.
    eng::HttpResponse response;
    response.body = std::string(body);
    response.responseCode = size > 0 ? 400 + data[0] % 200 : 500;
    check(isShownText(replies::errorOf(&response), replies::kMaxErrorLength));
    response.responseCode = 0;
    response.errorBuffer = response.body;
    check(isShownText(replies::errorOf(&response), replies::kMaxErrorLength));
    return 0;
}
