#pragma once

#include "engine/app/application.h"

namespace rotwatch {

/// The start-up and life cycle of the app: initialise the game services,
/// 60 frames a second, no statistics, then the root scene. Going to the
/// background stops the frame loop (music goes on) and saves the profile in
/// play; coming back restarts the loop.
class RotwatchApplication : public eng::Application {
public:
    // eng::Application
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    /// The run ends (the window closed, or the frames ran out): the profile
    /// in play is saved, as when going to the background.
    void willTerminate();
};

}  // namespace rotwatch
