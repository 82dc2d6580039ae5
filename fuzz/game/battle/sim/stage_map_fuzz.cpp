#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "game/battle/sim/dkStageFiles.h"

// Stage map files come from the pack, but a damaged or hand-edited one must
// only cost messages, never memory safety.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eng::headless::HeadlessPlatform platform;
    platform.setEchoMessageBoxes(false);
    platform.clearMessageBoxes();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sStageMap map;
    if (!dkReadStageMap(text, map)) {
        return 0;
    }
    for (const std::string& line : map.routeLines) {
        int route = 0;
        std::vector<int> tags;
        (void)dkReadRouteLine(line, route, tags);
    }
    return 0;
}
