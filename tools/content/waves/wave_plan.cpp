#include "tools/content/waves/wave_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/content/stages/campaign.h"
#include "tools/content/stages/stage_layout.h"
#include "tools/content/tables/unit_rows.h"

namespace content {

// The balance model.
//
// Threat: a zombie's hit points over its average defence multiplier, times
// its speed over the walker's 22 (a fast zombie spends less time under fire),
// times a factor for what its ability adds (the crawlers a carrier spills,
// the healing of a nurse). A walker is worth 40.
//
// Capacity: gold spent on towers turns into damage at about 0.14 per second
// per gold, and a zombie walking past a tower beside the road stays in reach
// for about 11 s, so every gold spent absorbs about 1.6 threat per wave. The
// camp's gun, the hero and the special weapons add about 200 for free. The
// model assumes the player spends everything, and that every zombie of a wave
// is killed and pays its score before the next one.
//
// Pressure: each wave sends pressure x capacity. Normal rises from 0.75 on
// the first stage to 1.0 on the last; within a stage the first wave gets 0.75
// of that and the last 1.15, so a stage builds up to its final wave. Easy is
// 0.9 of Normal at the start and 0.75 at the end. Hard is 1.25 of Normal at
// the start and 2.7 at the end, with the tough zombies weighted up (see
// zombieMix): a late Hard stage brings more than ten fully upgraded towers
// bought with gold alone can hold, and the star upgrades (camp walls, hero
// training, tower research) make the difference.
//
// Gold: kills pay the score, and the tough zombies' scores are low for
// their hit points, so a wave of them pays less per threat than one of
// walkers. Gold a player cannot spend any more (every mount built and at
// its top level) buys nothing; what decides a late Hard stage is the
// threat on the field at once, and that comes from tough zombies, not from
// more of them (the battle holds 60 at most).
//
// Bosses count at their full threat plus that of everything they call
// during their walk; at least 0.1 of the budget is left for the escort, and
// Normal and Easy send 0.4 of that escort.
namespace {

constexpr float kThreatPerGold = 1.6f;
constexpr float kFreeDefence = 200;
constexpr float kBossWeight = 1.0f;
// Pressure on Normal from the first stage to the last, and Easy and Hard as
// shares of it (first stage, last stage).
constexpr float kNormalPressure[2] = {0.75f, 1.0f};
constexpr float kEasyShare[2] = {0.9f, 0.75f};
constexpr float kHardShare[2] = {1.25f, 2.7f};
constexpr float kMinEscortShare = 0.1f;
// Normal and Easy send a smaller escort with a boss: the boss and what it
// calls are the test of that wave.
constexpr float kBossEscortEasing = 0.4f;
constexpr float kWalkerThreat = 40.0f;
constexpr int kRouteOpeningEvent = 20000;

const UnitRow* findUnit(int id)
{
    for (const UnitRow& u : unitRows()) {
        if (u.id == id) {
            return &u;
        }
    }
    return nullptr;
}

float abilityFactor(int unitId)
{
    static const std::map<int, float> factors = {
        {1001, 1.5f}, {1010, 1.2f}, {1014, 1.5f}, {2001, 2.0f}, {2003, 1.2f}, {2005, 1.3f},
        {3001, 1.3f}, {3004, 1.5f}, {3009, 1.5f}, {3015, 1.1f}, {4001, 1.2f}, {4006, 1.4f},
    };
    const auto it = factors.find(unitId);
    return it == factors.end() ? 1.0f : it->second;
}

float pressureOf(const CampaignStage& stage, int difficulty)
{
    const float t = static_cast<float>(stage.index - 1) / 24.0f;
    const float normal = kNormalPressure[0] + (kNormalPressure[1] - kNormalPressure[0]) * t;
    switch (difficulty) {
    case kEasy: return normal * (kEasyShare[0] + (kEasyShare[1] - kEasyShare[0]) * t);
    case kHard: return normal * (kHardShare[0] + (kHardShare[1] - kHardShare[0]) * t);
    default: return normal;
    }
}

// The zombies a stage may send: every one featured up to this stage, the
// newest (or this stage's own) weighted up so each stage has a character.
// On Hard each weight is scaled by the zombie's threat as well, so the
// tough ones come far more often than walkers and crawlers: a Hard wave
// fills the field with what the towers need long to kill, and those pay
// the least gold per threat.
std::vector<std::pair<int, int>> zombieMix(const CampaignStage& stage, int difficulty)
{
    std::vector<int> met;
    for (const CampaignStage& s : campaignStages()) {
        if (s.index > stage.index) {
            break;
        }
        met.insert(met.end(), s.newZombies.begin(), s.newZombies.end());
    }
    std::vector<int> featured = stage.newZombies;
    if (featured.empty()) {
        // Mixed stages rotate through older zombies, a different pair each time.
        const std::size_t n = met.size();
        featured = {met[(static_cast<std::size_t>(stage.index) * 3) % n],
                    met[(static_cast<std::size_t>(stage.index) * 7 + 1) % n]};
    }
    std::vector<std::pair<int, int>> mix;
    for (const int id : met) {
        const bool isFeatured = std::find(featured.begin(), featured.end(), id) != featured.end();
        int weight = isFeatured ? 3 : (id == kZombieTemplateId ? 2 : 1);
        if (difficulty == kHard) {
            weight = std::max(
                1, static_cast<int>(std::lround(4.0f * static_cast<float>(weight) *
                                                zombieThreat(id) / kWalkerThreat)));
        }
        mix.emplace_back(id, weight);
    }
    return mix;
}

// Smooth weighted round robin: repeatable, and the picks interleave in
// proportion to the weights instead of coming in blocks.
class MixPicker {
public:
    explicit MixPicker(std::vector<std::pair<int, int>> mix) : m_mix(std::move(mix))
    {
        m_current.assign(m_mix.size(), 0);
        for (const auto& entry : m_mix) {
            m_total += entry.second;
        }
    }

