#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/shell/sReport.h"

namespace test {
class HeadlessApp;
}  // namespace test

namespace touchtest {

/// An owner that writes down the touch state of every report it gets.
class Recorder : public eng::Ref {
public:
    Recorder() = default;

    void onReport(eng::Ref* sender);
    sReport report() { return sReport(this, &Recorder::onReport); }

    std::vector<int> states;
    std::vector<int> tags;
};

/// A plain picture of `width` x `height` pixels, known to the texture cache as `name`.
void addPicture(const std::string& name, int width, int height);

/// Milliseconds of the wall clock that the click checker reads.
void setClockMs(test::HeadlessApp& app, std::uint64_t ms);
void advanceClockMs(test::HeadlessApp& app, std::uint64_t ms);

}  // namespace touchtest
