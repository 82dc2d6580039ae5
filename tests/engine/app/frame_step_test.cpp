/*
 * Checks the order inside eng::stepFrame: pending service replies are delivered first, then the
 * director advances by one frame. The listener notes the director's frame count whenever a reply
 * comes in, which turns that order into a number to compare. The step must also work when no
 * services exist.
 */
#include "engine/app/frame_step.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/services/game_services_listener.h"
#include "engine/services/local_saved_games.h"
#include "tests/support/headless_app.h"

namespace {

struct FrameNoting : eng::GameServicesListener {
    std::vector<std::uint64_t> framesAtReply;
    void onGameDataNames(const std::vector<std::string>&, const std::string&) override
    {
        framesAtReply.push_back(eng::Director::get()->getTotalFrames());
    }
};

}  // namespace

TEST(StepFrame, RepliesArriveBeforeTheFrameSteps)
{
    test::HeadlessApp app;
    eng::LocalSavedGames services(app.writableDir());
    services.setSignedIn(true);
    FrameNoting listener;
    services.setListener(&listener);
    services.fetchGameDataNames();
    const std::uint64_t before = app.director().getTotalFrames();

    eng::stepFrame(app.director(), 1.0f / 60.0f);
    // Exactly one reply, noted at the old count; a reply delivered after the director's step would
    // have noted before + 1.
    EXPECT_EQ(listener.framesAtReply, std::vector<std::uint64_t>{before});
    EXPECT_EQ(app.director().getTotalFrames(), before + 1);
}

TEST(StepFrame, StepsTheDirectorWithoutAnyServices)
{
    test::HeadlessApp app;
    const std::uint64_t before = app.director().getTotalFrames();
    eng::stepFrame(app.director(), 1.0f / 60.0f);
    EXPECT_EQ(app.director().getTotalFrames(), before + 1);
}
