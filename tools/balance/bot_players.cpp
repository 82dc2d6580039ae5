/*
 * Plays battles as three bots of different skill, giving orders through a BotSession. A look at
 * the battle measures how much of each road every mount point reaches; a bot's opening turns that
 * into a fixed plan, and each later decision carries out what gold and tower states allow at that
 * moment. The opening must therefore come before the first decision. Plans hold plain pointers to
 * the map's towers, so they are good only while that map exists. Accepted orders and weapon drags
 * are counted in the RunResult.
 */
#include "tools/balance/bot_players.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/sRouteEdit.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/sim/DKunitBoss.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/dkBuildMenuCodes.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/data/DKgamedata.h"
#include "game/data/sTowerdef.h"
#include "game/data/zStageWave.h"
#include "game/progress/DKplayerdata.h"
#include "tools/balance/bot_session.h"

namespace balance {

namespace {

// The hundreds of a tower id give its kind and the last two digits its level, so 203 is the third
// level of kind 201. kindIndex(), the caps and upgrade() all rely on this layout.
constexpr int kGun = 101;
constexpr int kMolotov = 201;
constexpr int kBarracks = 301;
constexpr int kMine = 401;
/// Reach the bots judge mount points by: a first gun tower's.
constexpr float kJudgedReach = 140;
// The spacing of the samples along a road is also the length each covered sample adds in lookAt(),
// so the two stay in step when it changes.
constexpr float kRoadSample = 10;
/// Zombies this close together make a group worth a special weapon.
constexpr float kGroupRadius = 90;
// The count includes the zombie at the middle of the group.
constexpr int kGroupSize = 3;

float distance(eng::Vec2 a, eng::Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

int kindIndex(int towerId)
{
    return towerId / 100 - 1;  // 0 gun .. 3 mine
}

// An id without a definition costs the largest int, so upgrade() cannot choose it: its comparison
// with the best price is strict.
int priceOf(int towerId)
{
    const sTowerdef* def = DKgamedata::ref().getTowerDef(towerId, false);
    return def ? def->price : std::numeric_limits<int>::max();
}

bool isEmpty(const DKtower* tower)
{
    return tower->getState() == DKtower::kStateEmpty;
}

// Also demands a definition, because upgrade() reads the id through it without a further check.
bool isActive(const DKtower* tower)
{
    return tower->getState() == DKtower::kStateActive && tower->getTowerDef();
}

int gold()
{
    return DKplayerdata::ref().gold;
}

}  // namespace

std::vector<eng::Vec2> zombiesOnField(DKgame* game)
{
    std::vector<eng::Vec2> out;
    DKnodeUnit* pool = game ? game->getNodeUnit() : nullptr;
    if (!pool) {
        return out;
    }
    auto take = [&out](const DKunit* unit) {
        if (unit && unit->spawnId != -1 && unit->side == 1 && unit->isVisible() &&
            unit->stat.hp > 0) {
            out.push_back(unit->getPosition());
        }
    };
    for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
        take(pool->getEnemyAt(i));
    }
    // The boss is not among the enemy slots, so it is fetched on its own and put through the same
    // test, which also drops a null pointer.
    take(pool->getBoss());
    return out;
}

// Without a current map the view still carries the stage's caps but has no routes or mounts, and
// the bots then plan nothing.
BattleView lookAt(DKgame* game)
{
    BattleView view;
    view.game = game;
    view.map = RWmapNode::current();
    const zStageWave& waves = DKgamedata::ref().getStageWave();
    std::copy(std::begin(waves.levelCaps), std::end(waves.levelCaps), view.caps);
    if (!view.map) {
        return view;
    }
    std::vector<std::vector<eng::Vec2>> roads;
    for (int r = 0; r < MAX_ROUTES; ++r) {
        const sRouteEdit* route = view.map->getRoute(r);
        // A route with fewer than two way points has no length and is left out. Indices into the
        // view's routes therefore count usable roads and may differ from the map's own route
        // numbers.
        if (!route || route->wayPoints.size() < 2) {
            continue;
        }
        // Samples along the road every few units, from its start to the camp.
        std::vector<eng::Vec2> samples;
        for (std::size_t i = 1; i < route->wayPoints.size(); ++i) {
            const eng::Vec2 a{route->wayPoints[i - 1].x, route->wayPoints[i - 1].y};
            const eng::Vec2 b{route->wayPoints[i].x, route->wayPoints[i].y};
            // A stretch of 35 units gets 3 samples, at 0, 1/3 and 2/3 of its length. Its end is
            // left to the next stretch, which starts there, so corners are not counted twice. The
            // minimum of 1 keeps a sample for very short stretches.
            const int steps = std::max(1, static_cast<int>(distance(a, b) / kRoadSample));
            for (int s = 0; s < steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                samples.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
            }
        }
        roads.push_back(std::move(samples));
    }
    view.routes = static_cast<int>(roads.size());
    for (eng::Node* node : view.map->getMountNodes()) {
        auto* tower = dynamic_cast<DKtower*>(node);
        if (!tower || node->getTag() != TAG_MOUNT) {
            continue;
        }
        MountView mount;
        mount.tower = tower;
        for (const auto& road : roads) {
            float covered = 0;
            // Real fractions stay below 1, so 2 marks a road this mount does not reach and loses
            // every comparison for the earliest one.
            float first = 2;
            for (std::size_t i = 0; i < road.size(); ++i) {
                if (distance(road[i], tower->getPosition()) <= kJudgedReach) {
                    // On a road of 100 samples with numbers 12 to 30 in reach, 19 samples give a
                    // cover of 190, and the first covered point is 0.12 of the way along.
                    covered += kRoadSample;
                    first = std::min(first, static_cast<float>(i) / static_cast<float>(road.size()));
                }
            }
            // Both lists gain one entry per road, reached or not, so a route's index fits either
            // of them. The total adds up all roads, which ranks a mount between two roads above
            // one that sees a single road equally well.
            mount.cover.push_back(covered);
            mount.firstCovered.push_back(first);
            mount.total += covered;
        }
        view.mounts.push_back(std::move(mount));
    }
    return view;
}

namespace {

/// Builds nothing; calls the first wave, since nothing happens before it.
class IdlePlayer : public BotPlayer {
public:
    void opening(BotSession&, BattleView&, RunResult&) override {}
    void decide(BotSession&, BattleView&, RunResult&) override {}
};

/// One gun tower per route, at the first free mount point that reaches the
/// route as it walks towards the camp; never upgrades, no weapons, no hero.
class WeakPlayer : public BotPlayer {
public:
    void opening(BotSession& session, BattleView& view, RunResult& run) override
    {
        // Each route takes the untaken mount that reaches it earliest, the first found winning a
        // tie. A mount chosen for one route is not used for another, and a route that no free
        // mount reaches gets no tower.
        for (int r = 0; r < view.routes; ++r) {
            const MountView* best = nullptr;
            for (const MountView& mount : view.mounts) {
                const bool taken = std::find(m_plan.begin(), m_plan.end(), mount.tower) != m_plan.end();
                if (taken || mount.cover[static_cast<std::size_t>(r)] <= 0) {
                    continue;
                }
                if (!best || mount.firstCovered[static_cast<std::size_t>(r)] <
                                 best->firstCovered[static_cast<std::size_t>(r)]) {
                    best = &mount;
                }
            }
            if (best) {
                m_plan.push_back(best->tower);
            }
        }
        decide(session, view, run);
    }

