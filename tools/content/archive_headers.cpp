#include "tools/content/archive_headers.h"

#include <cstdint>

// libzip draws the 12-byte header of every encrypted entry from
// zip_secure_random, which it calls through its exported symbol, and offers
// no seed. The generator defines that function itself (this program's
// definition wins over the library's) with fixed bytes, so an archive of
// equal entries is byte for byte equal on every run, as every other file of
// the pack is. Only the generator and its checker link this file; the game
// and the data tool keep libzip's own random source. The pack's content is
// public anyway: the password only keeps casual readers out, and a fixed
// header costs the legacy cipher nothing it had against known plaintext.
extern "C" bool zip_secure_random(std::uint8_t* buffer, std::uint16_t length)
{
    for (std::uint16_t i = 0; i < length; ++i) {
        buffer[i] = static_cast<std::uint8_t>(0x5A ^ (i * 37));
    }
    return true;
}

namespace content {

void useFixedArchiveHeaders() {}

}  // namespace content
