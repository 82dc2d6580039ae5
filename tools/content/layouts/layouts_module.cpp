#include "tools/content/content_modules.h"

#include <string>

#include "engine/formats/layout_json.h"
#include "tools/content/layouts/screen_layouts.h"
#include "tools/content/pack_writer.h"

namespace content {

void generateLayouts(PackWriter& pack)
{
    for (const ScreenLayout& screen : screenLayouts()) {
        const std::string json = eng::writeLayoutJson(screen.build());
        // A layout the engine would refuse is a generator fault, not a
        // message box on the player's screen.
        const eng::LayoutParseResult reread = eng::parseLayoutJson(json);
        if (!reread.layout) {
            pack.fail(std::string(screen.path) + ": " + reread.error);
            continue;
        }
        pack.writeText(screen.path, json);
    }
}

}  // namespace content
