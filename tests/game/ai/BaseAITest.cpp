// The character base: walking to a point with its agent, arrival, freeing points, teleports, dressing, and
// the animator it drives.
#include <gtest/gtest.h>

#include <map>

#include "AiFixture.h"
#include "Subscriptions.h"
#include "common/Random.h"
#include "platform/core/Hash.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"

namespace {

using eng::Vec3;

// Records each call in order, so tests can compare whole histories. A delay other than zero fails
// the test from inside Animate.
class FakeAnimations : public eng::Component, public ICharacterAnimations {
  public:
    int setups = 0;
    std::vector<float> speeds;
    std::vector<bool> carries;
    std::vector<int> animated;
    void Setup() override { ++setups; }
    void SetSpeed(float speed) override { speeds.push_back(speed); }
    void SetCarry(bool carry) override { carries.push_back(carry); }
    void Animate(int hash, float delay) override {
        EXPECT_EQ(delay, 0.0f);
        animated.push_back(hash);
    }
};

// Advances the live characters once per frame, as the pools do.
class Mover : public eng::Component {
  public:
    // Walker adds to this list by itself; a character made with Character has to be pushed by hand
    // to be advanced.
    std::vector<BaseAI*> characters;
    void Update(float dt) override {
        for (BaseAI* c : characters) c->UpdateMovement(dt);
    }
};

class BaseAITest : public AiFixture {
  protected:
    // The base constructor has already made the scene, so the mover can be created here.
    BaseAITest() { mover = scene().CreateObject("mover")->AddComponent<Mover>(); }

    // A walking character: agent and animator below it, advanced by the mover.
    TestCharacter* Walker(const std::string& name, Vec3 at, CharacterType type = CharacterType::Customer) {
        eng::GameObject* o = scene().CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<eng::NavAgent>();
        // The member follows the newest walker only: after a second Walker call, anims no longer
        // shows the first one's animator.
        anims = scene().CreateObject("body", o)->AddComponent<FakeAnimations>();
        auto* c = o->AddComponent<TestCharacter>();
        c->name = name;
        c->log = &log;
        // The type has to be set before Init, because it decides whether the animator is set up: a
        // customer's gets one Setup call, a car's none.
        c->SetCharacterTypeForTest(type);
        c->Init();
        mover->characters.push_back(c);
        return c;
    }
    // The yaw is the way a character faces once it has arrived, and the keys name the animations
    // it may play there. The keys are set before Init.
    PointView* Point(const std::string& name, Vec3 at, float yaw = 0, std::vector<std::string> keys = {}) {
        eng::GameObject* o = scene().CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({0, yaw, 0});
        auto* p = o->AddComponent<PointView>();
        p->SetAnimationKeys(std::move(keys));
        p->Init();
        return p;
    }

