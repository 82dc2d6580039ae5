/*
 * Covers the text scripts that drive a run without a user: parsing turns lines into steps sorted
 * by frame, and playing feeds the steps due at a frame to the touch dispatcher and the text sink.
 * The parsing tests compare the complete step list or the exact error text. The last test plays a
 * script against a real director with a recording listener and sink, calling play once per frame
 * with rising numbers until it returns false.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/text_input_sink.h"
#include "engine/director/director.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_all_at_once_listener.h"
#include "engine/touch/touch_dispatcher.h"
#include "tests/support/headless_app.h"

namespace {

using rotwatch::InputScript;
using Kind = InputScript::Kind;
using Step = InputScript::Step;

// Returns an empty list after a failed parse, so the test reports the parser's error and then a
// mismatch rather than dereferencing an empty script.
std::vector<Step> stepsOf(std::string_view text)
{
    const auto parsed = InputScript::parse(text);
    EXPECT_TRUE(parsed.script) << parsed.error;
    return parsed.script ? parsed.script->getSteps() : std::vector<Step>{};
}

}  // namespace

TEST(InputScript, TapsAndDragsSpreadOverFramesInFrameOrder)
{
    // The drag stands first but starts at frame 30, which shows that steps are ordered by frame
    // and not by line. Comments, blank lines, tabs, leading blanks, a CRLF ending and a last line
    // without a newline are mixed in as well.
    const auto steps = stepsOf(
        "# smoke run\n"
        "\n"
        "30 drag 0 0 100 50 2   # a short drag\r\n"
        "10 tap 640 360\n"
        "10 down 3 1.5 2.5\n"
        "  12\tmove 3 4 5\n"
        "13 up 3 4 5\n"
        "14 text  hello  world \n"
        "15 return\n"
        "40 quit");
    // A tap becomes a press at its frame and a release one frame later, here 10 and 11. The drag
    // over 2 frames presses at 30, moves to (50,25) at 31 and to (100,50) at 32, and releases in
    // that same frame. Steps of one frame keep the order of the script, and the text loses its
    // outer blanks but keeps the double one inside.
    const std::vector<Step> expected = {
        {10, Kind::Down, 0, {640, 360}, {}}, {10, Kind::Down, 3, {1.5f, 2.5f}, {}},
        {11, Kind::Up, 0, {640, 360}, {}},   {12, Kind::Move, 3, {4, 5}, {}},
        {13, Kind::Up, 3, {4, 5}, {}},       {14, Kind::Text, 0, {}, "hello  world"},
        {15, Kind::Return, 0, {}, {}},       {30, Kind::Down, 0, {0, 0}, {}},
        {31, Kind::Move, 0, {50, 25}, {}},   {32, Kind::Move, 0, {100, 50}, {}},
        {32, Kind::Up, 0, {100, 50}, {}},    {40, Kind::Quit, 0, {}, {}},
    };
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(stepsOf("").empty());
    EXPECT_TRUE(stepsOf("# only a comment\n\n").empty());
}

TEST(InputScript, MistakesNameTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap 1 2", "line 1: expected a frame number first"},
        {"-1 tap 1 2", "line 1: expected a frame number first"},
        {"\n\n5", "line 3: expected a command after the frame"},
        {"5 tap 1", "line 1: expected: FRAME tap X Y"},
        {"5 tap 1 2 3", "line 1: expected: FRAME tap X Y"},
        {"5 tap nan 2", "line 1: expected: FRAME tap X Y"},
        {"5 tap inf 2", "line 1: expected: FRAME tap X Y"},
        {"5 tap 1e9 2", "line 1: expected: FRAME tap X Y"},
        {"5 drag 0 0 1 1 0", "line 1: expected: FRAME drag X1 Y1 X2 Y2 FRAMES"},
        {"5 drag 0 0 1 1 10001", "line 1: expected: FRAME drag X1 Y1 X2 Y2 FRAMES"},
        {"5 down 10 1 1", "line 1: expected: FRAME down ID X Y (ID 0 to 9)"},
        {"5 up -1 1 1", "line 1: expected: FRAME up ID X Y (ID 0 to 9)"},
        {"5 text", "line 1: expected text after \"text\""},
        {"5 quit now", "line 1: \"quit\" takes no arguments"},
        {"5 explode", "line 1: unknown command \"explode\""},
        {"999999999999 tap 1 1", "line 1: expected a frame number first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = InputScript::parse(c.text);
        EXPECT_FALSE(parsed.script);
        EXPECT_EQ(parsed.error, c.error);
    }
    // One long comment would be valid at a smaller size, so only the size check can refuse it.
    EXPECT_EQ(InputScript::parse(std::string(InputScript::kMaxBytes + 1, '#')).error,
              "script is larger than 1 MiB");
    std::string many;
    for (int i = 0; i < 25; ++i) {
        // Each line makes 10002 steps: a press, 10000 moves and a release. Nineteen lines make
        // 190038 and still pass, the twentieth would bring the total to 200040 and is refused by
        // its number.
        many += "1 drag 0 0 1 1 10000\n";
    }
    EXPECT_EQ(InputScript::parse(many).error, "line 20: the script makes too many steps");
}

TEST(InputScript, PlayingFeedsTouchesAndTextFrameByFrameUntilQuit)
{
    test::HeadlessApp app({800, 600});
    std::vector<std::string> seen;
    auto* listener = eng::TouchAllAtOnceListener::create();
    auto record = [&seen](const char* phase) {
        // The phase is copied into the inner callback because the outer parameter is gone once
        // record returns; the list is shared by reference.
        return [&seen, phase](std::span<eng::Touch* const> touches, const eng::TouchEvent&) {
            for (eng::Touch* touch : touches) {
                seen.push_back(std::string(phase) + std::to_string(touch->getId()) + "@" +
                               std::to_string(static_cast<int>(touch->getLocationInView().x)));
            }
        };
    };
    listener->setOnTouchesBegan(record("down"));
    listener->setOnTouchesMoved(record("move"));
    listener->setOnTouchesEnded(record("up"));
    app.director().getTouchDispatcher().addListenerWithFixedPriority(listener, 1);
    struct Sink : eng::TextInputSink {
        std::string typed;
        bool isAcceptingText() const override { return true; }
        void insertText(std::string_view text) override { typed += text; }
        void deleteBackward() override {}
        void pressReturn() override { typed += "<ret>"; }
    } sink;

    // The drag runs through frames 3 to 5, so its move at frame 4 falls together with the text and
    // the return. The tap at frame 7 comes after the quit and must never be seen.
    auto parsed = InputScript::parse(
        "1 tap 10 10\n3 drag 20 0 40 0 2\n4 text hi\n4 return\n6 quit\n7 tap 1 1");
    ASSERT_TRUE(parsed.script);
    InputScript& script = *parsed.script;
    auto& touches = app.director().getTouchDispatcher();
    std::uint64_t quitAt = 0;
    // Goes past frame 7 on purpose: if quit did not end the loop, the last tap would show up in
    // the list.
    for (std::uint64_t frame = 0; frame < 8; ++frame) {
        if (!script.play(frame, touches, &sink)) {
            quitAt = frame;
            break;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down0@10", "up0@10", "down0@20", "move0@30",
                                              "move0@40", "up0@40"}));
    EXPECT_EQ(sink.typed, "hi<ret>");
    EXPECT_EQ(quitAt, 6u);
}
