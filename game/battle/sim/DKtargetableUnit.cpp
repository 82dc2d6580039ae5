/*
 * Gives neutral answers for a target that takes no damage: no spawn id, zero position and radius,
 * and immunity to nothing.
 */
#include "game/battle/sim/DKtargetableUnit.h"

DKtargetableUnit::DKtargetableUnit() = default;

DKtargetableUnit::~DKtargetableUnit() = default;

void DKtargetableUnit::damage(sDamager* /*d*/) {}

int DKtargetableUnit::getSpawnId() { return 0; }

eng::Vec2 DKtargetableUnit::getDmgPosition(int /*kind*/) { return {0, 0}; }

int DKtargetableUnit::isImmune(int /*attackClass*/) { return 0; }

float DKtargetableUnit::getRadius() { return 0.0f; }
