// Bitmap-font descriptions come from asset files: any bytes must parse or be
// rejected without harm, and whatever parses must survive being written back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/formats/bmfont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto font = eng::parseBMFont(text);
    if (!font) {
        return 0;
    }
    const auto again = eng::parseBMFont(eng::writeBMFont(*font));
    if (!again || again->chars.size() != font->chars.size() ||
        again->pages.size() != font->pages.size()) {
        std::abort();
    }
    return 0;
}
