#include "tools/content/tables/reward_rows.h"

#include "tools/content/stages/campaign.h"

namespace content {

// Rewards rise linearly from (40, 60, 90) on the first stage to (160, 240, 360)
// on the last. Seven tenths of a reward are paid once per difficulty, so one
// clear of every stage on Normal with three stars earns about 3,750 Zcoin:
// the three unit slots (1,700) and about half of the shop's permanent items
// (1,800 in all), so the player has to choose; Easy and Hard clears pay for the
// rest and for consumables. Every reward is above zero, since the result screen
// hides its reward row otherwise.
std::vector<RewardRow> rewardRows()
{
    std::vector<RewardRow> rows;
    const int count = static_cast<int>(campaignStages().size());
    for (int i = 0; i < count; ++i) {
        const int normal = 60 + (240 - 60) * i / (count - 1);
        rows.push_back({campaignStages()[i].mapId, normal * 2 / 3, normal, normal * 3 / 2});
    }
    rows.push_back({kFillerRewardMapId, 20, 30, 45});
    return rows;
}

}  // namespace content
