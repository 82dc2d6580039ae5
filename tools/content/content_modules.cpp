#include "tools/content/content_modules.h"

#include "tools/content/archive_headers.h"
#include "tools/content/pack_writer.h"

namespace content {

bool generatePack(PackWriter& pack)
{
    useFixedArchiveHeaders();
    for (const ContentModule& module : kContentModules) {
        module.generate(pack);
    }
    if (pack.hasFailed()) {
        return false;  // keep what is there; the run has to be repeated anyway
    }
    pack.removeStaleFiles();
    return true;
}

}  // namespace content
