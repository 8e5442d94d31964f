#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Subscriptions.h"
#include "WorldFixture.h"
#include "world/BaseItem.h"

namespace {

class ItemTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        item = itemsPool->GetItem(ItemType::Board);
        start = scene->CreateObject("Start");
        start->transform().SetPosition({0, 0, 0});
        item->ForceMoveTo(start, {});
        target = MakePoint("Target", {4, 1, 2});
    }
    PointView* MakePoint(const char* name, eng::Vec3 position, eng::GameObject* parent = nullptr) {
        auto* p = scene->CreateObject(name, parent)->AddComponent<PointView>();
        p->transform().SetPosition(position);
        return p;
    }
    eng::Vec3 Local() const { return item->transform().LocalPosition(); }

    CollectableItem* item = nullptr;
    eng::GameObject* start = nullptr;
    PointView* target = nullptr;
};

const eng::GameObject* ShownLook(const CollectableItem& item, ItemType kind) {
    for (auto& child : item.gameObject().Children())
        if (auto* config = child->GetComponent<ViewConfig>(); config && config->ItemType == kind)
            return config->Visual.front();
    return nullptr;
}

}  // namespace

TEST_F(ItemTest, LooksFollowTheKindAndResetHidesThemAll) {
    EXPECT_EQ(item->ItemConfig().ItemType, ItemType::Board);
    EXPECT_EQ(item->ItemConfig().Price, 2);  // the template's prices count up from Log = 1
    ASSERT_NE(item->ItemConfig().Effect, nullptr);
    EXPECT_TRUE(ShownLook(*item, ItemType::Board)->ActiveSelf());
    EXPECT_FALSE(ShownLook(*item, ItemType::Log)->ActiveSelf());

    item->Highlight();
    EXPECT_TRUE(item->ItemConfig().Effect->highlight);
    item->DisableHighlight();
    EXPECT_FALSE(item->ItemConfig().Effect->highlight);

    // A second look is added, not swapped: looks already shown stay shown.
    item->SetupItemView(ItemType::Paper);
    EXPECT_TRUE(ShownLook(*item, ItemType::Board)->ActiveSelf());
    EXPECT_TRUE(ShownLook(*item, ItemType::Paper)->ActiveSelf());

    itemsPool->DeSpawn(item);
    EXPECT_FALSE(ShownLook(*item, ItemType::Board)->ActiveSelf());
    EXPECT_FALSE(ShownLook(*item, ItemType::Paper)->ActiveSelf());
    EXPECT_EQ(item->gameObject().Parent(), &itemsPool->gameObject());
    EXPECT_FALSE(item->gameObject().ActiveSelf());
}

TEST_F(ItemTest, ClaimingFreesThePreviousPointAndForceMoveToTouchesNone) {
    test_support::Subscriptions held;
    PointView* first = MakePoint("First", {1, 0, 0});
    int busy = 0, freed = 0;
    held += first->OnFree.Add([&](PointView*) { ++freed; });
    held += target->OnBusy.Add([&](PointView*) { ++busy; });

    item->ForceMoveToPoint(first, {}, &first->gameObject());
    EXPECT_EQ(first->Item(), item);
    EXPECT_EQ(item->transform().Position(), first->transform().Position());

    item->ForceMoveTo(start, {});
    EXPECT_EQ(item->CurrentPoint(), first);  // points untouched
    EXPECT_EQ(first->Item(), item);
    EXPECT_EQ(freed, 0);

    bool arrived = false;
    item->ForceMoveToPoint(
        target, [&] { arrived = true; }, &target->gameObject());
    EXPECT_TRUE(arrived);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(busy, 1);
    EXPECT_TRUE(first->IsFree());
    EXPECT_EQ(target->Item(), item);
}

