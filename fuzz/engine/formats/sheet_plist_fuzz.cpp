// Sheet descriptions come from asset files: any bytes must parse or be
// rejected without harm, and whatever parses must survive being written back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/formats/sheet_plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto sheet = eng::parseSheetPlist(text);
    if (!sheet) {
        return 0;
    }
    const auto again = eng::parseSheetPlist(eng::writeSheetPlist(*sheet));
    if (!again || again->frames.size() != sheet->frames.size()) {
        std::abort();
    }
    return 0;
}