    int next()
    {
        std::size_t best = 0;
        for (std::size_t i = 0; i < m_mix.size(); ++i) {
            m_current[i] += m_mix[i].second;
            if (m_current[i] > m_current[best]) {
                best = i;
            }
        }
        m_current[best] -= m_total;
        return m_mix[best].first;
    }

private:
    std::vector<std::pair<int, int>> m_mix;
    std::vector<int> m_current;
    int m_total = 0;
};

// What a boss calls onto the field during its walk, as threat: its summons
// are not in the wave data but the defence must kill them as well, so the
// escort is planned smaller by that much. Mirrors the bosses' spawn lists
// (how many at most, and which).
float summonThreat(int bossId)
{
    struct Summons {
        int bossId;
        int maxSpawn;
        int ids[8];
    };
    static const Summons kSummons[] = {
        {4041, 8, {1010, 1010, 1010, 1010, 1006, 1006, 1006, 1006}},
        {4042, 8, {1004, 1014, 1014, 1014, 2003, 2003, 1006, 1006}},
        {4043, 12, {1004, 3009, 3009, 3015, 4006, 4006, 3004, 3004}},
    };
    for (const Summons& s : kSummons) {
        if (s.bossId == bossId) {
            float mean = 0;
            for (const int id : s.ids) {
                mean += zombieThreat(id) / 8.0f;
            }
            return static_cast<float>(s.maxSpawn) * mean;
        }
    }
    return 0;
}

int routesOpenIn(const CampaignStage& stage, const StageLayout& layout, int wave, int openingWave)
{
    const int routes = static_cast<int>(layout.routes.size());
    return stage.opensRoute && wave < openingWave ? routes - 1 : routes;
}

}  // namespace

float zombieThreat(int unitId)
{
    const UnitRow* u = findUnit(unitId);
    if (!u) {
        return 0;
    }
    return u->hp / ((u->pDef + u->mDef) / 2) * (u->spd / 22.0f) * abilityFactor(unitId);
}

StageWaves planStageWaves(const CampaignStage& stage, int difficulty, const StageLayout& layout)
{
    StageWaves out;
    out.level = stage.mapId * 100 + difficulty;
    out.desc = stage.titleEn;
    out.startGold = stage.startGold;
    std::copy(std::begin(stage.levelCaps), std::end(stage.levelCaps), out.levelCaps);

    const int waveCount = stage.waveCounts[difficulty];
    const int openingWave = waveCount / 2;
    const float pressure = pressureOf(stage, difficulty);
    // Spawns per route come every 2 s on the first stage and every 1.4 s on
    // the last, with a breather after every five; with the kill rates of the
    // model that keeps well under the 60 zombies the game can hold at once.
    const int interval = std::max(28, 42 - stage.index / 2);
    static const int kLanes[] = {0, 9, -9, 14, -5, 5, -14};

    MixPicker picker(zombieMix(stage, difficulty));
    float gold = static_cast<float>(stage.startGold);
    int laneCursor = 0;
    for (int w = 0; w < waveCount; ++w) {
        const float ramp =
            waveCount > 1 ? 0.75f + 0.4f * static_cast<float>(w) / static_cast<float>(waveCount - 1)
                          : 1.0f;
        const float capacity = kThreatPerGold * gold + kFreeDefence;
        float budget = pressure * ramp * capacity;
        PlannedWave wave;
        const int routes = routesOpenIn(stage, layout, w, openingWave);
        for (int r = 0; r < routes; ++r) {
            wave.hordes.push_back({r, {}});
        }
        std::vector<int> nextTick(static_cast<std::size_t>(routes));
        std::vector<int> countOnRoute(static_cast<std::size_t>(routes));
        for (int r = 0; r < routes; ++r) {
            nextTick[static_cast<std::size_t>(r)] = 5 + 20 * r;
        }
        if (stage.opensRoute && w == openingWave) {
            // The passage opens early in the wave; its route fills only after.
            Horde& opened = wave.hordes.back();
            opened.spawns.push_back({kRouteOpeningEvent, 50, 0});
            nextTick.back() = 150;
        }
        float sent = 0;
        float weighted = 0;
        float killGold = 0;
        int zombies = 0;
        const bool bossWave = stage.bossId != 0 && w == waveCount - 1;
        if (bossWave) {
            const float bossThreat = zombieThreat(stage.bossId) + summonThreat(stage.bossId);
            wave.hordes.front().spawns.push_back({stage.bossId, 250, 0});
            sent += bossThreat;
            weighted += kBossWeight * bossThreat;
            ++zombies;
            killGold += static_cast<float>(findUnit(stage.bossId)->score);
            budget = std::max(kMinEscortShare * budget, budget - kBossWeight * bossThreat);
            if (difficulty != kHard) {
                budget *= kBossEscortEasing;
            }
        }
        float remaining = budget;
        int route = 0;
        while (remaining > 0) {
            const int id = picker.next();
            const float threat = zombieThreat(id);
            if (threat > remaining * 2 && zombies > 0) {
                break;  // the last pick may overshoot a little, never double
            }
            const std::size_t r = static_cast<std::size_t>(route);
            Horde& horde = wave.hordes[r];
            horde.spawns.push_back({id, nextTick[r], kLanes[laneCursor++ % 7]});
            nextTick[r] += interval + (++countOnRoute[r] % 5 == 0 ? 60 : 0);
            remaining -= threat;
            sent += threat;
            weighted += threat;
            killGold += static_cast<float>(findUnit(id)->score);
            ++zombies;
            route = (route + 1) % routes;
        }
        for (Horde& horde : wave.hordes) {
            std::sort(horde.spawns.begin(), horde.spawns.end(),
                      [](const Spawn& a, const Spawn& b) { return a.tick < b.tick; });
        }
        std::erase_if(wave.hordes, [](const Horde& h) { return h.spawns.empty(); });
        wave.balance = {gold, capacity, sent, weighted, zombies};
        out.waves.push_back(std::move(wave));
        gold += killGold;
    }
    return out;
}

std::vector<std::string> describeBalance()
{
    static const char* const kNames[] = {"Normal", "Easy", "Hard"};
    std::vector<std::string> lines;
    // ratio = threat (a boss at its model weight) / capacity
    lines.emplace_back("level  wave  gold  capacity  threat  ratio  zombies");
    for (const CampaignStage& stage : campaignStages()) {
        const StageLayout layout = makeStageLayout(stage.mapId);
        for (int d = 0; d < kDifficultyCount; ++d) {
            const StageWaves plan = planStageWaves(stage, d, layout);
            for (std::size_t w = 0; w < plan.waves.size(); ++w) {
                const WaveBalance& b = plan.waves[w].balance;
                char line[160];
                std::snprintf(line, sizeof line, "%5d  %4zu  %4.0f  %8.0f  %6.0f  %5.2f  %7d  %s",
                              plan.level, w + 1, static_cast<double>(b.goldBefore),
                              static_cast<double>(b.capacity), static_cast<double>(b.threat),
                              static_cast<double>(b.weightedThreat / b.capacity), b.zombies,
                              kNames[d]);
                lines.emplace_back(line);
            }
        }
    }
    return lines;
}

}  // namespace content
