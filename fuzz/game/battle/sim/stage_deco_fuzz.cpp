#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/backends/headless/headless_platform.h"
#include "game/battle/sim/dkStageFiles.h"

// Decoration files come from the pack like the stage maps; a damaged or
// hand-edited one must only cost messages, never memory safety.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eng::headless::HeadlessPlatform platform;
    platform.setEchoMessageBoxes(false);
    platform.clearMessageBoxes();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)dkParseStageDecorations(text);
    return 0;
}
