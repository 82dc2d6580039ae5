#include "tools/content/content_modules.h"

#include "tools/content/pack_writer.h"

namespace content {

bool generatePack(PackWriter& pack)
{
    for (const ContentModule& module : kContentModules) {
        module.generate(pack);
    }
    return !pack.hasFailed();
}

}  // namespace content
