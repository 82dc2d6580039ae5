/*
 * Resets, copies and wears down unit stats, and points animation slots at shared static names, so
 * copied definitions need no string ownership.
 */
#include "game/data/sUnitdef.h"

#include <algorithm>

const char* const kUnitAnimNames[kUnitAnimSlotCount] = {"none",   "walk",     "stand",   "dead",
                                                        "attack", "attack_r", "attack2", "spawn"};

void sZunitstat::init() { *this = sZunitstat(); }

void sZunitstat::set(const sZunitstat* other)
{
    if (!other) {
        return;
    }
    spd = other->spd;
    hp = other->hp;
    atk = other->atk;
    p_def = other->p_def;
    m_def = other->m_def;
    atkRange = other->atkRange;
    n_zom_hold = other->n_zom_hold;
    timeout = other->timeout;
    aniFPS = other->aniFPS;
}

// With an amount of 0.3, a multiplier of 0.8 becomes 1.0 and one of 1.5 stays 1.5.
void sZunitstat::damagePdefAndMdef(float amount)
{
    for (float* value : {&p_def, &m_def}) {
        if (*value <= 1.0f) {
            *value = std::min(*value + amount, 1.0f);
        }
    }
}

void sUnitdef::init(int rowNumber)
{
    *this = sUnitdef();
    id = rowNumber;
}

void sUnitdef::setAnimTableDefault()
{
    // Entries index kUnitAnimNames: slot 2 holds 1, so it plays "walk", not "stand".
    constexpr int kDefault[kUnitAnimSlotCount] = {0, 1, 1, 0, 4, 4, 4, 0};
    for (int slot = 0; slot < kUnitAnimSlotCount; ++slot) {
        animTable[slot] = kUnitAnimNames[kDefault[slot]];
    }
}
