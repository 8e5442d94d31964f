// Animation events: once per pass of a looping state, also across long frames, delivered to the receivers
// on the animator's object.
#include "AnimatorFixture.h"
#include "Subscriptions.h"

using anim_test::AnimatorTest;
using anim_test::EventLog;

namespace {
class EventTest : public AnimatorTest {
  public:
    EventTest() {
        // A looping chop, 1 s per pass: the axe is raised at the start and hits at 0.5.
        controller->states.push_back(
            {.name = "Chop",
             .length = 1,
             .events = {{.time = 0.5f, .function = "Punch"}, {.time = 0, .function = "Raise"}}});
        controller->Rebuild();
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events->heard.begin(), events->heard.end(), name));
    }
};
}  // namespace

TEST_F(EventTest, LoopingStateFiresEachEventOncePerPass) {
    struct Case {
        const char* what;
        float frame;
        int frames;
        int punches, raises;
    };
    const Case cases[] = {
        {"small frames", 0.05f, 58, 3, 3},  // 2.9 s: hits at 0.5, 1.5, 2.5; raises at 0, 1, 2
        {"frames landing on the event", 0.25f, 11, 3, 3},
        {"a frame ending on the next pass", 0.25f, 12, 3, 4},
        {"one long frame", 2.6f, 1, 3, 3},  // skips past every moment and still fires each once
        {"two long frames", 1.3f, 2, 3, 3},
        {"short of the first hit", 0.1f, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events->heard.clear();
        animator->Play("Chop", 0);
        for (int i = 0; i < c.frames; ++i) animator->Advance(c.frame);
        EXPECT_EQ(Count("Punch"), c.punches);
        EXPECT_EQ(Count("Raise"), c.raises);
    }
}

TEST_F(EventTest, EventsOfAPassArriveInTimeOrder) {
    animator->Play("Chop", 0);
    animator->Advance(1.6f);
    EXPECT_EQ(events->heard, (std::vector<std::string>{"Raise", "Punch", "Raise", "Punch"}));
}

TEST_F(EventTest, OneShotStateFiresOnceEvenWhenItIsHeldAtItsEnd) {
    animator->Play("Hit", 0);
    animator->Advance(0.4f);
    EXPECT_TRUE(events->heard.empty());
    animator->Advance(10);
    animator->Advance(10);
    EXPECT_EQ(Count("Punch"), 1);
    animator->Play("Hit", 0);  // played again: fires again
    animator->Advance(0.6f);
    EXPECT_EQ(Count("Punch"), 2);
}

TEST_F(EventTest, EnteringAtTheEventTimeFiresIt) {
    animator->Play("Chop", 0.5f);
    animator->Advance(0.01f);
    EXPECT_EQ(Count("Punch"), 1);
    animator->CrossFade("Hit", 0.1f, 0.5f);
    animator->Advance(0.01f);
    EXPECT_EQ(Count("Punch"), 2);
}

TEST_F(EventTest, AReceiverThatChangesTheStateStopsTheRestOfTheFrame) {
    // The hit moment switches to Idle, as a machine pausing its worker would.
    events->react = [this](std::string_view name) {
        if (name == "Punch") animator->Play("Idle", 0);
    };
    animator->Play("Chop", 0);
    animator->Advance(5);
    EXPECT_EQ(events->heard, (std::vector<std::string>{"Raise", "Punch"}));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(EventTest, DeliveredToEnabledReceiversOnTheObjectAndToSubscribers) {
    test_support::Subscriptions held;
    auto* second = object->AddComponent<EventLog>();
    auto* off = object->AddComponent<EventLog>();
    off->SetEnabled(false);
    eng::GameObject* child = engine.ActiveScene()->CreateObject("Hand", object);
    auto* elsewhere = child->AddComponent<EventLog>();
    std::vector<std::string> subscribed;
    held += animator->onAnimationEvent.Add([&subscribed](std::string_view n) { subscribed.emplace_back(n); });

    animator->Play("Hit", 0);
    Frames(40, 1.0f / 60);  // through the engine's Update
    EXPECT_EQ(events->heard, std::vector<std::string>{"Punch"});
    EXPECT_EQ(second->heard, std::vector<std::string>{"Punch"});
    EXPECT_TRUE(off->heard.empty());
    EXPECT_TRUE(elsewhere->heard.empty());
    EXPECT_EQ(subscribed, std::vector<std::string>{"Punch"});
}

TEST_F(EventTest, FadingOutStateFiresNothing) {
    animator->Play("Chop", 0.4f);
    animator->Advance(0.01f);
    events->heard.clear();
    animator->CrossFade("Idle", 0.5f);  // a 1 s fade; Chop passes its hit while fading out
    animator->Advance(0.3f);
    EXPECT_TRUE(events->heard.empty());
}
