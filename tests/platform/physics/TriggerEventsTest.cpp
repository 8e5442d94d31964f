/*
 * Checks which trigger events two overlapping volumes send, in what order and to whom. The fixture
 * sets a trigger pad at the origin and a solid ball out of reach, each with a log that writes into
 * one shared journal. Tests change the scene, run fixed steps of 0.02 s and compare the journal.
 * Changes to position, shape or layer are noticed at the next step, while switching an object or
 * collider off reports the exit at once. Many tests clear the journal first, so that only the
 * events of the change under test remain.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"

using namespace physics_test;
using eng::Vec3;
using Strings = std::vector<std::string>;

namespace {

class TriggerEvents : public PhysicsTest {
  protected:
    // A trigger pad "T" at the origin and a solid ball "M" far away; both listen.
    void SetUp() override {
        pad = Object("T", {0, 0, 0});
        // The pad covers -1 to 1 in x and z and heights from 0 to 1; the ball's centre is set at
        // 0.5 when it moves in, well inside.
        padVolume = Box(pad, {2, 1, 2}, true);
        Log(pad);
        mover = Object("M", {5, 0, 0});
        moverVolume = Sphere(mover, 0.5f, false);
        Log(mover);
    }
    // Moving only writes the transform; no event is sent until the next step compares the volumes.
    void MoveIn() { mover->transform().SetPosition({0.5f, 0, 0}); }
    void MoveOut() { mover->transform().SetPosition({5, 0, 0}); }

    eng::GameObject* pad = nullptr;
    eng::GameObject* mover = nullptr;
    eng::BoxCollider* padVolume = nullptr;
    eng::SphereCollider* moverVolume = nullptr;
};

TEST_F(TriggerEvents, EnterOnceStayEveryStepExitOnce) {
    Steps(2);
    EXPECT_TRUE(journal.empty());
    MoveIn();
    Steps(1);
    EXPECT_EQ(Heard("T"), Strings{"T:enter:M"});
    EXPECT_EQ(Heard("M"), Strings{"M:enter:T"});
    Steps(1);
    padVolume->size = {3, 1, 3};  // reshaping a volume does not restart its pairs
    Steps(1);
    engine.Frame(0.06f);  // three fixed steps in one frame: three stays
    MoveOut();
    Steps(3);
    // The five stays come from the step before the reshaping, the one after it and the three in
    // the long frame. The three steps after moving out give a single exit.
    Strings expected{"T:enter:M", "T:stay:M", "T:stay:M", "T:stay:M", "T:stay:M", "T:stay:M", "T:exit:M"};
    EXPECT_EQ(Heard("T"), expected);
    EXPECT_EQ(Heard("M").size(), expected.size());
    EXPECT_EQ(Heard("M").back(), "M:exit:T");
}

TEST_F(TriggerEvents, OverlapNeedsSharedHeight) {
    // The fixture puts the ball's centre one radius above its object, so it covers heights 3 to 4
    // here. At 0.8 it starts 0.2 below the pad's top and overlaps.
    mover->transform().SetPosition({0.5f, 3, 0});  // above the pad's top at 1
    Steps(2);
    EXPECT_TRUE(journal.empty());
    mover->transform().SetPosition({0.5f, 0.8f, 0});
    Steps(1);
    EXPECT_EQ(Heard("T"), Strings{"T:enter:M"});
}

// Layers and trigger flags for both sides, the rule for which layers meet, and whether events are
// expected.
struct LayerCase {
    const char* name;
    int layerPad, layerMover;
    bool padTrigger, moverTrigger;
    std::function<bool(int, int)> matrix;
    bool heard;
};

TEST_F(TriggerEvents, LayerMatrixAndTriggerFlagDecideWhoHears) {
    // The returned rule refuses the pair in both orders, so it gives the same answer whichever
    // object is asked about first.
    auto ignore = [](int a, int b) {
        return [a, b](int x, int y) { return !((x == a && y == b) || (x == b && y == a)); };
    };
    auto all = [](int, int) { return true; };
    // At least one side must be a trigger, and the layers must be allowed in both orders: the last
    // rule refuses only (10, 11) and still silences the pair.
    const LayerCase cases[] = {
        {"trigger against solid", 0, 0, true, false, all, true},
        {"trigger against trigger", 0, 0, true, true, all, true},
        {"solid against solid", 0, 0, false, false, all, false},
        {"ignored pair of layers", 10, 11, true, false, ignore(10, 11), false},
        {"ignored pair, seen from the other side", 11, 10, false, true, ignore(10, 11), false},
        {"other layers unaffected", 10, 9, true, false, ignore(10, 11), true},
        {"matrix must agree both ways", 10, 11, true, false,
         [](int a, int b) { return !(a == 10 && b == 11); }, false},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoveOut();
        // This step delivers the exit left over from the previous case before the journal is
        // cleared. The new rules are then set while the two are apart, so the pair first meets
        // under them.
        Steps(1);
        journal.clear();
        eng::PhysicsWorld::Of(engine).SetLayerMatrix(c.matrix);
        pad->SetLayer(c.layerPad);
        mover->SetLayer(c.layerMover);
        padVolume->isTrigger = c.padTrigger;
        moverVolume->isTrigger = c.moverTrigger;
        MoveIn();
        Steps(2);
        // Events go to both sides or to neither, so a single expectation covers both.
        EXPECT_EQ(!Heard("T").empty(), c.heard);
        EXPECT_EQ(!Heard("M").empty(), c.heard);
    }
}

TEST_F(TriggerEvents, ChangingLayerOrTriggerFlagEndsAndRestartsThePair) {
    eng::PhysicsWorld::Of(engine).SetLayersCollide(0, 11, false);
    MoveIn();
    Steps(1);
    mover->SetLayer(11);
    Steps(2);
    mover->SetLayer(0);
    Steps(1);
    padVolume->isTrigger = false;
    Steps(2);
    // The second step after each change adds nothing, because a pair that has ended stays silent.
    // There are no stays either, since the pair never overlaps in two steps running.
    EXPECT_EQ(Heard("T"), (Strings{"T:enter:M", "T:exit:M", "T:enter:M", "T:exit:M"}));
}

TEST_F(TriggerEvents, OnlyWhatChangesIsReadAgainYetEveryChangeIsSeen) {
    // Neither side moves for a while: the pair keeps overlapping. Then each kind of change, made to one side
    // only, ends the pair; undoing it starts the pair again. The ball overlaps the pad's edge.
    mover->transform().SetPosition({1.2f, 0, 0});
    Steps(3);
    EXPECT_EQ(Heard("T"), (Strings{"T:enter:M", "T:stay:M", "T:stay:M"}));
    // A change made to one side only, together with the step that restores the overlap.
    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    // The ball reaches from x = 0.7 to 1.7 and the pad ends at 1, so small changes are enough to
    // part them. Raised to a centre of 3, the ball clears the pad's top at 1. As a child of the
    // pad it overlaps as before, but volumes of one object tree do not report each other.
    const Change changes[] = {
        {"the pad shrinks away from the ball",
         [&] {
             padVolume->size = {0.2f, 1, 0.2f};
         },
         [&] {
             padVolume->size = {2, 1, 2};
         }},
        {"the ball's volume is offset upwards",
         [&] {
             moverVolume->center = {0, 3, 0};
         },
         [&] {
             moverVolume->center = {0, 0.5f, 0};
         }},
        {"the ball becomes part of the pad", [&] { mover->SetParent(pad, true); },
         [&] { mover->SetParent(nullptr, true); }},
        {"the pad's parent is moved away",
         [&] {
             eng::GameObject* base = Object("Base", {0, 0, 0});
             pad->SetParent(base, true);
             // Only the parent's transform is written here, so the pad's move must be noticed
             // through its ancestors.
             base->transform().SetPosition({0, 0, 20});
         },
         [&] {
             eng::GameObject* base = pad->Parent();
             // The parent goes back before the pad is released, because releasing keeps the pad
             // where it stands in the scene.
             base->transform().SetPosition({0, 0, 0});
             pad->SetParent(nullptr, true);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.apply();
        // Two steps show that the exit is sent once and not repeated.
        Steps(2);
        EXPECT_EQ(Heard("T"), Strings{"T:exit:M"});
        journal.clear();
        c.undo();
        Steps(1);
        EXPECT_EQ(Heard("T"), Strings{"T:enter:M"});
    }
}

TEST_F(TriggerEvents, ChildVolumeFollowsParentPositionYawAndScale) {
    // A long thin bar, turned a quarter about the vertical axis so that it runs along z.
    eng::GameObject* holder = Object("H", {10, 0, 0});
    eng::GameObject* bar = Object("Bar", {0, 0, 0}, 0, holder);
    bar->transform().SetLocalEulerAngles({0, 90, 0});
    // The bar is 4 long and 0.2 wide. After its quarter turn it covers 2 either way along z, so it
    // reaches the ball at z = 1.5 but not the one at x = 1.5.
    Box(bar, {4, 1, 0.2f}, true);
    Log(bar);
    eng::GameObject* alongZ = Object("Z", {10, 0, 1.5f});
    Sphere(alongZ, 0.1f, false);
    eng::GameObject* alongX = Object("X", {11.5f, 0, 0});
    Sphere(alongX, 0.1f, false);
    Steps(1);
    EXPECT_EQ(Heard("Bar"), Strings{"Bar:enter:Z"});

    journal.clear();
    // The parent's quarter turn adds to the bar's own, giving a half turn in all, which lays it
    // along x.
    holder->transform().SetEulerAngles({0, 90, 0});  // the bar now runs along x
    Steps(1);
    // When one step ends a pair and starts another, the exit is reported first.
    EXPECT_EQ(Heard("Bar"), (Strings{"Bar:exit:Z", "Bar:enter:X"}));

    journal.clear();
    holder->transform().SetEulerAngles({0, 0, 0});
    holder->transform().SetLocalScale({2, 1, 2});  // along z again, twice as long: reaches z = 3.9
    // At z = 3.5 the ball is beyond the unscaled bar, which ends at 2, so this enter depends on
    // the parent's scale being applied.
    alongZ->transform().SetPosition({10, 0, 3.5f});
    Steps(1);
    EXPECT_EQ(Heard("Bar"), (Strings{"Bar:exit:X", "Bar:enter:Z"}));
}

// A way to leave the world and to return to it. The last flag tells whether the leaving object
// hears its own exit: an inactive object hears nothing, but one with only its collider switched
// off still listens.
struct LeaveCase {
    const char* name;
    std::function<void(eng::GameObject& mover, eng::Collider& volume)> leave;
    std::function<void(eng::GameObject& mover, eng::Collider& volume)> comeBack;  // null: destroyed
    bool moverHearsExit;
};

TEST_F(TriggerEvents, LeavingTheWorldWhileInsideSendsExitAtOnce) {
    const LeaveCase cases[] = {
        {"object deactivated", [](eng::GameObject& m, eng::Collider&) { m.SetActive(false); },
         [](eng::GameObject& m, eng::Collider&) { m.SetActive(true); }, false},
        {"collider disabled", [](eng::GameObject&, eng::Collider& v) { v.SetEnabled(false); },
         [](eng::GameObject&, eng::Collider& v) { v.SetEnabled(true); }, true},
        {"parent deactivated", [](eng::GameObject& m, eng::Collider&) { m.Parent()->SetActive(false); },
         [](eng::GameObject& m, eng::Collider&) { m.Parent()->SetActive(true); }, false},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The ball gets a parent in every case, so that one case can switch off the parent and
        // leave the ball's own setting alone.
        eng::GameObject* holder = Object("H", {0, 0, 0});
        eng::GameObject* m = Object("C", {0.5f, 0, 0}, 0, holder);
        eng::Collider* volume = Sphere(m, 0.5f, false);
        Log(m);
        Steps(2);
        journal.clear();
        c.leave(*m, *volume);
        // Told right away, before any further step.
        EXPECT_EQ(Heard("T"), Strings{"T:exit:C"});
        EXPECT_EQ(Heard("C"), c.moverHearsExit ? Strings{"C:exit:T"} : Strings{});
        // The exit was already sent, so the steps that follow must not report it a second time.
        Steps(3);
        EXPECT_EQ(Heard("T"), Strings{"T:exit:C"});
        journal.clear();
        c.comeBack(*m, *volume);
        // Coming back is not announced at once like leaving; the enter waits for the next step.
        Steps(1);
        EXPECT_EQ(Heard("T"), Strings{"T:enter:C"});
        // The ball is removed before the next case, which would otherwise find two objects named C
        // at the pad.
        holder->Destroy();
        Steps(1);
    }
}

TEST_F(TriggerEvents, DestroyedObjectHearsNothingAndItsPartnerGetsExit) {
    MoveIn();
    Steps(2);
    journal.clear();
    mover->Destroy();
    Steps(1);  // the step still sees the ball; the end of the frame removes it
    EXPECT_EQ(Heard("T"), (Strings{"T:stay:M", "T:exit:M"}));
    EXPECT_TRUE(Heard("M").empty());
    Steps(3);
    // The ball is gone, so further steps bring the pad neither a stay nor a second exit.
    EXPECT_EQ(Heard("T").size(), 2u);
    EXPECT_EQ(eng::PhysicsWorld::Of(engine).ColliderCount(), 1);
}

TEST_F(TriggerEvents, HandlerThatDestroysOrDeactivatesTheOtherIsSafe) {
    // The handler runs in the middle of event delivery, right after the entry is written, so the
    // partner is marked for destruction before its own enter has been sent.
    pad->GetComponent<TriggerLog>()->react = [](const std::string& kind, eng::Collider& other) {
        if (kind == "enter") other.gameObject().Destroy();
    };
    MoveIn();
    Steps(1);
    // The ball awaits destruction: it hears nothing more, the pad hears it leave at the end of the frame.
    EXPECT_EQ(journal, (Strings{"T:enter:M", "T:exit:M"}));

    journal.clear();
    eng::GameObject* second = Object("N", {5, 0, 0});
    Sphere(second, 0.5f, false);
    Log(second);
    // Switching the partner off sends the exit at once, so the pad hears it while still handling
    // the enter. The ball's own enter is then dropped, which leaves two entries in all.
    pad->GetComponent<TriggerLog>()->react = [](const std::string& kind, eng::Collider& other) {
        if (kind == "enter") other.gameObject().SetActive(false);
    };
    second->transform().SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(journal, (Strings{"T:enter:N", "T:exit:N"}));
}

TEST_F(TriggerEvents, HandlerThatUnloadsTheSceneStopsDelivery) {
    // Several volumes enter at once; the first one heard replaces the whole scene.
    for (int i = 0; i < 4; ++i) {
        // The balls stand 0.2 apart, from x = 0 to 0.6, so all four enter the pad in the same
        // step. They also overlap each other, but solid against solid sends nothing.
        eng::GameObject* o = Object("B" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0});
        Sphere(o, 0.3f, false);
        Log(o)->react = [this](const std::string&, eng::Collider&) {
            engine.SetActiveScene(std::make_unique<eng::Scene>("next", 2));
        };
    }
    // The pad and the balls react alike, so the outcome does not depend on which side is told
    // first.
    pad->GetComponent<TriggerLog>()->react = [this](const std::string&, eng::Collider&) {
        engine.SetActiveScene(std::make_unique<eng::Scene>("next", 2));
    };
    Steps(1);
    // The journal belongs to the fixture and survives the scene. A single entry means the events
    // still waiting for the other volumes were dropped with the old scene.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(eng::PhysicsWorld::Of(engine).ColliderCount(), 0);
    Steps(2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TriggerEvents, CopiedVolumeJoinsTheWorldOnItsOwn) {
    eng::RegisterPhysicsTypes();
    // The log's type is registered under its own name too, so that the copied pad can have a
    // working log. The journal pointer is handed over by CopyRuntimeFrom.
    eng::TypeRegistry::Instance().AddComponent<TriggerLog>("TriggerLog");
    eng::GameObject* copy = scene().Instantiate(*pad);
    // A different name keeps the two logs apart. Heard matches the name together with its colon,
    // so asking for T does not pick up entries of T2.
    copy->SetName("T2");
    copy->transform().SetPosition({20, 0, 0});
    eng::GameObject* visitor = Object("V", {20.5f, 0, 0});
    Sphere(visitor, 0.5f, false);
    MoveIn();
    Steps(1);
    EXPECT_EQ(Heard("T"), Strings{"T:enter:M"});
    EXPECT_EQ(Heard("T2"), Strings{"T2:enter:V"});
    // The four are the pad, its copy, the ball and the visitor. Each pad heard only its own
    // neighbour, so the copy has its own place in the world.
    EXPECT_EQ(eng::PhysicsWorld::Of(engine).ColliderCount(), 4);
}

}  // namespace
