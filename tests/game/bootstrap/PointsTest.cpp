/*
 * Checks when a point counts as free, which changes it announces, and how the registry lists
 * points by type. A point is free when it has no occupant and no reservation; availability does
 * not enter into it. The fixture counts OnFree and OnBusy on one shared point, so a test can tell
 * a silent change from an announced one. The registry test gathers the points under root, the
 * shared one included.
 */
#include <gtest/gtest.h>

#include "Subscriptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Hash.h"
#include "world/PointView.h"
#include "world/PointsSystem.h"

namespace {
// Adds nothing to BaseView; the tests only need something to put on a point.
struct Occupant : BaseView {};

class PointsTest : public ::testing::Test {
  protected:
    test_support::Subscriptions held;
    void SetUp() override {
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        root = engine.ActiveScene()->CreateObject("root");
        point = Make("p", PointType::CashQueue);
        occupant = root->AddComponent<Occupant>();
        held += point->OnFree.Add([this](PointView*) { ++frees; });
        held += point->OnBusy.Add([this](PointView*) { ++busies; });
    }
    PointView* Make(const char* name, PointType type, eng::GameObject* parent = nullptr) {
        auto* p = engine.ActiveScene()->CreateObject(name, parent ? parent : root)->AddComponent<PointView>();
        p->SetType(type);
        return p;
    }
    eng::Engine engine;
    eng::GameObject* root = nullptr;
    PointView* point = nullptr;
    Occupant* occupant = nullptr;
    int frees = 0, busies = 0;
};
}  // namespace

TEST_F(PointsTest, FreeReservedBusyTransitions) {
    EXPECT_TRUE(point->IsFree());
    point->SetReserved(true);
    EXPECT_FALSE(point->IsFree());
    EXPECT_EQ(frees + busies, 0);  // reserving raises nothing
    point->SetItem(occupant);
    EXPECT_EQ(busies, 1);
    EXPECT_TRUE(point->IsReserved());  // occupying keeps the reservation flag
    // FreePoint clears the occupant and the reservation together and raises OnFree once.
    point->FreePoint();
    EXPECT_EQ(frees, 1);
    EXPECT_TRUE(point->IsFree());
    EXPECT_FALSE(point->IsReserved());
    point->SetReserved(true);
    point->SetReserved(false);
    EXPECT_EQ(frees, 1);  // un-reserving is silent
}

TEST_F(PointsTest, ClearingTheOccupantIsSilentButAvailabilityAnnounces) {
    point->SetItem(occupant);
    // Unlike FreePoint, emptying the point through SetItem raises no OnFree, so code that waits
    // for that event would not hear of it.
    point->SetItem(nullptr);
    EXPECT_EQ(frees, 0);
    EXPECT_TRUE(point->IsFree());
    point->SetItem(occupant);
    point->SetAvailable(true);  // already available and busy: still announced
    EXPECT_EQ(frees, 1);
    point->SetAvailable(false);
    EXPECT_EQ(frees, 1);
    point->SetItem(nullptr);
    EXPECT_TRUE(point->IsFree());  // unavailable, empty, unreserved
    point->Reset();
    point->FreePoint();
    EXPECT_EQ(frees, 1);  // Reset dropped the listeners
}

TEST_F(PointsTest, AnimationHashNeedsInit) {
    point->SetAnimationKeys({"Idle", "Wave"});
    EXPECT_EQ(point->AnimationHash(), 0);
    // Setting the keys is not enough: Init picks one of them, so the hash is 0 before it and
    // either key's hash after it. A point without keys stays at 0.
    point->Init();
    int h = point->AnimationHash();
    EXPECT_TRUE(h == eng::StableHash("Idle") || h == eng::StableHash("Wave"));
    PointView* bare = Make("bare", PointType::SpawnPoint);
    bare->Init();
    EXPECT_EQ(bare->AnimationHash(), 0);
}

TEST_F(PointsTest, RegistryKeepsHierarchyOrderAndDropsNone) {
    eng::GameObject* group = engine.ActiveScene()->CreateObject("group", root);
    PointView* first = Make("a", PointType::ClaimPoint, group);
    Make("none", PointType::None, group);
    PointView* hidden = Make("b", PointType::ClaimPoint, group);
    hidden->gameObject().SetActive(false);
    Make("c", PointType::DrawPoint);
    PointsSystem* registry = root->AddComponent<PointsSystem>();
    // Everything is created before this call, since the registry collects the points here. The
    // inactive one is kept, in hierarchy order, and the one of type None is left out.
    registry->Initialize(root);
    EXPECT_EQ(registry->GetPoint(PointType::ClaimPoint), first);
    EXPECT_EQ(registry->GetAllPoints(PointType::ClaimPoint), (std::vector<PointView*>{first, hidden}));
    EXPECT_EQ(registry->GetPoint(PointType::None), nullptr);
    EXPECT_TRUE(registry->GetAllPoints(PointType::CarQueue).empty());
    EXPECT_EQ(registry->Points().size(), 4u);  // p, a, b, c
}