    Mover* mover = nullptr;
    FakeAnimations* anims = nullptr;
};

// Follows one whole walk: the point is reserved at GoTo, but it gets its Item, and becomes the
// character's current point, only on arrival. The agent is enabled for the walk and switched off
// with speed 0 at its end.
TEST_F(BaseAITest, WalksToThePointAndOccupiesItFacingItsWay) {
    test_support::Subscriptions held;
    eng::NavWorld::Of(engine).SetSettings(eng::NavSettings{});
    scene().CreateObject("floor")->AddComponent<eng::NavSurface>()->SetSize({14, 14});
    // The wall covers x from -0.2 to 0.2 and z from -3 to 3, right across the straight line from
    // start to spot, so the character has to go round one end.
    auto* wall = scene().CreateObject("wall");
    wall->AddComponent<eng::NavObstacle>()->SetBox({0, 0.5f, 0}, {0.4f, 1, 6});

    TestCharacter* c = Walker("c", {-3, 0, 0});
    EXPECT_EQ(anims->setups, 1);
    EXPECT_EQ(c->Agent()->DrivesBody(), false);
    PointView* spot = Point("spot", {3, 0, 0.5f}, 90, {"Sit"});
    int busy = 0;
    held += spot->OnBusy.Add([&](PointView*) { ++busy; });
    int arrived = 0;
    c->SetSpeed(2);
    c->GoTo([&] { ++arrived; }, spot, CharacterState::Moving);
    EXPECT_EQ(c->State(), CharacterState::Moving);
    EXPECT_TRUE(spot->IsReserved());
    EXPECT_TRUE(c->Agent()->Enabled());
    EXPECT_EQ(c->Agent()->Speed(), 2.0f);
    EXPECT_EQ(c->Agent()->Destination(), (Vec3{3, 0, 0.5f}));
    EXPECT_EQ(c->GetCurrentPoint(), nullptr);

    std::vector<Vec3> trail;
    // At most 600 frames, which is 10 seconds at 60 per second, so a walk that never arrives fails
    // the test instead of hanging it.
    for (int i = 0; i < 600 && !arrived; ++i) {
        Frames(1);
        trail.push_back(c->transform().Position());
    }
    ASSERT_EQ(arrived, 1);
    // Around the wall, not through it, at about the agent's speed.
    for (Vec3 p : trail) EXPECT_FALSE(std::fabs(p.x) < 0.2f && std::fabs(p.z) < 3.0f);
    // At speed 2, a path of 8 units takes 8 / 2 * 60 = 240 frames. The straight line is about 6
    // units, or some 181 frames, so a longer trail shows that the detour was really walked.
    EXPECT_GT(trail.size(), static_cast<size_t>(8.0f / 2.0f * 60.0f));
    EXPECT_LT(Distance(c->transform().Position(), spot->transform().Position()), 0.01f);
    EXPECT_EQ(spot->Item(), c);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(c->GetCurrentPoint(), spot);
    EXPECT_EQ(c->GetTargetPoint(), spot);
    EXPECT_EQ(c->State(), CharacterState::Idle);
    EXPECT_FALSE(c->Agent()->Enabled());
    EXPECT_EQ(c->Agent()->Speed(), 0.0f);
    EXPECT_LT(eng::Angle(c->transform().Rotation(), spot->transform().Rotation()), 0.1f);
    // The point has a single key, so the choice is certain, and the animator receives its hash
    // rather than its name.
    EXPECT_EQ(anims->animated, (std::vector<int>{eng::StableHash("Sit")}));

    // The animator's speed went up to 1 over 0.2 s and comes back to 0 after the arrival.
    ASSERT_FALSE(anims->speeds.empty());
    EXPECT_NEAR(*std::max_element(anims->speeds.begin(), anims->speeds.end()), 1.0f, 1e-5f);
    // 20 frames are a third of a second, longer than the 0.2 s blend, so the value has settled at
    // 0.
    Frames(20);
    EXPECT_NEAR(anims->speeds.back(), 0.0f, 1e-5f);
    // Once settled, the animator must get no further SetSpeed calls, not even repeated zeros.
    std::size_t seen = anims->speeds.size();
    Frames(20);
    EXPECT_EQ(anims->speeds.size(), seen) << "the blend is over";
    (void)wall;
}

// Places the point just inside or just outside the radius. The first two cases show that the
// default lies between 0.005 and 0.02.
TEST_F(BaseAITest, StopsOnlyInsideItsArrivalRadius) {
    struct Case {
        float radius;  // 0 keeps the default
        float gap;
        bool stopsAtOnce;
    };
    for (const Case& k :
         {Case{0, 0.005f, true}, Case{0, 0.02f, false}, Case{0.5f, 0.45f, true}, Case{0.5f, 0.6f, false}}) {
        SCOPED_TRACE(testing::Message() << "radius " << k.radius << " gap " << k.gap);
        TestCharacter* c = Walker("c", {0, 0, 0});
        if (k.radius > 0) c->SetStopDistance(k.radius, false);
        PointView* p = Point("p", {k.gap, 0, 0});
        int arrived = 0;
        c->GoTo([&] { ++arrived; }, p, CharacterState::Moving);
        // Must come after GoTo, which gives the agent its walking speed. At speed 0 the gap cannot
        // shrink, so arrival depends on the radius alone.
        c->Agent()->SetSpeed(0);  // only the radius decides this frame
        c->UpdateMovement(1.0f / 60.0f);
        EXPECT_EQ(arrived, k.stopsAtOnce ? 1 : 0);
        // Each case makes its own walker, so the finished one is taken off the mover.
        mover->characters.clear();
    }
}

// The first point is 0.005 away, inside the default radius, so the walk ends in the first frame
// and its callback calls GoTo again from within the arrival. The new walk must survive: nothing
// done after the callback may put back Idle, clear the new target or disable the agent.
TEST_F(BaseAITest, ArrivalCallbackMayStartTheNextWalkAtOnce) {
    test_support::Subscriptions held;
    TestCharacter* c = Walker("c", {0, 0, 0});
    PointView* first = Point("first", {0.005f, 0, 0});
    PointView* second = Point("second", {4, 0, 0});
    int frees = 0;
    held += first->OnFree.Add([&](PointView*) { ++frees; });
    std::vector<CharacterState> statesInCallback;
    c->GoTo(
        [&] {
            // Idle is expected here, so the state has to change before the callback runs.
            statesInCallback.push_back(c->State());
            c->GoTo([] {}, second, CharacterState::Moving);
        },
        first, CharacterState::Moving);
    Frames(1);
    EXPECT_EQ(statesInCallback, (std::vector<CharacterState>{CharacterState::Idle}));
    EXPECT_EQ(c->State(), CharacterState::Moving);
    EXPECT_EQ(c->GetTargetPoint(), second);
    EXPECT_EQ(c->GetCurrentPoint(), nullptr);
    EXPECT_EQ(first->Item(), nullptr);
    // Starting the second walk gives up the first point, with exactly one event.
    EXPECT_EQ(frees, 1);
    EXPECT_TRUE(c->Agent()->Enabled());
    EXPECT_EQ(c->Agent()->Destination(), (Vec3{4, 0, 0}));
    Frames(5);
    EXPECT_GT(c->transform().Position().x, 0.05f);
}

// A GoTo without a target must leave the walk in progress alone, including its state, target and
// callback.
TEST_F(BaseAITest, MissingTargetIsLoggedAndChangesNothing) {
    TestCharacter* c = Walker("c", {0, 0, 0});
    PointView* p = Point("p", {2, 0, 0});
    int calls = 0;
    c->GoTo([&] { ++calls; }, p, CharacterState::Moving);
    eng::LogCapture capture;
    // Adding 100 tells the callbacks apart: the final count is 1 if the first one stayed, and 100
    // if this one replaced it.
    c->GoTo([&] { calls += 100; }, nullptr, CharacterState::Running);
    EXPECT_TRUE(capture.Contains("Target is null"));
    EXPECT_EQ(c->State(), CharacterState::Moving);
    EXPECT_EQ(c->GetTargetPoint(), p);
    Frames(200);
    EXPECT_EQ(calls, 1) << "the first walk's callback stays";
}

// The character has no agent, so Arrive ends each walk on demand. The steps build on each other:
// what the character still remembers from one decides how many events the next one raises.
TEST_F(BaseAITest, FreeingPointsRaisesTheRightEvents) {
    test_support::Subscriptions held;
    TestCharacter* c = Character("c");
    PointView* a = Point("a", {0, 0, 0});
    std::vector<PointView*> frees;
    held += a->OnFree.Add([&frees](PointView* q) { frees.push_back(q); });

    // FreePoints standing on its target: that point is freed once.
    c->GoTo({}, a, CharacterState::Moving);
    c->Arrive();
    ASSERT_EQ(a->Item(), c);
    // The point is both current and target here, yet it may be announced only once.
    c->FreePoints();
    EXPECT_EQ(frees.size(), 1u);
    EXPECT_TRUE(a->IsFree());

    // FreePoints on the way: the target it reserved is freed (and announced).
    c->GoTo({}, a, CharacterState::Moving);  // leaves the point it still stood on: freed again
    EXPECT_EQ(frees.size(), 2u);
    // Cleared after GoTo, so the next count belongs to FreePoints alone.
    frees.clear();
    c->FreePoints();
    EXPECT_EQ(frees.size(), 1u);
    EXPECT_FALSE(a->IsReserved());

    // FreeLastPoint on the way: the reservation goes silently, both points are forgotten.
    frees.clear();
    c->GoTo({}, a, CharacterState::Moving);
    c->FreeLastPoint();
    EXPECT_TRUE(frees.empty());
    EXPECT_FALSE(a->IsReserved());
    EXPECT_EQ(c->GetTargetPoint(), nullptr);

    // FreeLastPoint standing on it: freed once, with its event.
    c->GoTo({}, a, CharacterState::Moving);
    c->Arrive();
    c->FreeLastPoint();
    EXPECT_EQ(frees.size(), 1u);
    EXPECT_TRUE(a->IsFree());
    EXPECT_EQ(c->GetTargetPoint(), nullptr);
    EXPECT_EQ(c->GetCurrentPoint(), nullptr);
}

// Runs with the agent off and on, since a teleport must neither wake a resting agent nor leave a
// walking one switched off.
TEST_F(BaseAITest, TeleportKeepsTheAgentsEnabledFlag) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        TestCharacter* c = Walker("c", {0, 0, 0});
        c->Agent()->SetEnabled(enabled);
        eng::GameObject* spawn = scene().CreateObject("spawn");
        spawn->transform().SetPosition({5, 0, -2});
        spawn->transform().SetEulerAngles({0, 180, 0});
        c->ForceMoveTo(spawn);
        EXPECT_EQ(c->transform().Position(), (Vec3{5, 0, -2}));
        EXPECT_LT(eng::Angle(c->transform().Rotation(), spawn->transform().Rotation()), 0.1f);
        EXPECT_EQ(c->Agent()->Enabled(), enabled);
        // Without a destination the character stays where the last teleport put it.
        c->ForceMoveTo(nullptr);
        EXPECT_EQ(c->transform().Position(), (Vec3{5, 0, -2}));
    }
}