TEST_F(ItemTest, DelayedHopTurnsAtOnceAndHopsLater) {
    item->transform().SetLocalEulerAngles({0, 90, 0});
    bool arrived = false;
    item->MoveToFreePoint(
        target, [&] { arrived = true; }, 0.1f, &target->gameObject());
    const eng::Vec3 from = Local();
    Run(0.09f);
    EXPECT_LT(eng::Angle(item->transform().LocalRotation(), eng::Quat::Identity()),
              89.0f);                                // already turning
    EXPECT_LT(eng::Distance(Local(), from), 1e-4f);  // not yet hopping
    Run(0.05f);
    EXPECT_GT(eng::Distance(Local(), from), 1e-3f);
    Run(0.55f);  // 0.69 s: the hop of 0.66 s started at 0.1 s
    EXPECT_FALSE(arrived);
    Run(0.1f);
    EXPECT_TRUE(arrived);
    EXPECT_LT(Local().Length(), 1e-4f);
}

TEST_F(ItemTest, HopRisesOneUnitAboveTheStraightLine) {
    item->MoveToFreePoint(target, {}, 0, &target->gameObject());
    const eng::Vec3 from = Local();
    float peak = -1;
    for (int f = 0; f < 66; ++f) {
        engine.Frame(0.01f);
        // The line from the start to local zero, linear in time: the rise above it is the jump alone.
        float t = std::min(1.0f, static_cast<float>(f + 1) / 66.0f);
        peak = std::max(peak, Local().y - from.y * (1 - t));
    }
    EXPECT_NEAR(peak, 1.0f, 0.02f);
}

