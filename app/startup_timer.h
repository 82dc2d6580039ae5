#pragma once

#include <chrono>

namespace eng {
class Director;
}

namespace rotwatch {

/// The start-up measurement of `--measure-startup`: the time from process
/// start until the title menu takes touches, then (after pressing its start
/// button itself, as a player's first tap would) until the loader has handed
/// over to the world map. Prints each figure once.
class StartupTimer {
public:
    explicit StartupTimer(std::chrono::steady_clock::time_point processStart);

    /// Looks at the screen after a frame.
    void afterStep(eng::Director& director);
    bool isDone() const { return m_state == State::Done; }

private:
    enum class State { WaitingForTitle, WaitingForWorldMap, Done };

    std::chrono::steady_clock::time_point m_processStart;
    State m_state = State::WaitingForTitle;
};

}  // namespace rotwatch