// The first letter of a model's name gives its kind, so the checks can tell which set was used
// without knowing which model was picked.
TEST_F(BaseAITest, DressingShowsOneModelOfTheKindAndTheMarkerOnlyForSpecials) {
    TestCharacter* c = Character("c");
    eng::GameObject* holder = scene().CreateObject("looks");
    auto make = [&](const char* n) { return scene().CreateObject(n, holder); };
    VisualAIConfig customer{CharacterType::Customer, {make("c1"), make("c2"), make("c3")}};
    VisualAIConfig special{CharacterType::Special, {make("s1"), make("s2")}};
    c->ViewConfigs = {customer, special};
    // The marker is in none of the ViewConfigs, so shown() does not count it.
    c->vip = make("vip");
    c->vip->SetActive(false);
    auto shown = [&] {
        std::vector<std::string> out;
        for (auto& cfg : c->ViewConfigs)
            for (auto* m : cfg.ModelObject)
                if (m->ActiveSelf()) out.push_back(m->Name());
        return out;
    };

    c->SetupCharacter(CharacterType::Special);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0][0], 's');
    EXPECT_TRUE(c->vip->ActiveSelf());
    EXPECT_EQ(c->GetCharacterType(), CharacterType::Special);

    std::map<std::string, int> counts;
    // With an even pick among three models, the chance that a given one is missing after 300 tries
    // is (2/3)^300, below 10^-52, so the test does not fail by bad luck.
    for (int i = 0; i < 300; ++i) {
        c->SetupCharacter(CharacterType::Customer);
        auto s = shown();
        ASSERT_EQ(s.size(), 1u);
        ++counts[s[0]];
    }
    EXPECT_EQ(counts.size(), 3u) << "every customer model comes up";
    for (auto& [name, n] : counts) EXPECT_EQ(name[0], 'c');
    EXPECT_TRUE(c->vip->ActiveSelf()) << "the marker is the customer's to hide";

    eng::LogCapture capture;
    // No config exists for this kind: the old model is still hidden, none replaces it, and the log
    // says why.
    c->SetupCharacter(CharacterType::Helper);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(capture.Contains("No look for character kind Helper"));
}

