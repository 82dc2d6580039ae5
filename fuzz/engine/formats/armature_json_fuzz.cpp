#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/formats/armature_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto description = eng::readArmatureJson(text)) {
        // What we accept we must write back in a form we accept again.
        const auto again = eng::readArmatureJson(eng::writeArmatureJson(*description));
        if (!again) {
            __builtin_trap();
        }
    }
    return 0;
}