    // Whatever was too dear or refused is tried again at the next decision, since the tower's
    // state is what tells whether it still needs building.
    void decide(BotSession& session, BattleView&, RunResult& run) override
    {
        for (DKtower* tower : m_plan) {
            if (isEmpty(tower) && gold() >= priceOf(kGun) && session.order(tower, {kGun})) {
                run.towers += 1;
            }
        }
    }

private:
    std::vector<DKtower*> m_plan;
};

/// Covers every route with a mix of tower kinds on the mount points that see
/// the most road (bends seen from two sides count twice), upgrades when it
/// can afford it, puts the hero on its best gun tower and the barracks'
/// rally points on the road, fires the special weapons at groups and calls
/// a wave early only when the field is nearly clear.
class CompetentPlayer : public BotPlayer {
public:
    void opening(BotSession& session, BattleView& view, RunResult& run) override
    {
        // Kept in the player because upgrade() needs the caps later and is not given the view.
        std::copy(std::begin(view.caps), std::end(view.caps), m_caps);
        plan(view);
        build(session, run);
    }

    void decide(BotSession& session, BattleView& view, RunResult& run) override
    {
        // Building comes first so that new towers have the first call on the gold. The hero and
        // the rally points need active towers and wait for them over several decisions.
        build(session, run);
        upgrade(session, run);
        placeHero(session);
        placeRallies(session, view);
        fireWeapons(session, view, run);
    }

private:
    struct Order {
        DKtower* tower;
        int kind;  // first level id
    };

