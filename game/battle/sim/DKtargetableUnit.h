#pragma once

#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/battle/sim/DKtargetable.h"

/// A scene node that can be hit; every hit operation does nothing here.
class DKtargetableUnit : public eng::Node, public DKtargetable {
public:
    ~DKtargetableUnit() override;

    // DKtargetable
    void damage(sDamager* d) override;
    int getSpawnId() override;
    eng::Vec2 getDmgPosition(int kind) override;
    int isImmune(int attackClass) override;
    float getRadius() override;

protected:
    DKtargetableUnit();
};
