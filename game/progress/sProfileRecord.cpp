/*
 * Gives a profile its defaults and copies it field by field. Copying is written out because the
 * upgrades hold a pointer to the free stars of their own record, which a plain member copy would
 * leave aimed at the source. A new field therefore needs a line in both the assignment and init.
 */
#include "game/progress/sProfileRecord.h"

#include <cstdio>

sProfileRecord::sProfileRecord()
{
    init(0);
}

// Goes through the assignment so that the pointer is set right in one place only.
sProfileRecord::sProfileRecord(const sProfileRecord& other)
{
    *this = other;
}

sProfileRecord& sProfileRecord::operator=(const sProfileRecord& other)
{
    if (this == &other) {
        return *this;
    }
    slot = other.slot;
    reserved12 = other.reserved12;
    reserved13 = other.reserved13;
    tipIndex = other.tipIndex;
    // The copied upgrade record would otherwise pay from the other profile's stars.
    upgrades = other.upgrades;
    upgrades.points = &zstarFree;
    equipExtra = other.equipExtra;
    medals = other.medals;
    std::snprintf(name, sizeof name, "%s", other.name);
    items = other.items;
    slots = other.slots;
    zstar = other.zstar;
    zstarFree = other.zstarFree;
    zcoin = other.zcoin;
    clearData = other.clearData;
    metZombies = other.metZombies;
    cartoons = other.cartoons;
    usedTowers = other.usedTowers;
    volEff = other.volEff;
    volBgm = other.volBgm;
    reserved4 = other.reserved4;
    reserved5 = other.reserved5;
    return *this;
}

void sProfileRecord::init(int slot_)
{
    slot = slot_;
    reserved12 = 0;
    reserved13 = 0.0f;
    tipIndex = 0;
    zstarFree = 0;
    // Binds the upgrades to this object's own star count.
    upgrades.init(&zstarFree);
    equipExtra = 7001;
    medals.clear();
    std::snprintf(name, sizeof name, "Player%i", slot_);
    items = {{1101, 1}, {1010, 1}, {2011, 1}, {3031, 1}, {4011, 1}, {5011, 1}, {7001, 1}, {8001, 1}};
    // These match the defaults in dkDefaultSlotItem, and the tower levels below match those of the
    // profile check, so change them together.
    slots = {8001, 4011, 3031, 2011, 1101};
    zstar = 0;
    zcoin = 0;
    clearData.clear();
    metZombies.clear();
    cartoons.clear();
    usedTowers = {1, 1, 1, 0};
    volEff = 0.99f;
    volBgm = 0.659f;
    reserved4 = 0;
    reserved5 = 0;
}