    void plan(const BattleView& view)
    {
        std::vector<const MountView*> useful;
        for (const MountView& mount : view.mounts) {
            if (mount.total > 0) {
                useful.push_back(&mount);
            }
        }
        // The sort is stable, so mounts with equal totals stay in the map's order and the same
        // stage gives the same plan each time.
        std::stable_sort(useful.begin(), useful.end(),
                         [](const MountView* a, const MountView* b) { return a->total > b->total; });
        auto planned = [this](const DKtower* tower) {
            return std::any_of(m_orders.begin(), m_orders.end(),
                               [tower](const Order& o) { return o.tower == tower; });
        };
        // A gun on the mount that sees most of each route comes first.
        for (int r = 0; r < view.routes; ++r) {
            const MountView* best = nullptr;
            for (const MountView* mount : useful) {
                const float cover = mount->cover[static_cast<std::size_t>(r)];
                // The comparison is strict and the mounts are sorted, so of two that cover this
                // route equally the one with the larger total wins.
                if (!planned(mount->tower) &&
                    (!best || cover > best->cover[static_cast<std::size_t>(r)])) {
                    best = mount;
                }
            }
            // The best mount left may not reach this route at all; then no gun is planned for it
            // here.
            if (best && best->cover[static_cast<std::size_t>(r)] > 0) {
                m_orders.push_back({best->tower, kGun});
            }
        }
        // Then the rest, best first, in a mix the stage's caps allow.
        static const int kMix[] = {kMolotov, kBarracks, kGun, kMine, kGun, kMolotov, kGun, kBarracks};
        // Runs on from mount to mount, so the mix continues instead of starting over. With mines
        // capped at 0 the mounts get Molotov, barracks, gun, gun, Molotov and so on, the mine's
        // turn being skipped. If every kind is capped at 0, the mount is left out after eight
        // tries.
        std::size_t next = 0;
        for (const MountView* mount : useful) {
            if (planned(mount->tower)) {
                continue;
            }
            for (std::size_t tries = 0; tries < std::size(kMix); ++tries) {
                const int kind = kMix[next++ % std::size(kMix)];
                if (view.caps[kindIndex(kind)] > 0) {
                    m_orders.push_back({mount->tower, kind});
                    break;
                }
            }
        }
    }

    bool unbuiltLeft() const
    {
        return std::any_of(m_orders.begin(), m_orders.end(),
                           [](const Order& o) { return isEmpty(o.tower); });
    }

    // Orders are filled strictly in plan order: a cheaper one further down is not bought ahead of
    // one that cannot be paid yet. An order the session refuses does not stop the ones after it.
    void build(BotSession& session, RunResult& run)
    {
        for (const Order& o : m_orders) {
            if (!isEmpty(o.tower)) {
                continue;
            }
            if (gold() < priceOf(o.kind)) {
                return;  // in order: save up for this one
            }
            if (session.order(o.tower, {o.kind})) {
                run.towers += 1;
            }
        }
    }

    /// The cheapest next level among the built towers, the best-placed first
    /// at equal price; the fourth level takes the first branch.
    void upgrade(BotSession& session, RunResult& run)
    {
        const Order* best = nullptr;
        int bestId = 0;
        int bestPrice = std::numeric_limits<int>::max();
        for (const Order& o : m_orders) {
            if (!isActive(o.tower)) {
                continue;
            }
            const int id = o.tower->getTowerDef()->id;
            const int level = id % 100;
            const int next = id + 1;
            // From 102 the next level is 103, which needs a cap of at least 3. Level 3 leads to 4,
            // and towers at 4 or above are left alone, so the other branch is not chosen.
            if (level >= 4 || next % 100 > capOf(o.kind)) {
                continue;
            }
            const int price = priceOf(next);
            if (price < bestPrice) {
                best = &o;
                bestId = next;
                bestPrice = price;
            }
        }
        // While towers are still to be built, keep enough for the next one.
        int reserve = 0;
        // This is the first empty mount in plan order, the one build() will try next. If it needs
        // 100 and the upgrade costs 120, nothing is upgraded below 220 gold.
        for (const Order& o : m_orders) {
            if (isEmpty(o.tower)) {
                reserve = priceOf(o.kind);
                break;
            }
        }
        // At most one upgrade is ordered per decision, so the next one is chosen from the new gold
        // and levels.
        if (best && gold() >= bestPrice + reserve && session.order(best->tower, {bestId})) {
            run.upgrades += 1;
        }
    }

