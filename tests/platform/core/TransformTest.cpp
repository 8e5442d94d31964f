// Cached world placement: whatever moves, re-parents or copies objects, every cached world value equals the
// one composed afresh up the parent chain, to the bit; and the world version tells readers what moved.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/core/Engine.h"

using namespace eng;

namespace {

// The world values composed from the local ones up the chain, with no cache.
Mat4 ChainMatrix(const GameObject& o) {
    // The local matrix is rebuilt from position, rotation and scale at every call, so a stale
    // cached matrix in the object or its ancestors can't slip into the expected value.
    const Transform& t = o.transform();
    Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    // The parent's matrix stands on the left, so a point goes through the object's own placement
    // first and the ancestors' after it. The recursion ends at a root, whose local matrix is its
    // world matrix. Keep this grouping: float products grouped otherwise can differ in the last
    // bits, and the comparison is exact.
    return o.Parent() ? ChainMatrix(*o.Parent()) * local : local;
}
// Composes rotations in the same parent-first order as the matrices, from local rotations alone;
// no scale enters into it.
Quat ChainRotation(const GameObject& o) {
    Quat local = o.transform().LocalRotation();
    return o.Parent() ? ChainRotation(*o.Parent()) * local : local;
}
// Combines the local scales down the chain and leaves rotation out, so under a turned parent with
// uneven scale it need not match the lengths of the matrix columns.
Vec3 ChainScale(const GameObject& o) {
    Vec3 local = o.transform().LocalScale();
    return o.Parent() ? Scale(ChainScale(*o.Parent()), local) : local;
}

// Compares the raw bytes, so unlike == it tells 0.0 from -0.0 and accepts a NaN with the same
// bits. T must be trivially copyable and free of padding, since padding bytes would be compared
// too.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class TransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetActiveScene(std::make_unique<Scene>("t", 1));
        // The engine owns the scene once it is handed over; this raw pointer is valid only while
        // that scene stays active in the engine.
        scene = engine.ActiveScene();
    }
    // Every object of the scene agrees with the uncached composition.
    void ExpectAllFresh(const char* after) {
        // An explicit stack walks the live hierarchy from the roots instead of a list of known
        // objects, so copies and objects just re-parented are checked where they now hang.
        std::vector<GameObject*> stack;
        for (auto& r : scene->Roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            const Transform& t = o->transform();
            Mat4 m = ChainMatrix(*o);
            // A failed ASSERT returns from this helper only, not from the test that called it; a
            // caller that loops has to ask HasFatalFailure() itself.
            ASSERT_TRUE(SameBits(t.LocalToWorld(), m)) << o->Name() << " matrix after " << after;
            // The expected position is the parent's matrix applied to the local position, not the
            // translation taken out of the object's own matrix, and the bits have to match this
            // way of computing it.
            Vec3 p =
                o->Parent() ? ChainMatrix(*o->Parent()).MultiplyPoint(t.LocalPosition()) : t.LocalPosition();
            ASSERT_TRUE(SameBits(t.Position(), p)) << o->Name() << " position after " << after;
            ASSERT_TRUE(SameBits(t.Rotation(), ChainRotation(*o)))
                << o->Name() << " rotation after " << after;
            ASSERT_TRUE(SameBits(t.LossyScale(), ChainScale(*o))) << o->Name() << " scale after " << after;
            for (auto& c : o->Children()) stack.push_back(c.get());
        }
    }
    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(TransformTest, RandomEditsNeverLeaveAStaleWorldValue) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 14; ++i) {
        // Builds a binary tree: object 5 hangs under (5 - 1) / 2 = 2, object 13 under 6. The 14
        // objects make four levels, so an edit near the top has several generations to reach.
        GameObject* parent = i == 0 ? nullptr : objects[static_cast<std::size_t>((i - 1) / 2)];
        objects.push_back(scene->CreateObject("o" + std::to_string(i), parent));
    }
    // The fixed seed repeats the same edits on each run with the same standard library, so a
    // failing step can be reproduced.
    std::mt19937 rng(7);
    auto pick = [&] {
        // The range is made anew at each call because objects grows as copies are added.
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)];
    };
    auto value = [&] { return std::uniform_real_distribution<float>(-3, 3)(rng); };
    // Indexed by op, so the order has to follow the switch below; otherwise a failure would name
    // the wrong edit.
    const char* names[] = {"SetLocalPosition",
                           "SetPosition",
                           "SetLocalRotation",
                           "SetRotation",
                           "SetLocalScale",
                           "SetParent (world stays)",
                           "SetParent (local stays)",
                           "SetParent (to root)",
                           "Instantiate",
                           "LookAt"};
    for (int step = 0; step < 400; ++step) {
        // Read some values first, so that the edit below meets filled caches.
        for (int r = 0; r < 3; ++r) (void)pick()->transform().Position();
        GameObject* o = pick();
        int op = std::uniform_int_distribution<int>(0, 9)(rng);
        Transform& t = o->transform();
        switch (op) {
            case 0:
                t.SetLocalPosition({value(), value(), value()});
                break;
            case 1:
                t.SetPosition({value(), value(), value()});
                break;
            case 2:
                t.SetLocalEulerAngles({value() * 30, value() * 60, value() * 30});
                break;
            case 3:
                t.SetRotation(Quat::Euler({value() * 30, value() * 60, 0}));
                break;
            case 4:
                // value() lies between -3 and 3, so each factor lies between 0.4 and 1.6. It never
                // reaches zero, which would leave a parent's matrix without an inverse.
                t.SetLocalScale({1 + value() * 0.2f, 1 + value() * 0.2f, 1 + value() * 0.2f});
                break;
            case 5:
            case 6:
                // Both cases share the call: op 5 passes true and keeps the world placement, op 6
                // passes false and keeps the local one. The parent is picked from all objects, so
                // it can be o itself or one of its descendants.
                o->SetParent(pick(), op == 5);  // refused when it would make a cycle
                break;
            case 7:
                o->SetParent(nullptr, true);
                break;
            case 8:
                // Stops the list at 40 objects so that the checks, which climb the whole chain for
                // each object, stay affordable. Past that the step edits nothing but is still
                // checked.
                if (objects.size() < 40) {
                    GameObject* copy = scene->Instantiate(*o, pick());
                    objects.push_back(copy);
                }
                break;
            default:
                t.LookAt({value(), value(), value()});
                break;
        }
        ExpectAllFresh(names[op]);
        if (HasFatalFailure()) return;
    }
}

