/*
 * Checks that a particle description the reader accepts can be written out and read back as an
 * equal one; input it rejects simply passes.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/formats/particle_plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto description = eng::readParticlePlist(text)) {
        const auto again = eng::readParticlePlist(eng::writeParticlePlist(*description));
        if (!again || !(*again == *description)) {
            __builtin_trap();
        }
    }
    return 0;
}
