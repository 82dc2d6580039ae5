/*
 * Reads a script into a flat list of timed input steps, then plays that list frame by frame into
 * the touch dispatcher and the text sink. The first bad line ends the parse with its number, so a
 * half-read script never comes back. Taps and drags are stored as separate down, move and up steps
 * that can reach past the frames of later lines, so the list is sorted once at the end. Playing
 * only moves m_next forward through it.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/app/text_input_sink.h"
#include "engine/touch/touch_dispatcher.h"

namespace rotwatch {

namespace {

// The words are views into `line`, not copies; restAfter depends on that. Trailing blanks add no
// empty word because `i` then equals `start`.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

template <class T>
bool readInteger(std::string_view word, T min, T max, T& out)
{
    T value{};
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || ptr != word.data() + word.size() || value < min ||
        value > max) {
        return false;
    }
    out = value;
    return true;
}

// from_chars also reads "inf" and "nan" as floats. The isfinite test is needed for "nan", as
// comparing it with the limit is false and would let it through. Negative coordinates are
// accepted.
bool readCoordinate(std::string_view word, float& out)
{
    float value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || ptr != word.data() + word.size() ||
        !std::isfinite(value) || std::fabs(value) > InputScript::kMaxCoordinate) {
        return false;
    }
    out = value;
    return true;
}

// The text after the command word, as typed (inner blanks kept).
std::string_view restAfter(std::string_view line, std::string_view word)
{
    // `word` must point into `line`, as the offset comes from their addresses. In "5 text  a b "
    // the word "text" ends at offset 6, and the result is "a b".
    const std::size_t start = static_cast<std::size_t>(word.data() + word.size() - line.data());
    std::string_view rest = line.substr(start);
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    rest.remove_prefix(first);
    // If only '\r' is left, `last` is npos and last + 1 wraps to 0, which gives an empty view.
    const auto last = rest.find_last_not_of(" \t\r");
    return rest.substr(0, last + 1);
}

}  // namespace

ParsedInputScript InputScript::parse(std::string_view text)
{
    if (text.size() > kMaxBytes) {
        return {std::nullopt, "script is larger than 1 MiB"};
    }
    InputScript script;
    std::size_t lineNumber = 0;
    std::size_t position = 0;
    // The `<=` lets the last line be read without a newline. For "a\nb" the ends are 1 and 3, and
    // position goes 0, 2, 4, which stops the loop.
    while (position <= text.size()) {
        const std::size_t end = std::min(text.find('\n', position), text.size());
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        // The cut comes before the words are split, so '#' ends a text command as well: "5 text
        // a#b" types "a".
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        // Drops the carriage return of a Windows line ending. splitWords does not count it as a
        // blank, so "quit\r" would be an unknown command.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            return ParsedInputScript{std::nullopt,
                                     "line " + std::to_string(lineNumber) + ": " + why};
        };
        std::uint64_t frame = 0;
        if (!readInteger<std::uint64_t>(words[0], 0, kMaxFrame, frame)) {
            return fail("expected a frame number first");
        }
        if (words.size() < 2) {
            return fail("expected a command after the frame");
        }
        const std::string_view command = words[1];
        // The 2 stands for the frame and the command word.
        auto expectArguments = [&](std::size_t count) { return words.size() == count + 2; };
        std::vector<Step> steps;
        if (command == "tap" || command == "drag") {
            const bool drag = command == "drag";
            float x1 = 0;
            float y1 = 0;
            float x2 = 0;
            float y2 = 0;
            int frames = 1;
            // The count is tested first, so the word indexes after it are in range.
            if (!expectArguments(drag ? 5 : 2) || !readCoordinate(words[2], x1) ||
                !readCoordinate(words[3], y1) ||
                (drag && (!readCoordinate(words[4], x2) || !readCoordinate(words[5], y2) ||
                          !readInteger(words[6], 1, kMaxDragFrames, frames)))) {
                return fail(drag ? "expected: FRAME drag X1 Y1 X2 Y2 FRAMES"
                                 : "expected: FRAME tap X Y");
            }
            if (!drag) {
                x2 = x1;
                y2 = y1;
            }
            // Taps and drags use finger 0. "10 drag 0 0 100 0 4" goes down at frame 10, moves to x
            // = 25, 50, 75 and 100 at frames 11 to 14, and is released at frame 14. A tap keeps
            // `frames` at 1, so it is released on the next frame.
            steps.push_back({frame, Kind::Down, 0, {x1, y1}, {}});
            if (drag) {
                for (int i = 1; i <= frames; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(frames);
                    steps.push_back({frame + static_cast<std::uint64_t>(i),
                                     Kind::Move,
                                     0,
                                     {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t},
                                     {}});
                }
            }
            steps.push_back(
                {frame + static_cast<std::uint64_t>(frames), Kind::Up, 0, {x2, y2}, {}});
        } else if (command == "down" || command == "move" || command == "up") {
            int id = 0;
            float x = 0;
            float y = 0;
            if (!expectArguments(3) || !readInteger(words[2], 0, kMaxFingerId, id) ||
                !readCoordinate(words[3], x) || !readCoordinate(words[4], y)) {
                return fail("expected: FRAME " + std::string(command) + " ID X Y (ID 0 to 9)");
            }
            const Kind kind = command == "down"   ? Kind::Down
                              : command == "move" ? Kind::Move
                                                  : Kind::Up;
            steps.push_back({frame, kind, id, {x, y}, {}});
        } else if (command == "text") {
            const std::string_view typed = restAfter(line, words[1]);
            if (typed.empty()) {
                return fail("expected text after \"text\"");
            }
            steps.push_back({frame, Kind::Text, 0, {}, std::string(typed)});
        } else if (command == "return" || command == "quit") {
            if (!expectArguments(0)) {
                return fail("\"" + std::string(command) + "\" takes no arguments");
            }
            steps.push_back({frame, command == "quit" ? Kind::Quit : Kind::Return, 0, {}, {}});
        } else {
            return fail("unknown command \"" + std::string(command) + "\"");
        }
        // Counts steps, not lines: a drag of 10000 frames makes 10002 steps, so 19 of them fit and
        // the twentieth is refused.
        if (script.m_steps.size() + steps.size() > kMaxSteps) {
            return fail("the script makes too many steps");
        }
        script.m_steps.insert(script.m_steps.end(), steps.begin(), steps.end());
    }
    // The sort must be stable: the last move of a drag and its release share a frame, and the move
    // has to come first.
    std::stable_sort(script.m_steps.begin(), script.m_steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return {std::move(script), {}};
}

bool InputScript::play(std::uint64_t frame, eng::TouchDispatcher& touches, eng::TextInputSink* text)
{
    // Steps of skipped frames are dropped, not played late.
    while (m_next < m_steps.size() && m_steps[m_next].frame < frame) {
        ++m_next;  // frames already gone by
    }
    for (; m_next < m_steps.size() && m_steps[m_next].frame == frame; ++m_next) {
        const Step& step = m_steps[m_next];
        const eng::TouchPoint point{step.id, step.point};
        switch (step.kind) {
            case Kind::Down:
                touches.handleTouchesBegan({&point, 1});
                break;
            case Kind::Move:
                touches.handleTouchesMoved({&point, 1});
                break;
            case Kind::Up:
                touches.handleTouchesEnded({&point, 1});
                break;
            case Kind::Text:
                // Text that arrives while nothing accepts it is lost; it is not kept for a later
                // frame.
                if (text && text->isAcceptingText()) {
                    text->insertText(step.text);
                }
                break;
            case Kind::Return:
                if (text && text->isAcceptingText()) {
                    text->pressReturn();
                }
                break;
            case Kind::Quit:
                // The return bypasses the loop's own increment, so the quit step is passed by
                // hand. Steps after it in the same frame are not played by this call.
                ++m_next;
                return false;
        }
    }
    return true;
}

}  // namespace rotwatch