TEST_F(TransformTest, WorldVersionMovesWithTheSubtreeOnly) {
    GameObject* root = scene->CreateObject("root");
    GameObject* arm = scene->CreateObject("arm", root);
    GameObject* hand = scene->CreateObject("hand", arm);
    GameObject* other = scene->CreateObject("other", root);
    // Reads all four matrices before any version, so each snapshot is taken with the world values
    // up to date.
    auto versions = [&] {
        for (GameObject* o : {root, arm, hand, other}) (void)o->transform().LocalToWorld();
        return std::vector<std::uint32_t>{root->transform().WorldVersion(), arm->transform().WorldVersion(),
                                          hand->transform().WorldVersion(),
                                          other->transform().WorldVersion()};
    };
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::vector<bool> moved;  // root, arm, hand, other
    };
    // The cases run in order on the same objects and build on each other. The last one expects
    // hand to move with other only because the case before hung it there; it also expects a new
    // version although the world placement is kept.
    const Case cases[] = {
        {"arm moved",
         [&] {
             arm->transform().SetLocalPosition({1, 0, 0});
         },
         {false, true, true, false}},
        {"hand turned",
         [&] {
             hand->transform().SetLocalEulerAngles({0, 90, 0});
         },
         {false, false, true, false}},
        {"root scaled",
         [&] {
             root->transform().SetLocalScale({2, 2, 2});
         },
         {true, true, true, true}},
        {"hand re-parented", [&] { hand->SetParent(other, false); }, {false, false, true, false}},
        {"other taken to the root", [&] { other->SetParent(nullptr, true); }, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> before = versions();
        c.edit();
        std::vector<std::uint32_t> after = versions();
        // Only a difference counts, not its size or direction, so a version may advance by more
        // than one for an edit.
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(before[i] != after[i], c.moved[i]) << c.what << ", object " << i;
    }
    // Two edits between reads still read as moved, and a read alone moves nothing.
    std::vector<std::uint32_t> before = versions();
    // Arm is edited directly and then through its ancestor root with no read in between; index 1
    // below is arm, whose version must not come out as it was.
    arm->transform().SetLocalPosition({2, 0, 0});
    root->transform().SetLocalPosition({0, 1, 0});
    EXPECT_NE(versions()[1], before[1]);
    before = versions();
    EXPECT_EQ(versions(), before);
    ExpectAllFresh("the version checks");
}

}  // namespace