TEST_F(ItemTest, LandingSettlesTurnPunchesScaleAndReturnsToOne) {
    item->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    item->MoveToFreePoint(target, {}, 0, &target->gameObject());
    Run(0.67f);  // landed: the punch and the delayed return to scale 1 are running
    float maxScale = 0;
    for (int f = 0; f < 40; ++f) {
        engine.Frame(0.01f);
        maxScale = std::max(maxScale, item->transform().LocalScale().x);
    }
    EXPECT_GT(maxScale, 0.5f);                          // the punch swings above the start
    EXPECT_LT(item->transform().LocalScale().x, 0.9f);  // not yet: the return starts 0.66 s after landing
    Run(0.6f);                                          // landed at 0.66 s; back to 1 over 0.33 s from 1.32 s
    EXPECT_NEAR(item->transform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(ItemTest, LandingTurnGoesTheLongWayToZero) {
    item->MoveToFreePoint(target, {}, 0, &target->gameObject());
    Run(0.55f);  // the turn of the hop (0.5 s) is over
    item->transform().SetLocalEulerAngles({0, 300, 0});
    Run(0.12f);  // landed at 0.66 s: the settle starts from the rotation it has
    // Going down through 200 and 100 (not up through 360) on the way to 0.
    bool passedMiddle = false;
    for (int f = 0; f < 25; ++f) {
        engine.Frame(0.01f);
        float y = item->transform().LocalEulerAngles().y;
        if (y > 120 && y < 250) passedMiddle = true;
    }
    EXPECT_TRUE(passedMiddle);
    Run(0.1f);
    EXPECT_LT(eng::Angle(item->transform().LocalRotation(), eng::Quat::Identity()), 0.5f);
}

TEST_F(ItemTest, ArcOfMoveToPeaksAtThreeAndEndsAtHeightZero) {
    std::array<eng::Vec3, 11> arc;
    BaseItem::CalculateArc({0, 5, 0}, {10, -7, 20}, 15, 10, arc);
    EXPECT_EQ(arc.front(), eng::Vec3(0, 0, 0));  // start and end heights are not used
    EXPECT_NEAR(arc.back().x, 10, 1e-5f);
    EXPECT_NEAR(arc.back().y, 0, 1e-5f);
    EXPECT_NEAR(arc.back().z, 20, 1e-5f);
    EXPECT_NEAR(arc[5].y, 3, 1e-5f);
    EXPECT_NEAR(arc[5].x, 5, 1e-5f);
    EXPECT_NEAR(arc[2].y, 3 * std::sin(0.2f * eng::kPi), 1e-5f);

    // In flight, in the point's space: up to about 3 above the ground line, ending at the point's own local
    // position (not at its origin), whatever the heights.
    eng::GameObject* holder = scene->CreateObject("Holder");
    holder->transform().SetPosition({0, 4, 0});
    PointView* high = MakePoint("High", {}, holder);
    high->transform().SetLocalPosition({2, 3, 1});
    start->transform().SetPosition({-3, -2, 0});
    item->ForceMoveTo(start, {});
    bool arrived = false;
    item->MoveTo(
        high, [&] { arrived = true; }, start);
    EXPECT_EQ(item->gameObject().Parent(), &high->gameObject());
    EXPECT_EQ(high->Item(), item);
    float peak = -100;
    for (int f = 0; f < 70; ++f) {
        engine.Frame(0.01f);
        peak = std::max(peak, Local().y);
    }
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(peak, 3.0f, 0.15f);
    EXPECT_NEAR(Local().x, 2, 1e-3f);
    EXPECT_NEAR(Local().y, 0, 1e-3f);
    EXPECT_NEAR(Local().z, 1, 1e-3f);
}

TEST_F(ItemTest, MoneyMoveFollowsTheBezierThroughItsForwardBulge) {
    std::array<eng::Vec3, 15> curve;
    const eng::Vec3 s{0, 0, 0}, c{0, 3, 4}, e{2, 0, 0};
    BaseItem::GenerateBezierCurvePoints(s, c, e, curve);
    EXPECT_EQ(curve.front(), s);
    EXPECT_NEAR((curve.back() - e).Length(), 0, 1e-5f);
    // Both inner control points are `control`: B(1/2) = (s + 3c + 3c + e) / 8.
    const eng::Vec3 mid = curve[7];
    const eng::Vec3 expected = (s + c * 6 + e) / 8;
    EXPECT_NEAR((mid - expected).Length(), 0, 1e-5f);

    // The control point is the item's forward + the end + one up: facing +Z, the path bulges toward +Z.
    PointView* pick = MakePoint("Pick", {});
    pick->transform().SetLocalPosition({0, 0, 0});
    start->transform().SetPosition({0, 0, -2});
    item->ForceMoveTo(start, {});
    bool arrived = false;
    item->MoneyMove(
        pick, [&] { arrived = true; }, start);
    float maxZ = -100, maxY = -100;
    for (int f = 0; f < 70; ++f) {
        engine.Frame(0.01f);
        maxZ = std::max(maxZ, Local().z);
        maxY = std::max(maxY, Local().y);
    }
    EXPECT_TRUE(arrived);
    EXPECT_GT(maxZ, 0.05f);  // overshoots the end toward the forward bulge
    EXPECT_GT(maxY, 0.3f);   // and rises toward the raised control point
    EXPECT_LT(maxY, 1.0f);
    EXPECT_LT(Local().Length(), 1e-3f);
}

TEST_F(ItemTest, MoveToPointPunchesAlongForwardWithoutCallback) {
    item->MoveToPoint(target, &target->gameObject());
    EXPECT_EQ(target->Item(), item);
    Run(0.7f);
    bool changedZ = false, changedX = false;
    for (int f = 0; f < 50; ++f) {
        engine.Frame(0.01f);
        eng::Vec3 s = item->transform().LocalScale();
        if (std::abs(s.z - 1) > 0.01f) changedZ = true;
        if (std::abs(s.x - 1) > 0.01f) changedX = true;
    }
    EXPECT_TRUE(changedZ);  // the forward axis of an unturned item is +Z
    EXPECT_FALSE(changedX);
}

TEST_F(ItemTest, UnclaimedHopFreesButRemembersThePointItHeld) {
    PointView* held = MakePoint("Held", {1, 0, 0});
    item->ForceMoveToPoint(held, {}, &held->gameObject());
    item->MoveToFreePointNotClaim(target, {}, 0);
    EXPECT_TRUE(held->IsFree());
    EXPECT_TRUE(target->IsFree());  // nothing claimed
    EXPECT_EQ(item->CurrentPoint(), held);
    EXPECT_EQ(item->gameObject().Parent(), &target->gameObject());
}
