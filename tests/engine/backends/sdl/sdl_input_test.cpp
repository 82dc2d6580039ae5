/*
 * Feeds hand-built SDL events to InputTranslator and checks each way they can come out: as touches
 * through the touch dispatcher, as text through the sink, as key codes through the key dispatcher,
 * and as a window signal returned by handleEvent. The first fixture records the touches a listener
 * receives, in order, so that a test can compare whole sequences; the second logs which of two
 * nodes heard a key. Nothing is polled from SDL's queue: the tests call handleEvent directly, and
 * endFrame where passing frames matter.
 */
#include "engine/backends/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/app/text_input_sink.h"
#include "engine/director/director.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_all_at_once_listener.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_event.h"
#include "engine/ui/button.h"
#include "tests/support/headless_app.h"

namespace {

using eng::sdl2::InputTranslator;
using eng::sdl2::WheelPinch;
using eng::sdl2::WindowSignal;

// One touch as the listener got it, placed in view coordinates. The defaulted comparison lets a
// test match a whole list of them in one expectation.
struct Seen {
    eng::TouchPhase phase;
    int id;
    eng::Vec2 view;
    bool operator==(const Seen&) const = default;
};

class InputTranslatorTest : public ::testing::Test {
protected:
    InputTranslatorTest() : m_input(dispatcher(), &m_sink, {800, 600})
    {
        auto* listener = eng::TouchAllAtOnceListener::create();
        // Calling record with a phase makes the callback for that phase. It adds one entry per
        // touch, not per call, so two fingers moving in one event give two entries. The inner
        // lambda holds its own copy of the phase and stays valid once the constructor is done.
        auto record = [this](eng::TouchPhase phase) {
            return [this, phase](std::span<eng::Touch* const> touches, const eng::TouchEvent&) {
                for (eng::Touch* touch : touches) {
                    m_seen.push_back({phase, touch->getId(), touch->getLocationInView()});
                }
            };
        };
        listener->setOnTouchesBegan(record(eng::TouchPhase::Began));
        listener->setOnTouchesMoved(record(eng::TouchPhase::Moved));
        listener->setOnTouchesEnded(record(eng::TouchPhase::Ended));
        listener->setOnTouchesCancelled(record(eng::TouchPhase::Cancelled));
        dispatcher().addListenerWithFixedPriority(listener, 1);
    }

    eng::TouchDispatcher& dispatcher() { return m_app.director().getTouchDispatcher(); }

    // A which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL makes up
    // from a finger.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: x 0.5 in a
    // window 800 wide means 400.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // Sets both of SDL's notch counts; the whole one is cut towards zero, so 0.5 notches give y 0
    // and preciseY 0.5.
    static SDL_Event wheel(float notches, int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.preciseY = notches;
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        return event;
    }
    // The two data values carry the new width and height for a size change; the other window
    // events here leave them at 0.
    static SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }

    // Logs the calls in order, so a test sees both what arrived and in which sequence. It refuses
    // text until a test sets accepting.
    struct FakeSink : eng::TextInputSink {
        bool accepting = false;
        std::vector<std::string> log;
        bool isAcceptingText() const override { return accepting; }
        void insertText(std::string_view text) override
        {
            log.push_back("text:" + std::string(text));
        }
        void deleteBackward() override { log.push_back("back"); }
        void pressReturn() override { log.push_back("return"); }
    };

    // The order of these members matters: m_input's initializer calls dispatcher(), which needs
    // m_app already built. Destruction runs backwards, so the translator goes before the sink and
    // the dispatcher it was given.
    test::HeadlessApp m_app{{800, 600}};
    FakeSink m_sink;
    InputTranslator m_input;
    std::vector<Seen> m_seen;
};

using P = eng::TouchPhase;

}  // namespace