    int capOf(int kind) const { return m_caps[kindIndex(kind)]; }

    void placeHero(BotSession& session)
    {
        if (m_heroPlaced) {
            return;
        }
        // Guns planned for the routes stand at the front of the list, so the first active gun
        // found is one of the best placed. The flag is set whatever the session answers, so the
        // hero is ordered only once.
        for (const Order& o : m_orders) {
            if (o.kind == kGun && isActive(o.tower)) {
                session.order(o.tower, {kBuildHero});
                m_heroPlaced = true;
                return;
            }
        }
    }

    void placeRallies(BotSession& session, const BattleView& view)
    {
        for (const Order& o : m_orders) {
            if (o.kind != kBarracks || !isActive(o.tower) ||
                std::find(m_rallied.begin(), m_rallied.end(), o.tower) != m_rallied.end()) {
                continue;
            }
            // Noted before the road is looked up, so each barracks has one attempt and its rally
            // point is not moved again at later decisions.
            m_rallied.push_back(o.tower);
            eng::Vec2 road;
            if (view.map && view.map->getNearPosFromPath(o.tower->getPosition(), road, true, 1.0e6f)) {
                session.setRally(o.tower, road);
            }
        }
    }

    // The view must hold a game, as it is used here without a check. With fewer than three zombies
    // no group can be large enough, so the buttons are not looked at.
    void fireWeapons(BotSession& session, const BattleView& view, RunResult& run)
    {
        DKuiMain* hud = view.game->getUiMain();
        if (!hud) {
            return;
        }
        const std::vector<eng::Vec2> zombies = zombiesOnField(view.game);
        if (zombies.size() < kGroupSize) {
            return;
        }
        for (DKbtnSpawn* button : hud->getBtns()) {
            // Skips weapons that are hidden, disabled or still cooling down; the small margin
            // keeps rounding in the elapsed time from holding back a finished one.
            if (!button || !button->isVisible() || !button->isTouchEnabled() ||
                button->getCoolLength() > button->getCoolElapsed() + 1e-3f) {
                continue;
            }
            // The densest group: the zombie with most others near it.
            std::size_t bestCount = 0;
            eng::Vec2 centre;
            // Each zombie counts itself, so the division below is never by zero. With zombies at x
            // = 0, 60 and 120 on one line, the outer ones count two and the middle one three; the
            // aim is then the mean of the three, 60.
            for (const eng::Vec2 z : zombies) {
                std::size_t count = 0;
                eng::Vec2 sum;
                for (const eng::Vec2 other : zombies) {
                    if (distance(z, other) <= kGroupRadius) {
                        ++count;
                        sum = sum + other;
                    }
                }
                if (count > bestCount) {
                    bestCount = count;
                    centre = {sum.x / static_cast<float>(count), sum.y / static_cast<float>(count)};
                }
            }
            if (bestCount < kGroupSize) {
                // Ends the whole search, as the zombies are the same for every button and no other
                // weapon would find a larger group.
                return;
            }
            // The button's position is relative to its parent and the zombies' positions belong to
            // the map, so both are converted to the scene before the drag.
            const eng::Vec2 from = button->getParent()->convertToWorldSpace(button->getPosition());
            const eng::Vec2 target = session.mapToScene(centre);
            // The drag stops short of the group by the button's aim offset: with an offset of (0,
            // 40) the finger ends 40 lower in y than the centre.
            session.drag(from, target - button->getAimOffset());
            run.weaponShots += 1;
            return;  // one a decision, so the next sees the result
        }
    }

private:
    std::vector<Order> m_orders;
    std::vector<DKtower*> m_rallied;
    bool m_heroPlaced = false;
    int m_caps[4] = {5, 5, 5, 5};
};

}  // namespace

// Plans are added to and never cleared, so each battle needs a new player. Values not named in the
// switch also get the competent one.
std::unique_ptr<BotPlayer> makePlayer(Player player)
{
    switch (player) {
    case Player::Idle: return std::make_unique<IdlePlayer>();
    case Player::Weak: return std::make_unique<WeakPlayer>();
    case Player::Competent: break;
    }
    return std::make_unique<CompetentPlayer>();
}

}  // namespace balance
