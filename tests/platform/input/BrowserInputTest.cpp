// The page's touches, mouse and keys as the frame's input.
#include <gtest/gtest.h>

#include "platform/input/BrowserInput.h"

namespace {

using eng::BrowserInput;
using eng::InputState;
using eng::Key;
using eng::PointerEvent;
using eng::PointerPhase;
using eng::Vec2;

// Besides plain letters and digits, the table tries the edges of each pattern: F12 is the last
// function key while F0 and F13 fall outside, and a lower-case or second letter after "Key" is
// refused. NumpadEnter shares Key::Enter with the main key.
TEST(BrowserInputTest, KeyCodesMapToTheEngineKeys) {
    struct Case {
        const char* code;
        std::optional<Key> key;
    };
    for (const Case& c : {Case{"KeyA", Key::A},
                          Case{"KeyS", Key::S},
                          Case{"KeyZ", Key::Z},
                          Case{"Digit0", Key::Num0},
                          Case{"Digit9", Key::Num9},
                          Case{"F1", Key::F1},
                          Case{"F11", Key::F11},
                          Case{"F12", Key::F12},
                          Case{"ArrowUp", Key::Up},
                          Case{"ArrowLeft", Key::Left},
                          Case{"Space", Key::Space},
                          Case{"NumpadEnter", Key::Enter},
                          Case{"Escape", Key::Escape},
                          Case{"F13", std::nullopt},
                          Case{"F0", std::nullopt},
                          Case{"Fx", std::nullopt},
                          Case{"Keya", std::nullopt},
                          Case{"KeyAB", std::nullopt},
                          Case{"ShiftLeft", std::nullopt},
                          Case{"", std::nullopt}}) {
        // Adds the code to any failure message, since all cases go through the same expectation.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(eng::KeyFromBrowserCode(c.code), c.key);
    }
}

TEST(BrowserInputTest, TouchesBecomePointersOfTheirOwnInDrawablePixels) {
    BrowserInput input;
    InputState state;
    // The page's ids, 7 and 3, only tie later events to their finger; the checks below ask nothing
    // of the ids handed out except that they are positive, distinct and stable.
    input.TouchStart(7, {100, 200});
    input.TouchStart(3, {10, 20});
    input.TouchMove(7, {110, 190});
    input.TouchEnd(3, {12, 22});
    // Positions are multiplied by the scale when applied: (100, 200) becomes (300, 600) and the
    // move to (110, 190) becomes (330, 570).
    input.Apply(state, 3.0f);

    const auto& e = state.PointerEvents();
    // Has to be an ASSERT, as the lines below index up to e[3].
    ASSERT_EQ(e.size(), 4u);
    // Ids are small and never 0 (the mouse's); each finger keeps its own.
    int first = e[0].id, second = e[1].id;
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(e[0].phase, PointerPhase::Down);
    EXPECT_EQ(e[0].position, (Vec2{300, 600}));
    EXPECT_EQ(e[2].phase, PointerPhase::Move);
    EXPECT_EQ(e[2].id, first);
    EXPECT_EQ(e[2].position, (Vec2{330, 570}));
    EXPECT_EQ(e[3].phase, PointerPhase::Up);
    EXPECT_EQ(e[3].id, second);
    // Finger 7 was never lifted, so it still counts as held after its events have been handed
    // over.
    EXPECT_EQ(input.HeldTouches(), 1);
    EXPECT_EQ(input.Pending(), 0u) << "applied input is forgotten";
}

TEST(BrowserInputTest, StrayTouchEventsAndOtherButtonsChangeNothing) {
    BrowserInput input;
    InputState state;
    input.TouchMove(5, {1, 1});  // never started
    input.TouchEnd(5, {1, 1});
    input.MouseDown(2, {4, 4});  // the right button
    input.MouseUp(0, {4, 4});    // never pressed
    input.TouchStart(1, {2, 2});
    input.TouchStart(1, {3, 3});  // repeated start of a finger that is down
    input.Apply(state, 1.0f);
    // Of the six calls only the first TouchStart leaves an event; the repeated start gives neither
    // a second Down nor a Move.
    ASSERT_EQ(state.PointerEvents().size(), 1u);
    EXPECT_EQ(state.PointerEvents()[0].phase, PointerPhase::Down);
}

TEST(BrowserInputTest, TheMouseDragsAsPointerZeroAndHoversWithoutEvents) {
    BrowserInput input;
    InputState state;
    input.MouseMove({5, 5});
    input.MouseDown(0, {6, 6});
    input.MouseMove({8, 9});
    input.MouseUp(0, {9, 9});
    input.Apply(state, 2.0f);
    const auto& e = state.PointerEvents();
    // Four calls give three events: the move before the press is a hover and adds none.
    ASSERT_EQ(e.size(), 3u);
    for (const PointerEvent& p : e) EXPECT_EQ(p.id, 0);
    EXPECT_EQ(e[0].phase, PointerPhase::Down);
    EXPECT_EQ(e[1].phase, PointerPhase::Move);
    EXPECT_EQ(e[2].phase, PointerPhase::Up);
    // The last position, (9, 9), at scale 2.
    EXPECT_EQ(state.PointerPosition(), (Vec2{18, 18}));
}

TEST(BrowserInputTest, HeldKeysPressOnceAndReleaseAllLiftsEverything) {
    BrowserInput input;
    InputState state;
    input.Key("KeyW", true, false);
    input.Key("KeyW", true, true);    // the browser's repeat
    input.Key("KeyW", true, false);   // a second press without a release
    input.Key("KeyQ", false, false);  // released without a press
    input.TouchStart(9, {1, 1});
    input.MouseDown(0, {2, 2});
    input.Apply(state, 1.0f);
    EXPECT_TRUE(state.GetKeyDown(Key::W));
    EXPECT_TRUE(state.GetKey(Key::W));

    // Starts a new input frame, so that the key release checked below belongs to this frame and
    // not to the one with the press.
    state.BeginFrame();
    input.ReleaseAll();
    // ReleaseAll() is given no state, so the releases reach it only through this Apply.
    input.Apply(state, 1.0f);
    EXPECT_FALSE(state.GetKey(Key::W));
    EXPECT_TRUE(state.GetKeyUp(Key::W));
    int ups = 0;
    // The comparison adds 1 for each Up and 0 for other phases.
    for (const PointerEvent& p : state.PointerEvents()) ups += p.phase == PointerPhase::Up;
    EXPECT_EQ(ups, 2) << "the finger and the mouse button";
    EXPECT_EQ(input.HeldTouches(), 0);
}

TEST(BrowserInputTest, AFloodOfMovesBetweenTwoFramesKeepsTheNewestAndEveryPress) {
    BrowserInput input;
    InputState state;
    input.TouchStart(1, {0, 0});
    // With the start and the end this makes 2002 calls between two frames, while the queue may
    // hold at most 300 entries. Moves can be dropped or merged to get there, but the Down, the Up
    // and the newest position must survive.
    for (int i = 1; i <= 2000; ++i) input.TouchMove(1, {static_cast<float>(i), 0});
    input.TouchEnd(1, {2000, 0});
    EXPECT_LE(input.Pending(), 300u);
    input.Apply(state, 1.0f);
    const auto& e = state.PointerEvents();
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e.front().phase, PointerPhase::Down);
    EXPECT_EQ(e.back().phase, PointerPhase::Up);
    EXPECT_EQ(e[e.size() - 2].position, (Vec2{2000, 0})) << "the last move before the lift is the newest";

    // The mouse pressed again in the flood: its moves stay after the new press.
    state.BeginFrame();
    input.MouseDown(0, {0, 0});
    // The press and these 300 moves already exceed the bound checked above, so the lift, the
    // second press and the last move arrive when the queue has had to shed moves.
    for (int i = 0; i < 300; ++i) input.MouseMove({1, 1});
    input.MouseUp(0, {1, 1});
    input.MouseDown(0, {50, 50});
    input.MouseMove({60, 60});
    input.Apply(state, 1.0f);
    const auto& m = state.PointerEvents();
    ASSERT_GE(m.size(), 2u);
    // The last two events must be the second Down and then its Move to (60, 60). Folding that move
    // into an older one from the first press would place it before the new Down and lose the order
    // of the drag.
    EXPECT_EQ(m[m.size() - 2].phase, PointerPhase::Down);
    EXPECT_EQ(m.back().phase, PointerPhase::Move);
    EXPECT_EQ(m.back().position, (Vec2{60, 60}));
}

}  // namespace
