// Layout files are asset data: any bytes must parse or be refused without
// harm, and whatever parses must write back into a file that reads the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/formats/layout_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::LayoutParseResult parsed = eng::parseLayoutJson(text);
    if (!parsed.layout) {
        if (parsed.error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        return 0;
    }
    const std::string written = eng::writeLayoutJson(*parsed.layout);
    const eng::LayoutParseResult again = eng::parseLayoutJson(written);
    if (!again.layout || eng::writeLayoutJson(*again.layout) != written) {
        __builtin_trap();
    }
    return 0;
}