// The car has an animator below it and its point has a key, so the empty records come from its
// type and not from a lack of anything to call.
TEST_F(BaseAITest, CarsNeverTouchTheAnimator) {
    TestCharacter* car = Walker("car", {0, 0, 0}, CharacterType::Car);
    EXPECT_EQ(anims->setups, 0);
    PointView* p = Point("p", {1, 0, 0}, 0, {"Park"});
    car->GoTo({}, p, CharacterState::Moving);
    // Two seconds of frames for a distance of 1, so the car has arrived and an animation would
    // have been asked for by now.
    Frames(120);
    EXPECT_EQ(p->Item(), car);
    EXPECT_TRUE(anims->speeds.empty());
    EXPECT_TRUE(anims->animated.empty());

    // A customer's carry flag goes through to its animator.
    TestCharacter* c = Walker("c", {0, 0, 3});
    c->SetCarryOn();
    c->SetCarryOff();
    EXPECT_EQ(anims->carries, (std::vector<bool>{true, false}));
}

// Reset is called halfway between two points, when the character has left one and reserved the
// next. It drops the walk without running its callback and leaves the reservation in place, so
// whoever resets a character has to free its points first.
TEST_F(BaseAITest, ResetForgetsPointsWithoutFreeingThemAndStops) {
    TestCharacter* c = Walker("c", {0, 0, 0});
    PointView* stand = Point("stand", {0, 0, 0});
    PointView* next = Point("next", {3, 0, 0});
    c->GoTo({}, stand, CharacterState::Moving);
    c->Arrive();
    int calls = 0;
    c->GoTo([&] { ++calls; }, next, CharacterState::Moving);
    c->Reset();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(c->State(), CharacterState::Idle);
    EXPECT_TRUE(next->IsReserved()) << "owners release points before resetting";
    EXPECT_EQ(next->Item(), nullptr);
    EXPECT_EQ(c->GetTargetPoint(), nullptr);
    EXPECT_FALSE(c->Agent()->Enabled());
    // The mover still advances the character for these 30 frames, so an unchanged position shows
    // that the walk is really over.
    Vec3 at = c->transform().Position();
    Frames(30);
    EXPECT_EQ(c->transform().Position(), at);
}

