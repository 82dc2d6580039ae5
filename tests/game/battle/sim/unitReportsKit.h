#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace test {

/// An owner that remembers the state of every unit report (-1 for a sender
/// that is not a unit).
class UnitStateRecorder : public eng::Ref {
public:
    void onUnit(eng::Ref* sender);

    std::vector<int> states;
};

}  // namespace test
