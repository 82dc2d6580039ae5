#pragma once

#include "engine/app/application.h"

namespace rotwatch {

/// The start-up and life cycle of the app: initialise the game services,
/// 60 frames a second, no statistics, then the root scene. Going to the
/// background stops the frame loop (music goes on); coming back restarts it.
class RotwatchApplication : public eng::Application {
public:
    // eng::Application
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};

}  // namespace rotwatch