TEST_F(BaseAITest, WithoutAnAgentTheCharacterOnlyArrivesWhenTold) {
    TestCharacter* c = Character("c");
    // Character does not add it to the mover. Pushed here, it gets its updates each frame, so
    // standing still is due to the missing agent and not to missing calls.
    mover->characters.push_back(c);
    PointView* p = Point("p", {2, 0, 0});
    int calls = 0;
    c->GoTo([&] { ++calls; }, p, CharacterState::Moving);
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(c->transform().Position(), (Vec3{0, 0, 0}));
    // Arrive runs the stored callback even though the character never came near the point.
    c->Arrive();
    EXPECT_EQ(calls, 1);
}

// The point lies straight behind a character that starts unturned, so a single update has to make
// the full half turn, the largest there is.
TEST_F(BaseAITest, UndrivenTurnFacesTheWayWithinOneFrame) {
    TestCharacter* c = Walker("c", {0, 0, 0});
    c->Agent()->SetAngularSpeed(0);  // the agent does not turn it
    PointView* p = Point("p", {0, 0, -5});
    c->GoTo({}, p, CharacterState::Moving);
    // Called directly, without a frame, so that only the turning is tested and the character does
    // not walk.
    c->UpdateRotation(1.0f / 60.0f);
    EXPECT_NEAR(c->transform().Forward().z, -1.0f, 1e-4f);
}

}  // namespace