TEST_F(InputTranslatorTest, LeftMouseButtonIsTouchZeroFromDownToUp)
{
    m_input.handleEvent(mouseMotion(5, 5));  // hovering is no touch
    // The right button starts no touch: the first entry expected below is the left press at (10,
    // 20).
    m_input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    m_input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    m_input.handleEvent(mouseMotion(30, 40));
    // SDL's mouse echo of a finger must not become a second touch.
    m_input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    m_input.handleEvent(mouseMotion(2, 2, SDL_TOUCH_MOUSEID));
    m_input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 35, 45));
    // The button is up again, so this is hovering and adds no fourth entry.
    m_input.handleEvent(mouseMotion(50, 50));
    EXPECT_EQ(m_seen,
              (std::vector<Seen>{
                  {P::Began, 0, {10, 20}}, {P::Moved, 0, {30, 40}}, {P::Ended, 0, {35, 45}}}));
}

TEST_F(InputTranslatorTest, TheRestingMouseIsTheHoverUntilItLeavesTheWindow)
{
    // A button at (100, 500) in the scene: (100, 100) in the 800 x 600 window.
    eng::Button* button = eng::Button::create();
    button->setContentSize({80, 40});
    // Scene y counts up from the bottom and window y down from the top: 600 - 500 = 100.
    button->setPosition({100, 500});
    m_app.scene().addChild(button);

    m_input.handleEvent(mouseMotion(100, 100));
    EXPECT_TRUE(button->isHovered());
    m_input.handleEvent(mouseMotion(102, 101, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(button->isHovered()) << "a finger's mouse echo does not move the hover";
    // 300 to the side of a button 80 wide, so clearly off it.
    m_input.handleEvent(mouseMotion(400, 100));
    EXPECT_FALSE(button->isHovered());
    // Back onto the button first, so that the leave event is what has to end the hover.
    m_input.handleEvent(mouseMotion(100, 100));
    m_input.handleEvent(window(SDL_WINDOWEVENT_LEAVE));
    EXPECT_FALSE(button->isHovered());
}

TEST_F(InputTranslatorTest, FingersKeepTheirIdsAndMapOntoTheView)
{
    // SDL's finger ids may be any number; touches get small ones counted from 1, as 0 is the
    // mouse's. Positions are scaled by the view: (0.25, 0) of 800 x 600 becomes (200, 0).
    m_input.handleEvent(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
    m_input.handleEvent(finger(SDL_FINGERDOWN, 7002, 0.25f, 0.0f));
    m_input.handleEvent(finger(SDL_FINGERMOTION, 7002, 1.0f, 1.0f));
    m_input.handleEvent(finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
    m_input.handleEvent(finger(SDL_FINGERDOWN, 7003, 0.0f, 0.0f));    // takes the freed id 1
    m_input.handleEvent(finger(SDL_FINGERMOTION, 9999, 0.1f, 0.1f));  // never went down
    SDL_Event fromMouse = finger(SDL_FINGERDOWN, 7004, 0.3f, 0.3f);
    // This touch id is how SDL marks a finger event it made up from the mouse.
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    m_input.handleEvent(fromMouse);  // the mouse is touch 0 already
    EXPECT_EQ(m_seen, (std::vector<Seen>{{P::Began, 1, {400, 300}},
                                         {P::Began, 2, {200, 0}},
                                         {P::Moved, 2, {800, 600}},
                                         {P::Ended, 1, {400, 300}},
                                         {P::Began, 1, {0, 0}}}));
}

TEST_F(InputTranslatorTest, MoreFingersThanTrackedAreIgnoredUntilOneLifts)
{
    for (int i = 0; i < InputTranslator::kMaxFingers + 2; ++i) {
        m_input.handleEvent(finger(SDL_FINGERDOWN, 100 + i, 0.1f, 0.1f));
    }
    EXPECT_EQ(m_seen.size(), static_cast<std::size_t>(InputTranslator::kMaxFingers));
    // The tracked fingers are 100 to 100 + kMaxFingers - 1, so this one is the first of the two
    // that were turned away. As it never began, its lift must not be reported, and the count
    // stays.
    m_input.handleEvent(finger(SDL_FINGERUP, 100 + InputTranslator::kMaxFingers, 0.1f, 0.1f));
    EXPECT_EQ(m_seen.size(), static_cast<std::size_t>(InputTranslator::kMaxFingers));
}

TEST_F(InputTranslatorTest, WheelPinchesAroundTheCursorAndLiftsWhenTheWheelRests)
{
    m_input.handleEvent(wheel(1, 300, 200));
    // One notch forward widens the starting spread by this factor once. The touches begin at 250
    // and 350, 50 to each side of the cursor at 300.
    const float spread = WheelPinch::kStartSpread * WheelPinch::kSpreadPerNotch;
    // The first notch alone gives four entries: both touches go down at the starting spread, then
    // both move to the new one.
    ASSERT_EQ(m_seen.size(), 4u);
    EXPECT_EQ(m_seen[0], (Seen{P::Began, WheelPinch::kFirstId, {250, 200}}));
    EXPECT_EQ(m_seen[1], (Seen{P::Began, WheelPinch::kSecondId, {350, 200}}));
    EXPECT_EQ(m_seen[2].phase, P::Moved);
    EXPECT_FLOAT_EQ(m_seen[3].view.x - m_seen[2].view.x, spread);
    EXPECT_FLOAT_EQ(m_seen[2].view.y, 200);

    m_input.handleEvent(wheel(-2, 999, 999));  // same gesture: the centre stays
    // The last two entries are the left and the right touch after the newest notch; turning the
    // wheel back brings them closer together.
    EXPECT_LT(m_seen.back().view.x - m_seen[m_seen.size() - 2].view.x, spread);
    // The midpoint is still 300, where the gesture began, although the cursor was reported at 999.
    EXPECT_FLOAT_EQ((m_seen.back().view.x + m_seen[m_seen.size() - 2].view.x) / 2, 300);

    // A wheel has no release event, so the pinch ends by counting frames without a notch. One
    // frame short of kIdleFrames it still holds; the next endFrame lifts both touches, leaving
    // none active.
    for (int i = 0; i < WheelPinch::kIdleFrames - 1; ++i) {
        m_input.endFrame();
    }
    EXPECT_EQ(m_seen.back().phase, P::Moved);
    m_input.endFrame();
    EXPECT_EQ(m_seen.back().phase, P::Ended);
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

TEST_F(InputTranslatorTest, WheelIsIgnoredWhileTheMouseButtonIsHeld)
{
    m_input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    m_input.handleEvent(wheel(1, 10, 10));
    // The single entry is the button's own Began; a pinch would have added more.
    EXPECT_EQ(m_seen.size(), 1u);
}

TEST_F(InputTranslatorTest, TypingReachesTheSinkOnlyWhileItAcceptsText)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One Hangul syllable of several UTF-8 bytes and one ASCII letter: the sink must get them
    // whole, in a single insertText.
    SDL_strlcpy(text.text.text, "가a", sizeof text.text.text);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    SDL_Event enter = back;
    enter.key.keysym.sym = SDLK_RETURN;

    // Input that comes while the sink refuses text is dropped, not kept for later: the final log
    // holds the second round only.
    m_input.handleEvent(text);
    m_input.handleEvent(enter);
    EXPECT_TRUE(m_sink.log.empty());
    m_sink.accepting = true;
    m_input.handleEvent(text);
    m_input.handleEvent(back);
    m_input.handleEvent(enter);
    EXPECT_EQ(m_sink.log, (std::vector<std::string>{"text:가a", "back", "return"}));
}

TEST_F(InputTranslatorTest, WindowEventsBecomeApplicationSignals)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(m_input.handleEvent(quit), WindowSignal::Quit);
    EXPECT_EQ(m_input.handleEvent(window(SDL_WINDOWEVENT_CLOSE)), WindowSignal::Quit);

    // Pressed so that minimizing has a touch to cancel.
    m_input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_EQ(m_input.handleEvent(window(SDL_WINDOWEVENT_MINIMIZED)),
              WindowSignal::EnterBackground);
    EXPECT_EQ(m_seen.back().phase, P::Cancelled);  // nothing stays pressed behind the player's back
    // Already in the background, so a second minimize gives no second signal. In the same way,
    // maximizing after the restore reports nothing, because the application is in the foreground
    // by then.
    EXPECT_EQ(m_input.handleEvent(window(SDL_WINDOWEVENT_MINIMIZED)), WindowSignal::None);
    EXPECT_TRUE(m_input.isInBackground());
    EXPECT_EQ(m_input.handleEvent(window(SDL_WINDOWEVENT_RESTORED)), WindowSignal::EnterForeground);
    EXPECT_EQ(m_input.handleEvent(window(SDL_WINDOWEVENT_MAXIMIZED)), WindowSignal::None);
    // SDL hides and shows windows by itself; that is not the player leaving.
    EXPECT_EQ(m_input.handleEvent(window(SDL_WINDOWEVENT_HIDDEN)), WindowSignal::None);
    EXPECT_FALSE(m_input.isInBackground());

    EXPECT_EQ(m_input.handleEvent(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080)),
              WindowSignal::Resized);
    EXPECT_EQ(m_input.getViewSize(), (eng::Size{1920, 1080}));
    // A size without area is refused and the old one kept, which the finger below confirms: half
    // of 1920 x 1080 is (960, 540).
    EXPECT_EQ(m_input.handleEvent(window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, -5)), WindowSignal::None);

    m_input.handleEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // Losing the focus cancels touches just as minimizing does, at the place where they last were.
    m_input.handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(m_seen.back(), (Seen{P::Cancelled, 1, {960, 540}}));
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

namespace {

// A repeat other than 0 means that the key is being held and SDL is sending it again.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

// Two listening nodes on one translator. The back one takes each key it is asked about and the
// front one only Escape, so Escape leaves one entry in heard and a key the front passes on leaves
// two, front first.
struct KeyFixture {
    KeyFixture() : input(app.director().getTouchDispatcher(), &sink, {800, 600}, &keys())
    {
        front = eng::Node::create();
        back = eng::Node::create();
        app.scene().addChild(back);
        app.scene().addChild(front);
        keys().addListener(back, [this](eng::KeyCode key) {
            heard.push_back("back:" + std::to_string(static_cast<int>(key)));
            return true;
        });
        // Added last, asked first; it takes only Escape.
        keys().addListener(front, [this](eng::KeyCode key) {
            heard.push_back("front:" + std::to_string(static_cast<int>(key)));
            return key == eng::KeyCode::Escape;
        });
    }
    eng::KeyDispatcher& keys() { return app.director().getKeyDispatcher(); }

    // Only Return is counted; that is enough to tell whether a key went to the edit box or to the
    // game.
    struct Sink : eng::TextInputSink {
        bool accepting = false;
        int returns = 0;
        bool isAcceptingText() const override { return accepting; }
        void insertText(std::string_view) override {}
        void deleteBackward() override {}
        void pressReturn() override { ++returns; }
    };

    // The app has to come before input, whose initializer reaches both dispatchers through it.
    test::HeadlessApp app{{800, 600}};
    Sink sink;
    InputTranslator input;
    eng::Node* front = nullptr;
    eng::Node* back = nullptr;
    std::vector<std::string> heard;
};

// Builds the same text as the fixture's listeners write; the two formats must change together.
std::string k(const char* who, eng::KeyCode key)
{
    return std::string(who) + ":" + std::to_string(static_cast<int>(key));
}

}  // namespace

// The desktop keys through SDL's own events: each key its code, the newest
// listener first, held Escape and Space not repeating, arrows and zoom
// repeating, and the full-screen keys as a window signal.
TEST(InputTranslatorKeys, KeysReachTheKeyListenersNewestFirst)
{
    KeyFixture f;
    using K = eng::KeyCode;
    // An empty heard means that neither listener may be asked about the key.
    struct Case {
        SDL_Event event;
        std::vector<std::string> heard;
    };
    // The unshifted equals key counts as Plus, like the keypad's. A letter or a plain Return has
    // no key code for the game and reaches nobody.
    const Case cases[] = {
        {keyDown(SDLK_ESCAPE), {k("front", K::Escape)}},
        {keyDown(SDLK_ESCAPE, KMOD_NONE, 1), {}},
        {keyDown(SDLK_SPACE), {k("front", K::Space), k("back", K::Space)}},
        {keyDown(SDLK_SPACE, KMOD_NONE, 1), {}},
        {keyDown(SDLK_EQUALS), {k("front", K::Plus), k("back", K::Plus)}},
        {keyDown(SDLK_KP_PLUS, KMOD_NONE, 1), {k("front", K::Plus), k("back", K::Plus)}},
        {keyDown(SDLK_MINUS), {k("front", K::Minus), k("back", K::Minus)}},
        {keyDown(SDLK_LEFT, KMOD_NONE, 1), {k("front", K::Left), k("back", K::Left)}},
        {keyDown(SDLK_RIGHT), {k("front", K::Right), k("back", K::Right)}},
        {keyDown(SDLK_UP), {k("front", K::Up), k("back", K::Up)}},
        {keyDown(SDLK_DOWN), {k("front", K::Down), k("back", K::Down)}},
        {keyDown(SDLK_a), {}},
        {keyDown(SDLK_RETURN), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.event.key.keysym.sym));
        // The log grows over the whole fixture's life, so each case starts from an empty one.
        f.heard.clear();
        EXPECT_EQ(f.input.handleEvent(c.event), WindowSignal::None);
        EXPECT_EQ(f.heard, c.heard);
    }
    EXPECT_EQ(f.input.handleEvent(keyDown(SDLK_F11)), WindowSignal::ToggleFullscreen);
    EXPECT_EQ(f.input.handleEvent(keyDown(SDLK_RETURN, KMOD_LALT)), WindowSignal::ToggleFullscreen);
    // A held F11 must not signal again, or the window would flip back and forth for as long as the
    // key is down.
    EXPECT_EQ(f.input.handleEvent(keyDown(SDLK_F11, KMOD_NONE, 1)), WindowSignal::None);
}

// Hidden, paused or gone listeners hear nothing; while an edit box takes
// text, keys are its own and the game hears only Escape.
TEST(InputTranslatorKeys, OnlyShownRunningListenersHearAndTypingKeepsTheKeys)
{
    KeyFixture f;
    // A hidden listener is passed over, so Escape, which the front node would have taken, reaches
    // the back one.
    f.front->setVisible(false);
    f.input.handleEvent(keyDown(SDLK_ESCAPE));
    EXPECT_EQ(f.heard, (std::vector<std::string>{k("back", eng::KeyCode::Escape)}));
    f.heard.clear();
    f.back->pause();
    f.input.handleEvent(keyDown(SDLK_ESCAPE));
    EXPECT_TRUE(f.heard.empty());
    // Both nodes can hear again, so the silence that follows is due to the sink alone.
    f.back->resume();
    f.front->setVisible(true);

    f.sink.accepting = true;
    EXPECT_EQ(f.input.handleEvent(keyDown(SDLK_F11)), WindowSignal::None);
    // With Alt this would toggle full screen, but the edit box has the keys: it arrives as the one
    // pressReturn counted below.
    f.input.handleEvent(keyDown(SDLK_RETURN, KMOD_LALT));
    f.input.handleEvent(keyDown(SDLK_SPACE));
    EXPECT_TRUE(f.heard.empty());
    // Escape is never text: it still backs out of the window holding the box.
    f.input.handleEvent(keyDown(SDLK_ESCAPE));
    EXPECT_EQ(f.heard, (std::vector<std::string>{k("front", eng::KeyCode::Escape)}));
    f.heard.clear();
    EXPECT_EQ(f.sink.returns, 1);

    // The sink lets go of the keys first, so that only the nodes' removal can explain the silence.
    // The listeners themselves were never removed; leaving the scene is enough.
    f.sink.accepting = false;
    f.front->removeFromParent();
    f.back->removeFromParent();
    f.input.handleEvent(keyDown(SDLK_SPACE));
    EXPECT_TRUE(f.heard.empty());
}
