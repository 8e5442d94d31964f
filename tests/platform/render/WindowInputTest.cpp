// Window events, as SDL delivers them, become the engine's keys, pointer events, pause and quit. Needs a
// display like the other window tests; without one they skip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "Subscriptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/WindowedRuntime.h"

using namespace eng;

namespace {

// Puts made-up SDL events into the real SDL queue, runs the engine with a hidden window and
// records what a game would see. Push and the helpers built on it just queue an event; the tests
// look at the result after Frame has run.
class WindowInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        WindowOptions options;
        options.hidden = true;
        // A skip or a failed assertion here still leads to TearDown, which therefore has to cope
        // with a window that did not open.
        if (!window.Open(200, 400, error, options)) GTEST_SKIP() << "no OpenGL ES display: " << error;
        ASSERT_TRUE(window.renderer().UseOffscreenTarget(200, 400, error)) << error;
        window.Install(engine);
        held += engine.onApplicationPause.Add([this](bool p) { pauses.push_back(p); });
        // Whatever the window system queued on opening is not part of the test.
        engine.Frame(1.0f / 60);
        // Must come after the frame above: a pause reported while the window was opening would
        // otherwise stand as the first entry in the lists the tests compare.
        pauses.clear();
    }
    void TearDown() override {
        window.Close();
        Screen::Of(engine).Reset();
    }

    // A failed ASSERT leaves just this function, not the test that called it. SDL_PushEvent copies
    // the event, so a caller may change and push the same struct again.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(Uint32 type, SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    // A zero id stands for an ordinary mouse. SDL_TOUCH_MOUSEID marks a mouse event that SDL
    // derived from a touch.
    void MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        Push(e);
    }
    void MouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    // Runs a frame and keeps what the input phase produced, before the next frame forgets it.
    void Frame() {
        events.clear();
        // The hook captures this fixture and belongs to a single frame, so it is removed below.
        // Left in, each call would add one more hook that overwrites the same two fields.
        EventToken t = engine.AddPhaseHook(Engine::Phase::Tweens, [this](float) {
            events = engine.input().PointerEvents();
            wDown = engine.input().GetKeyDown(Key::W);
        });
        engine.Frame(1.0f / 60);
        engine.RemovePhaseHook(t);
    }

    // Members are destroyed in reverse order: the subscriptions go first, then the lists that the
    // callback fills, then the window, and the engine last, after everything that refers to it.
    Engine engine;
    WindowedRuntime window;
    std::vector<bool> pauses;
    std::vector<PointerEvent> events;
    bool wDown = false;
    test_support::Subscriptions held;
};

// W alone gives the axes (0, 1); F11 is held at the same time and adds nothing. Releasing W leaves
// F11 down, so keys are tracked one by one.
TEST_F(WindowInputTest, KeysArriveByName) {
    Key(SDL_KEYDOWN, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_F11);
    Frame();
    EXPECT_TRUE(engine.input().GetKey(Key::W));
    EXPECT_TRUE(wDown);
    EXPECT_TRUE(engine.input().GetKey(Key::F11));
    EXPECT_EQ(engine.input().KeyAxes(), Vec2(0, 1));
    Key(SDL_KEYUP, SDLK_w);
    Frame();
    EXPECT_FALSE(engine.input().GetKey(Key::W));
    EXPECT_TRUE(engine.input().GetKey(Key::F11));

    // Alt+Enter belongs to the window (fullscreen), not to the game.
    bool before = window.IsFullscreen();
    // Compared with the state before the key press, not with a fixed value, so the check holds
    // whichever mode the window started in.
    Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    Frame();
    EXPECT_FALSE(engine.input().GetKey(Key::Enter));
    EXPECT_NE(window.IsFullscreen(), before);
}

TEST_F(WindowInputTest, MouseDragsBecomePointerEvents) {
    MouseMove(10, 20);
    Frame();
    EXPECT_TRUE(events.empty()) << "hovering is no drag";
    ASSERT_TRUE(engine.input().PointerPosition().has_value());
    EXPECT_EQ(*engine.input().PointerPosition(), Vec2(10, 20));

    // Press and move are queued before one frame, so both must come out of that frame, in order
    // and with their own positions.
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    MouseMove(120, 180);
    Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].position, Vec2(100, 200));
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    EXPECT_EQ(events[1].position, Vec2(120, 180));

    MouseButton(SDL_MOUSEBUTTONUP, 130, 170);
    // Mouse events that a touch screen synthesizes are left to the finger events.
    MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, PointerPhase::Up);
    EXPECT_EQ(events[0].id, 0);
}

// Fingers report fractions of the window, here 200 by 400 pixels: (0.5, 0.25) becomes (100, 100),
// and x = 0.75 becomes 150.
TEST_F(WindowInputTest, FingersAreScaledToPixelsWithIdsOfTheirOwn) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4242;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    // The struct is reused, so the finger id and y = 0.25 carry over from the press. That is why
    // the release must have the same id and again y = 100.
    e.type = SDL_FINGERUP;
    e.tfinger.x = 0.75f;
    Push(e);
    Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].position, Vec2(100, 100));
    EXPECT_GT(events[0].id, 0) << "0 is the mouse";
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
    EXPECT_EQ(events[1].id, events[0].id);
    EXPECT_EQ(events[1].position, Vec2(150, 100));
}

TEST_F(WindowInputTest, FocusLossPausesOnceAndLetsGoOfEverything) {
    Key(SDL_KEYDOWN, SDLK_d);
    MouseButton(SDL_MOUSEBUTTONDOWN, 50, 60);
    Frame();
    // Sent twice to show that a second loss adds no second pause. The key and the button are still
    // down at this point, and no release event is ever queued for them.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_FALSE(engine.input().GetKey(Key::D)) << "the release would never arrive";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, PointerPhase::Up);

    // Two conditions hold the pause, lost focus and being minimized. Getting the focus back clears
    // one of them, and the resume comes when the restore clears the other.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(pauses, std::vector<bool>{true}) << "still minimized";
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// The event raises a request that can be read from the engine afterwards; the frame that handles
// it still runs to its end and returns.
TEST_F(WindowInputTest, ClosingTheWindowRequestsQuit) {
    EXPECT_FALSE(engine.QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    Frame();
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
