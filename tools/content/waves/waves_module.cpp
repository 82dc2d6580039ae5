#include "tools/content/content_modules.h"

#include <string>

#include "tools/content/pack_writer.h"
#include "tools/content/stages/campaign.h"
#include "tools/content/stages/stage_layout.h"
#include "tools/content/table_text.h"
#include "tools/content/waves/wave_plan.h"

namespace content {

namespace {

TableText waveText(const StageWaves& plan)
{
    const std::string base = "wavedata" + std::to_string(plan.level);
    TableText text(base + ".txt", '/');
    // Every cap is written: a missing one defaults to 5 and would announce
    // every tower level in the first battle.
    text.addRow({cellInt(plan.level), cellInt(static_cast<int>(plan.waves.size())), plan.desc,
                 cellInt(plan.startGold), cellInt(plan.levelCaps[0]), cellInt(plan.levelCaps[1]),
                 cellInt(plan.levelCaps[2]), cellInt(plan.levelCaps[3])});
    for (std::size_t w = 0; w < plan.waves.size(); ++w) {
        for (const Horde& horde : plan.waves[w].hordes) {
            std::string spawns;
            for (const Spawn& s : horde.spawns) {
                if (!spawns.empty()) {
                    spawns.push_back(':');
                }
                spawns += cellInt(s.unitId) + "," + cellInt(s.tick) + "," + cellInt(s.lane);
            }
            text.addRow({cellInt(static_cast<int>(w)), cellInt(horde.route), spawns});
        }
    }
    return text;
}

// A wave whose spawns all lie at tick 0 lasts 0 s, is refused when started
// and blocks the stage for good; every wave needs a spawn at tick 1 or later.
bool lastsLongEnough(const PlannedWave& wave)
{
    for (const Horde& horde : wave.hordes) {
        if (!horde.spawns.empty() && horde.spawns.back().tick >= 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

void generateWaves(PackWriter& pack)
{
    for (const CampaignStage& stage : campaignStages()) {
        const StageLayout layout = makeStageLayout(stage.mapId);
        for (int d = 0; d < kDifficultyCount; ++d) {
            const StageWaves plan = planStageWaves(stage, d, layout);
            const std::string base = "wavedata" + std::to_string(plan.level);
            for (std::size_t w = 0; w < plan.waves.size(); ++w) {
                if (!lastsLongEnough(plan.waves[w])) {
                    pack.fail(base + " wave " + std::to_string(w) + " has no spawn after tick 0");
                }
            }
            const TableText text = waveText(plan);
            for (const std::string& error : text.getErrors()) {
                pack.fail(error);
            }
            pack.writeTableArchive("dat", base, text.getText());
        }
    }
}

}  // namespace content
