#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec2.h"

namespace eng {
class TextInputSink;
class TouchDispatcher;
}  // namespace eng

namespace rotwatch {

struct ParsedInputScript;

/// Timed input for smoke runs, read from the text format that `--help`
/// documents. Taps and drags are spread over frames when read, so playing
/// is a lookup by frame. A script only makes input: it names no files and
/// runs no commands.
class InputScript {
public:
    enum class Kind { Down, Move, Up, Text, Return, Quit };

    struct Step {
        std::uint64_t frame = 0;
        Kind kind = Kind::Quit;
        int id = 0;
        eng::Vec2 point;  // window pixels, top-left origin
        std::string text;
        bool operator==(const Step&) const = default;
    };

    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr std::size_t kMaxSteps = 200'000;
    static constexpr std::uint64_t kMaxFrame = 100'000'000;
    static constexpr int kMaxDragFrames = 10'000;
    static constexpr int kMaxFingerId = 9;
    static constexpr float kMaxCoordinate = 100'000;

    static ParsedInputScript parse(std::string_view text);

    /// In frame order; steps of one frame keep the script's order.
    const std::vector<Step>& getSteps() const { return m_steps; }

    /// Feeds every step of `frame`. Returns false when a quit step was met.
    /// Steps must be played in increasing frames; a frame is played once.
    bool play(std::uint64_t frame, eng::TouchDispatcher& touches, eng::TextInputSink* text);

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};

/// A script, or the reason there is none ("line N: why").
struct ParsedInputScript {
    std::optional<InputScript> script;
    std::string error;
};

}  // namespace rotwatch
