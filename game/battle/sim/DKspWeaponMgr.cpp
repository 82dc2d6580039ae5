/*
 * Turns a special-weapon item into an effect on the field. FireSPWep looks the item up and routes
 * it by spawnType: projectile items go to spawnBullet, which decodes exType into a launch pattern,
 * and unit items to spawnUnit, which first needs a path near the aimed point. The float that comes
 * back is the item's cool-down, with -1 for an unknown item, an unhandled kind or a refused drop.
 */
#include "game/battle/sim/DKspWeaponMgr.h"

#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/sBulletBuf.h"
#include "game/data/DKgamedata.h"
#include "game/data/sBulletdef.h"
#include "game/data/sItemdef.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkSndEffect.h"

namespace {

// Launch kinds of an accuracy strike: every hit critical, or the bullet's own chance.
constexpr int kPerfectStrike = 4;
constexpr int kPlainStrike = 5;
constexpr float kStrikeInterval = 0.15f;
// A batch interval of -1 waits a random 0.12 to 0.52 s between shots.
constexpr float kRandomInterval = -1.0f;

}  // namespace

float DKspWeaponMgr::FireSPWep(int itemId, eng::Vec2 pos, void* extra)
{
    const sItemdef* item = DKgamedata::ref().getItemDef(itemId);
    if (!item) {
        return -1.0f;
    }
    switch (item->spawnType) {
        case kUnitItem:
            return spawnUnit(item, pos);
        case kProjectileItem:
            return spawnBullet(item, pos, extra);
        default:
            return -1.0f;
    }
}

float DKspWeaponMgr::spawnBullet(const sItemdef* item, eng::Vec2 pos, void* extra)
{
    // exType packs the pattern in decimal digits. For 16003005 the launch kind is 1, the accuracy
    // threshold 60 percent, the spread 30 and the count 5.
    const int a = item->exType;
    const int bulletId = item->spawnId;
    const float spread = static_cast<float>((a % 10000) / 100);
    const int count = a % 100;
    DKnodeBullet* pool = DKnodeBullet::current();
    switch (a / 10000000) {
        case 1: {
            const float threshold = static_cast<float>((a % 10000000) / 100000) * 0.01f;
            // Without an aim the accuracy is 1, which no threshold reaches since two digits give
            // at most 0.99, so the strike is plain.
            const float accuracy = extra ? *static_cast<const float*>(extra) : 1.0f;
            sBulletBuf record;
            // The smaller value wins: 0.4 against a threshold of 0.6 gives the perfect strike, 0.6
            // itself the plain one.
            record.kind = accuracy < threshold ? kPerfectStrike : kPlainStrike;
            if (pool) {
                pool->fireBulletBatch(bulletId, pos, pos, count, &record, kStrikeInterval, spread);
            }
            break;
        }
        case 2: {
            const sBulletBuf record{};
            const sBulletdef* def = DKgamedata::ref().getBulletDef(bulletId);
            // Count and spread have no effect on this branch.
            if (def && def->filename[0] == '_') {
                // Its own armature: one projectile, kept by the pool until it rests.
                if (DKbullet* bomb = DKbullet::create(def->filename)) {
                    bomb->activate(bulletId, pos, pos, &record);
                }
            } else if (pool) {
                pool->fireBulletBatch(bulletId, pos, pos, count, &record, kRandomInterval, spread);
            }
            break;
        }
        default:
            if (pool) {
                pool->fireBullet(bulletId, pos, pos, nullptr);
            }
            break;
    }
    DKsndMgr::ref().playSnd(item->sound);
    return item->cooltime;
}

float DKspWeaponMgr::spawnUnit(const sItemdef* item, eng::Vec2 pos)
{
    RWmapNode* map = RWmapNode::current();
    eng::Vec2 at;
    // Tested before anything is spawned, so a refused drop plays the error sound and starts no
    // cool-down.
    if (!map || !map->getNearPosFromPath(pos, at, true, kDropRange)) {
        DKsndMgr::ref().playEffect(kSndError);
        return -1.0f;
    }
    if (DKnodeUnit* units = DKnodeUnit::current()) {
        // The unit lands at the path point found, not at the point aimed at.
        units->spawnUnit(item->spawnId, at, DKunit::sInit{});
    }
    DKsndMgr::ref().playSnd(item->sound);
    DKsndMgr::ref().playEffect(kSndBuildComp);
    return item->cooltime;
}
