#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/formats/armature_description.h"

namespace test {

class TempAssetDir;

/// An owner that remembers the state of every unit report (-1 for a sender
/// that is not a unit).
class UnitStateRecorder : public eng::Ref {
public:
    void onUnit(eng::Ref* sender);

    std::vector<int> states;
};

/// The unit figure "zom1": a 20 x 40 body on bone "root", standing on the
/// origin, with `movements`.
eng::ArmatureDescription zombieFigure(std::vector<eng::ArmatureMovementDescription> movements);

/// The pictures a unit loads: its body, the HUD icons and the hp bar.
void writeZombiePictures(const TempAssetDir& dir);

}  // namespace test
