#pragma once

#include <string>
#include <vector>

#include "engine/formats/armature_description.h"

namespace eng {
class Armature;
class ArmatureDataCache;
}  // namespace eng

namespace test {

eng::ArmatureKeyFrame key(int frame, std::string event = {});
eng::ArmatureDisplayDescription spriteDisplay(std::string name, float w, float h);
/// A movement of `frames` frames keyed on bone "root" at its first and last
/// frame and, when `eventFrame` > 0, at `eventFrame` with `event`.
eng::ArmatureMovementDescription movement(std::string name, int frames, bool loop,
                                          int eventFrame = 0, std::string event = {});

/// A small figure: "root" (a 20 × 40 body standing on the origin), "arm" on
/// it at (10, 30) turned 90°, and "hand" at the arm's tip with two skins.
///   walk:   30 frames, loops, "step" at frame 10 (bone root)
///   attack: 20 frames at speed scale 2, once, "atk" at 12 and "end" at 20 (bone arm)
///   swing:  10 frames, once, arm x offset 0 → 10, hand shows skin 1 from frame 5
eng::ArmatureDescription figureDescription();

/// Registers the figure as "units/figure" through the writer and the reader.
bool registerFigure(eng::ArmatureDataCache& cache);

/// Records every event an armature delivers, as readable lines.
struct EventLog {
    std::vector<std::string> lines;

    void attach(eng::Armature& armature);
};

}  // namespace test
