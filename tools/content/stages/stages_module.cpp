/*
 * Renders two table archives for each campaign stage from one shared layout, so both describe the
 * same geometry, and passes any problem found on the way to the pack.
 */
#include "tools/content/content_modules.h"

#include "tools/content/pack_writer.h"
#include "tools/content/stages/campaign.h"
#include "tools/content/stages/stage_files.h"
#include "tools/content/stages/stage_layout.h"
#include "tools/content/table_text.h"

namespace content {

namespace {

void writeChecked(PackWriter& pack, const std::string& base, const TableText& text)
{
    for (const std::string& error : text.getErrors()) {
        pack.fail(error);
    }
    pack.writeTableArchive("dat", base, text.getText());
}

}  // namespace

void generateStages(PackWriter& pack)
{
    for (const CampaignStage& stage : campaignStages()) {
        const StageLayout layout = makeStageLayout(stage.mapId);
        // Mount placement stops early when no candidate is far enough from the others, so the
        // count can fall below what the stage asked for.
        if (layout.mounts.size() < 4) {
            pack.fail(stageMapBase(stage.mapId) + " has room for only " +
                      std::to_string(layout.mounts.size()) + " mount points");
        }
        writeChecked(pack, stageMapBase(stage.mapId), stageMapText(layout));
        writeChecked(pack, stageDecorationBase(stage.mapId), stageDecorationText(layout));
    }
}

}  // namespace content
