#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/dkCrypto.h"
#include "game/online/dkEventCodec.h"

namespace {

constexpr char kKey[] = "fuzz-reply-key!!";

// Bytes that start with '#' are taken as a grant's plaintext and wrapped the
// way the server does, so the line checks behind the decryption get explored
// too; anything else is a raw reply body.
std::string replyFor(std::string_view input)
{
    if (input.empty() || input[0] != '#') {
        return std::string(input);
    }
    std::vector<std::uint8_t> padded(input.begin() + 1, input.end());
    padded.resize((padded.size() + 15) / 16 * 16, 0);
    const dkIv iv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<std::uint8_t> cipher;
    if (!dkAesCbcEncrypt(kKey, iv, padded, cipher)) {
        return {};
    }
    return dkBase64Encode(cipher) + " " + dkHexEncode(iv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string reply = replyFor(input);
    const std::string_view body = dkUpToZero(reply);

    (void)dkIsEventErrorReply(body);
    const sEventGrant grant = dkParseEventGrant(body, kKey);
    if (grant.error == dkGrantError::None && (grant.amount < 0 || grant.balance < 0)) {
        __builtin_trap();
    }

    // The lines (with the marker put back) must give the body again, less
    // one closing line feed.
    std::vector<std::string> lines;
    bool eventEnabled = false;
    dkSplitSupportLines(body, lines, eventEnabled);
    if (eventEnabled) {
        lines.emplace_back("__EVT");
    }
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        joined += (i > 0 ? "\n" : "") + lines[i];
    }
    const std::string_view expected = body.ends_with('\n') ? body.substr(0, body.size() - 1) : body;
    if (joined != expected) {
        __builtin_trap();
    }

    // What the decoders accept holds exactly as many bytes as its length says
    // (unused trailing Base64 bits are not checked, so compare lengths).
    std::vector<std::uint8_t> bytes;
    if (dkBase64Decode(input, bytes) && dkBase64Encode(bytes).size() != input.size()) {
        __builtin_trap();
    }
    if (dkHexDecode(input, bytes) && bytes.size() * 2 != input.size()) {
        __builtin_trap();
    }
    return 0;
}
