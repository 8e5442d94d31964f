/*
 * Tests how containers of the game world limit, lay out, fill and empty their places. Most tests
 * make a container through the fixture, set its fields and then call Init, because Init reads the
 * capacity record, the grid settings and the number used in the save key. Items travel over
 * several frames, so the tests check separately what changes during a call and what changes once
 * the items arrive. Handlers counting events are attached after Init or Fill where the set-up
 * itself must not be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Subscriptions.h"
#include "WorldFixture.h"
#include "world/AIContainer.h"
#include "world/DrawContainer.h"
#include "world/HelperContainer.h"
#include "world/MoneyContainer.h"
#include "world/PlayerContainer.h"
#include "world/ProductionContainer.h"
#include "world/UniversalDrawContainer.h"

namespace {

// Counts the physics steps, so a test can tell in which step something happened.
struct StepCounter : eng::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class ContainerKindsTest : public WorldFixture {
  protected:
    // Counts the places within the capacity, whether or not something lies on them: a pile of 12
    // usable places holding 7 boards still counts 12.
    int AvailableCount(const Container* c) {
        int n = 0;
        for (const PointView* p : c->containerPoints) n += p->IsAvailable() ? 1 : 0;
        return n;
    }
    // A grid kind with one template point, as scenes lay them out.
    template <class C>
    C* GridOf(const char* name, ContainerType type) {
        return MakeContainer<C>(name, type, 1);
    }
};

}  // namespace

TEST_F(ContainerKindsTest, CapacityRecordsMakeTheFirstCeilPlacesUsable) {
    test_support::Subscriptions held;
    // The capacity is start plus increment times level, here 3 + 1.5 x 1 = 4.5, rounded up so that
    // a part of a place counts as a whole one.
    Upgradable* carrying = Capacity(3, 1.5f, 1);  // 4.5: five places
    auto* stack = MakeContainer<PlayerContainer>("Stack", ContainerType::Player, 8);
    stack->containerUpgradable = carrying;
    stack->Init();
    EXPECT_EQ(AvailableCount(stack), 5);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(stack->containerPoints[static_cast<std::size_t>(i)]->IsAvailable(), i < 5);
    int announced = 0;
    for (PointView* p : stack->containerPoints) held += p->OnFree.Add([&](PointView*) { ++announced; });
    // No second Init is needed: the stack follows its record, and level 2 gives 3 + 1.5 x 2 = 6.
    carrying->Upgrade();  // 6
    EXPECT_EQ(AvailableCount(stack), 6);
    EXPECT_EQ(announced, 6);  // each usable place announces itself again

    struct Case {
        const char* name;
        float start, increment;
        int level, expected;
    };
    // Expected counts are 4 + 0 = 4, 3 + 1 x 2 = 5 and 0. Ten places are made each time, so it is
    // the record that sets the limit and not the number of places.
    for (const Case& k :
         {Case{"customer load", 4, 0, 0, 4}, Case{"helper", 3, 1, 2, 5}, Case{"none", 0, 0, 0, 0}}) {
        SCOPED_TRACE(k.name);
        Upgradable* record = Capacity(k.start, k.increment, k.level);
        auto* load = MakeContainer<AIContainer>("Load", ContainerType::AI, 10);
        load->containerUpgradable = record;
        load->Init();
        auto* helper = MakeContainer<HelperContainer>("Helper", ContainerType::Helper, 10);
        helper->containerUpgradable = record;
        helper->Init();
        EXPECT_EQ(AvailableCount(load), k.expected);
        EXPECT_EQ(AvailableCount(helper), k.expected);
    }
}

TEST_F(ContainerKindsTest, ProductionPilesBuildTheirGridLayerByLayer) {
    auto* pile = GridOf<ProductionContainer>("Pile", ContainerType::Production_Logs);
    // Taken before Init, which replaces the template in containerPoints with the places it builds.
    eng::GameObject* pattern = &pile->containerPoints.front()->gameObject();
    pile->containerUpgradable = Capacity(12, 6, 0);
    pile->Init();
    ASSERT_EQ(pile->containerPoints.size(), 686u);  // 7 rows x 2 columns x 49 layers
    // One layer is 7 x 2 = 14 places, so indices 0 to 13 share a height and index 14 starts the
    // next layer, 0.3 higher.
    for (int i = 0; i < 14; ++i)
        EXPECT_FLOAT_EQ(pile->containerPoints[static_cast<std::size_t>(i)]->transform().LocalPosition().y,
                        0.3f);
    EXPECT_FLOAT_EQ(pile->containerPoints[14]->transform().LocalPosition().y, 0.6f);
    auto near = [](eng::Vec3 a, eng::Vec3 b) { return (a - b).Length() < 1e-5f; };
    // Columns run fastest: index 1 is one column along in x, and index 2 is back in the first
    // column, one row further in z. Seven rows 0.3 apart, centred on zero, start at -3 x 0.3 =
    // -0.9.
    EXPECT_TRUE(near(pile->containerPoints[0]->transform().LocalPosition(), {-0.6f, 0.3f, -0.9f}));
    EXPECT_TRUE(near(pile->containerPoints[1]->transform().LocalPosition(), {0, 0.3f, -0.9f}));
    EXPECT_TRUE(near(pile->containerPoints[2]->transform().LocalPosition(), {-0.6f, 0.3f, -0.6f}));
    EXPECT_EQ(AvailableCount(pile), 12);
    // The key is the name of the container's type followed by its number, 0 here; saved contents
    // are filed under it.
    EXPECT_EQ(pile->Key, "Production_Logs0");
    EXPECT_TRUE(pattern->IsDestroyPending());  // the template point goes at the end of the frame
    engine.Frame(0.01f);
    // Checked after a frame, when the template is gone, so that the children are exactly the 686
    // built places.
    EXPECT_EQ(pile->gameObject().ChildCount(), 686);
}

TEST_F(ContainerKindsTest, ACustomPileKeepsItsPointsAndIgnoresItsRecord) {
    auto* pile = MakeContainer<ProductionContainer>("Custom", ContainerType::Production_Saw, 5);
    pile->custom = true;
    pile->containerUpgradable = Capacity(2, 0, 0);
    pile->Init();
    EXPECT_EQ(pile->containerPoints.size(), 5u);
    // The record allows 2, but a custom pile keeps all five of its places usable.
    EXPECT_EQ(AvailableCount(pile), 5);
}

TEST_F(ContainerKindsTest, MoneyPilesStackFlatterAndHigher) {
    auto* money = GridOf<MoneyContainer>("Money", ContainerType::Money);
    money->Init();
    ASSERT_EQ(money->containerPoints.size(), 1386u);  // 7 x 2 x 99
    EXPECT_FLOAT_EQ(money->containerPoints[13]->transform().LocalPosition().y, 0.15f);
    // Layers are 0.15 apart here, half the spacing of a production pile.
    EXPECT_FLOAT_EQ(money->containerPoints[14]->transform().LocalPosition().y, 0.3f);
    const eng::Vec3 first = money->containerPoints[0]->transform().LocalPosition();
    EXPECT_FLOAT_EQ(first.x, -0.55f);
    // The middle one of the seven rows lies at z = 0, so the first is three spacings of 0.27
    // before it.
    EXPECT_FLOAT_EQ(first.z, -3 * 0.27f);
    // No capacity record is set in this test, and the whole grid is usable.
    EXPECT_EQ(AvailableCount(money), 1386);
}

TEST_F(ContainerKindsTest, DropZonesWithoutAGridStayUninitialised) {
    auto* zone = MakeContainer<DrawContainer>("Zone", ContainerType::Draw_Boards, 3);
    // With no rows, no columns and custom not set, there is nothing to lay places out from, and
    // Init leaves the zone without a key or items.
    zone->Row = {0, 0};
    zone->Column = {0, 0};
    zone->Init();
    EXPECT_TRUE(zone->Items.empty());
    EXPECT_TRUE(zone->Key.empty());
}

TEST_F(ContainerKindsTest, CollectingAPileSendsBatchesPerPhysicsStepNearestFirst) {
    test_support::Subscriptions held;
    struct Case {
        int coins, steps, batch;
    };
    // The batch grows with the pile: 120 coins go in 12 steps of 10 and 60 in 12 steps of 5. The
    // 30 coins go one at a time in 30 steps, not in 12 steps of 2.5.
    for (const Case& k : {Case{120, 12, 10}, Case{60, 12, 5}, Case{30, 30, 1}}) {
        SCOPED_TRACE(k.coins);
        auto* pile = GridOf<MoneyContainer>("Money", ContainerType::Money);
        pile->Init();
        Fill(pile, ItemType::Money, k.coins);
        ASSERT_EQ(pile->GetItemsCount(), k.coins);

        eng::GameObject* worker = scene->CreateObject("Worker");
        // Off to one side of the pile, so that the coins lie at differing distances from the
        // worker.
        worker->transform().SetPosition({3, 0, 2});
        auto* counter = worker->AddComponent<StepCounter>();
        auto* pick = scene->CreateObject("Pick", worker)->AddComponent<PointView>();
        std::map<const BaseView*, float> distance;
        // Distances are noted before collecting starts, because the coins move afterwards and
        // could no longer be compared by where they lay.
        for (CollectableItem* coin : *pile->GetItems())
            distance[coin] = eng::Distance(coin->transform().Position(), worker->transform().Position());

        std::map<int, int> perStep;
        std::vector<float> order;
        // The pick-up point turns busy each time a coin is sent to it, so this records which coin
        // left and in which physics step.
        held += pick->OnBusy.Add([&](PointView* p) {
            ++perStep[counter->steps];
            order.push_back(distance[p->Item()]);
        });
        int credited = 0, emptied = 0;
        held += pile->OnEmpty.Add([&](Container*) { ++emptied; });
        pile->DrawAllMoney(
            pick, [&](int v) { credited += v; }, worker);
        EXPECT_TRUE(pile->picked);
        // Crediting 100 per coin makes a mistake visible: if this call took even one coin, the
        // total would no longer match the number of coins.
        pile->DrawMoney(
            pick, [&](int v) { credited += 100 * v; }, worker);  // ignored while collecting
        Run(1.5f);

        EXPECT_EQ(static_cast<int>(perStep.size()), k.steps);
        for (auto& [step, n] : perStep) EXPECT_EQ(n, k.batch) << "step " << step;
        ASSERT_EQ(static_cast<int>(order.size()), k.coins);
        // Coins at the same distance may leave in either order, as is_sorted accepts equal
        // neighbours.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        EXPECT_EQ(credited, k.coins);
        EXPECT_EQ(emptied, 1);
        EXPECT_FALSE(pile->picked);
        EXPECT_TRUE(pile->IsEmpty());
        EXPECT_TRUE(pile->GetItems(ItemType::Money)->empty());
        pile->gameObject().Destroy();
        worker->Destroy();
        // Destroyed objects go at the end of a frame, so one more is run before the next case lays
        // out its own pile.
        engine.Frame(0.01f);
    }
}

TEST_F(ContainerKindsTest, StandingInAPileTakesOneCoinPerCall) {
    auto* pile = GridOf<MoneyContainer>("Money", ContainerType::Money);
    pile->Init();
    pile->SpawnMoney(3);
    // Spawned coins are still on their way and do not count until they land, which the 0.7 s below
    // allows for.
    EXPECT_EQ(pile->GetItemsCount(), 0);
    Run(0.7f);
    ASSERT_EQ(pile->GetItemsCount(), 3);
    eng::GameObject* worker = scene->CreateObject("Worker");
    auto* pick = scene->CreateObject("Pick", worker)->AddComponent<PointView>();
    int credited = 0, emptied = 0;
    test_support::Subscriptions held;
    held += pile->OnTutorialEmptyAction.Add([&](Container*) { ++emptied; });
    CollectableItem* first = pile->GetItems()->front();
    pile->DrawMoney(
        pick, [&](int v) { credited += v; }, worker);
    EXPECT_EQ(pile->GetItemsCount(), 2);  // at once
    EXPECT_EQ(first->CurrentPoint(), pick);
    Run(0.7f);
    // The coin leaves the pile's count during the call, but it is credited and given back to the
    // pool after its flight.
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(first->gameObject().Parent(), &itemsPool->gameObject());
    // The key joins the container's key, Money0, with the item kind. The default of -1 tells a
    // missing entry from a saved count, and 2 shows that the save follows the pile.
    EXPECT_EQ(eng::GameStores::Of(engine).save().GetInt("0SaveResourcesMoney0Money", -1), 2);

    // The last coin taken this way tells the tutorial the pile is empty, once.
    for (int i = 0; i < 3; ++i)
        pile->DrawMoney(
            pick, [&](int v) { credited += v; }, worker);
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(pile->IsEmpty());
}

TEST_F(ContainerKindsTest, StandingAtAPileTakesTheOldestWalkingInTakesTheNewest) {
    test_support::Subscriptions held;
    auto* pile = MakeContainer<ProductionContainer>("Pile", ContainerType::Production_Saw, 6);
    pile->custom = true;
    pile->Init();
    Fill(pile, ItemType::Board, 4);
    // A copy of the list, since the pile's own list shrinks as boards are taken and the indices
    // below refer to the original order.
    std::vector<CollectableItem*> boards = *pile->GetItems();
    auto* stack = MakeContainer<PlayerContainer>("Stack", ContainerType::Player, 3);
    stack->containerUpgradable = Capacity(3, 0, 0);
    stack->Init();

    int tutorialRemoves = 0, empties = 0;
    held += pile->OnTutorialRemoveAction.Add([&](Container*) { ++tutorialRemoves; });
    held += pile->OnEmpty.Add([&](Container*) { ++empties; });
    pile->DrawOnce(stack, ItemType::Board);
    EXPECT_EQ(boards[0]->CurrentPoint(), stack->containerPoints[0]);  // the oldest, from the bottom
    EXPECT_TRUE(pile->containerPoints[0]->IsFree());
    EXPECT_EQ(tutorialRemoves, 1);
    // Lets the first board arrive, so that the stack has one place filled and two left for the
    // walk-in.
    Run(0.7f);

    // Walking in: as many as the stack has room for (2 of the 3 left), the newest first.
    pile->DrawItemsFromProductionContainer(stack);
    EXPECT_TRUE(pile->IsStarted());
    pile->DrawOnce(stack, ItemType::Board);  // ignored while picking up
    EXPECT_EQ(pile->GetItemsCount(), 2);
    // The first board of the pick-up leaves within the call, from the newest end; the other one
    // follows within the next 0.13 s.
    EXPECT_EQ(boards[3]->CurrentPoint(), stack->containerPoints[1]);
    Run(0.13f);
    EXPECT_FALSE(pile->IsStarted());
    EXPECT_EQ(boards[2]->CurrentPoint(), stack->containerPoints[2]);
    EXPECT_EQ(pile->GetItemsCount(), 1);
    // One for DrawOnce and one for the whole walk-in, although the walk-in took two boards.
    // OnEmpty stays silent because one board remains.
    EXPECT_EQ(tutorialRemoves, 2);
    EXPECT_EQ(empties, 0);
    Run(0.7f);
    EXPECT_EQ(stack->GetItemsCount(), 3);
    EXPECT_TRUE(stack->IsFull());

    // A full stack makes a pick-up that moves nothing, which ends at once.
    pile->DrawItemsFromProductionContainer(stack);
    EXPECT_FALSE(pile->IsStarted());
}

TEST_F(ContainerKindsTest, TheCarriedStackTrailsTheAnchorWithALagGrowingWithHeight) {
    // A saved entry under the stack's own key, put there so that the emptiness check below means
    // something.
    eng::GameStores::Of(engine).save().SetInt("0SaveResourcesPlayer0Log", 3);
    eng::GameObject* worker = scene->CreateObject("Worker");
    eng::GameObject* back = scene->CreateObject("Back", worker);
    auto* stack = MakeContainer<PlayerContainer>("Stack", ContainerType::Player, 4);
    stack->gameObject().SetParent(worker);
    stack->firstPoint = back;
    stack->Init();
    EXPECT_TRUE(stack->IsEmpty());  // the carried stack never restores saved contents
    // The places are taken out from under the worker; as his children they would move rigidly with
    // him and could not trail behind.
    for (PointView* p : stack->containerPoints) EXPECT_EQ(p->gameObject().Parent(), nullptr);
    Fill(stack, ItemType::Log, 4);
    CollectableItem* top = static_cast<CollectableItem*>(stack->containerPoints[3]->Item());

    Run(1.0f);  // settled straight above the anchor
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(stack->containerPoints[static_cast<std::size_t>(k)]->transform().Position().y,
                    0.25f + 0.25f * static_cast<float>(k), 1e-3f);

    // Moves and turns the worker in a single jump, so the next two frames show how far each place
    // has caught up from x = 0 towards x = 1.
    worker->transform().SetPosition({1, 0, 0});
    worker->transform().SetEulerAngles({0, 90, 0});
    auto x = [&](int k) {
        return stack->containerPoints[static_cast<std::size_t>(k)]->transform().Position().x;
    };
    // Place 0 covers half the distance to the anchor, 0 to 0.5. Place 1 covers half the distance
    // to where place 0 now is, 0 to 0.25. Places 2 and 3 have not begun to move.
    engine.Frame(0.01f);  // f = 0.5
    EXPECT_NEAR(x(0), 0.5f, 1e-4f);
    EXPECT_NEAR(x(1), 0.25f, 1e-4f);
    EXPECT_NEAR(x(2), 0.0f, 1e-4f);
    EXPECT_NEAR(x(3), 0.0f, 1e-4f);
    // Place 0 goes from 0.5 to 0.75 and place 1 from 0.25 to 0.5. Place 2 reaches 0.125, half of
    // the 0.25 that place 1 had a frame earlier, and place 3 still waits.
    engine.Frame(0.01f);
    EXPECT_NEAR(x(0), 0.75f, 1e-4f);
    EXPECT_NEAR(x(1), 0.5f, 1e-4f);
    EXPECT_NEAR(x(2), 0.125f, 1e-4f);
    EXPECT_NEAR(x(3), 0.0f, 1e-4f);
    // Turning does not lag like position: after two frames the top place already faces as the
    // anchor does, while its x is still 0.
    EXPECT_LT(eng::Angle(stack->containerPoints[3]->transform().Rotation(), back->transform().Rotation()),
              0.1f);
    EXPECT_NEAR(top->transform().Position().x, x(3), 1e-4f);  // items ride on their points
    Run(1.0f);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(x(k), 1.0f, 1e-3f);
}

TEST_F(ContainerKindsTest, DropZonesReportWhatMachinesConsume) {
    test_support::Subscriptions held;
    auto* zone = MakeContainer<DrawContainer>("Zone", ContainerType::Draw_Saw, 3);
    zone->custom = true;
    zone->Init();
    Fill(zone, ItemType::Log, 2);
    std::vector<std::string> events;
    held += zone->OnRemoveItem.Add([&] { events.push_back("remove"); });
    held += zone->OnTutorialRemoveAction.Add([&](Container*) { events.push_back("tutorialRemove"); });
    held += zone->OnTutorialEmptyAction.Add([&](Container*) { events.push_back("tutorialEmpty"); });
    held += zone->OnEmpty.Add([&](Container*) { events.push_back("empty"); });
    // Both pointers are fetched first, since the list changes with the removals.
    CollectableItem* a = zone->GetItems()->front();
    CollectableItem* b = zone->GetItems()->back();
    // One log is left, so the two removal events are raised without the two empty events.
    zone->RemoveFromContainer(a);
    EXPECT_EQ(events, (std::vector<std::string>{"remove", "tutorialRemove"}));
    zone->RemoveFromContainer(b);
    // The order matters here: both removal events come before both empty events, and within each
    // pair the tutorial's event comes second on removal but first on empty.
    EXPECT_EQ(events, (std::vector<std::string>{"remove", "tutorialRemove", "remove", "tutorialRemove",
                                                "tutorialEmpty", "empty"}));
    EXPECT_EQ(a->CurrentPoint(), zone->containerPoints[0]);  // the item itself is the caller's
}

TEST_F(ContainerKindsTest, AUniversalZoneFindsTheActiveZoneForAKind) {
    eng::GameObject* group = scene->CreateObject("Shelves");
    auto* universal = group->AddComponent<UniversalDrawContainer>();
    auto* logs = MakeContainer<DrawContainer>("Logs", ContainerType::Draw_Logs, 1);
    logs->itemsType = ItemType::Log;
    auto* boards = MakeContainer<DrawContainer>("Boards", ContainerType::Draw_Boards, 1);
    boards->itemsType = ItemType::Board;
    auto* hidden = MakeContainer<DrawContainer>("Paper", ContainerType::Draw_Paper, 1);
    hidden->itemsType = ItemType::Paper;
    for (Container* c : std::initializer_list<Container*>{logs, boards, hidden})
        c->gameObject().SetParent(group);
    // Switched off before Initialize, so a request for paper finds no zone even though one exists
    // in the group.
    hidden->gameObject().SetActive(false);
    universal->Initialize();
    EXPECT_EQ(universal->GetContainer(ItemType::Board), boards);
    EXPECT_EQ(universal->GetContainer(ItemType::Log), logs);
    EXPECT_EQ(universal->GetContainer(ItemType::Paper), nullptr);

    // A group inside a locked area that is hidden before the group starts still knows its shown zones.
    eng::GameObject* area = scene->CreateObject("ShopArea");
    group->SetParent(area);
    // Now no zone is active in the hierarchy. Initialize has to judge activity within the group,
    // where boards are still switched on and paper is not.
    area->SetActive(false);
    universal->Initialize();
    EXPECT_EQ(universal->GetContainer(ItemType::Board), boards);
    EXPECT_EQ(universal->GetContainer(ItemType::Paper), nullptr);
}

TEST_F(ContainerKindsTest, SceneStartInBootstrapOrderRestoresAGriddedPile) {
    // A scene laid out as content does: piles under a root, one of them on an inactive object.
    eng::GameStores::Of(engine).save().SetInt("0SaveResourcesProduction_Saw3Board", 7);
    eng::GameObject* root = scene->CreateObject("Root");
    auto* pile = GridOf<ProductionContainer>("BoardPile", ContainerType::Production_Saw);
    pile->num = 3;
    pile->containerUpgradable = Capacity(12, 6, 0);
    pile->gameObject().SetParent(root);
    auto* closed = MakeContainer<DrawContainer>("ClosedZone", ContainerType::Draw_Boards, 1);
    closed->gameObject().SetParent(root);
    closed->gameObject().SetActive(false);
    // The fixture handed the pools over already; a scene's containers start without them.
    pile->GetPool(nullptr);
    closed->GetPool(nullptr);

    handler->Initialize();  // step 8: every pool makes its first batch
    std::vector<IPoolClaimer*> claimers;
    // The second argument includes inactive objects; without it the closed zone would be left
    // without a pool and the count would be 1.
    root->GetComponentsInChildren(claimers, true);
    ASSERT_EQ(claimers.size(), 2u);
    for (IPoolClaimer* c : claimers) c->GetPool(handler);  // step 10, inactive objects included
    EXPECT_EQ(closed->ItemsPool(), itemsPool);
    // Comes last because restoring the saved boards takes them from the pool handed over just
    // before.
    pile->Init();  // step 11, by its production

    ASSERT_EQ(pile->GetItemsCount(), 7);
    const auto& boards = *pile->GetItems(ItemType::Board);
    // The restored boards fill the places from index 0 in list order, the other places of the grid
    // are free, and capacity is independent of that: 12 + 6 x 0 = 12 places are usable, 7 of them
    // taken.
    for (std::size_t i = 0; i < pile->containerPoints.size(); ++i) {
        PointView* p = pile->containerPoints[i];
        if (i < 7) {
            ASSERT_EQ(p->Item(), boards[i]) << i;
        } else {
            ASSERT_TRUE(p->IsFree()) << i;
        }
        EXPECT_EQ(p->IsAvailable(), i < 12) << i;
    }
}

// Round logs on the worker's back turn from lying across him, so their ends show whichever way he walks;
// flat items keep lying square across his back. The turn follows what each place holds, so a place a log
// leaves and a board takes lies square again.
TEST_F(ContainerKindsTest, RoundLogsOnTheStackTurnFromHisFacingAndFlatItemsLieAcross) {
    eng::GameObject* back = scene->CreateObject("Back");
    // The anchor faces 30 degrees off, so that a turn measured from the world instead of from his
    // facing gives a wrong angle.
    back->transform().SetRotation(eng::Quat::AngleAxis(30, eng::Vec3::Up()));
    auto* stack = MakeContainer<PlayerContainer>("Stack", ContainerType::Player, 4);
    stack->containerUpgradable = Capacity(4, 0, 0);
    stack->firstPoint = back;
    stack->roundTurn = 40;
    stack->Init();
    // One item of each kind lands on places 0 to 3 in this order, so round and flat items
    // alternate.
    Fill(stack, ItemType::Log, 1);
    Fill(stack, ItemType::Board, 1);
    Fill(stack, ItemType::NudeLog, 1);
    Fill(stack, ItemType::Paper, 1);
    // Called directly, so the places take up their turns without a frame being run.
    stack->LateUpdate(0.02f);

    // How far (degrees) the long axis of what sits on `t` is from lying `yaw` degrees round from square.
    auto offBy = [](const eng::Transform& t, float yaw) {
        const eng::Vec3 along = t.Rotation() * eng::Vec3::Right();
        const eng::Vec3 wanted = eng::Quat::AngleAxis(yaw, eng::Vec3::Up()) * eng::Vec3::Right();
        // Rounding can push the dot product slightly above 1, where acos returns NaN and the
        // comparison would fail, so it is capped.
        return std::acos(std::min(1.0f, eng::Dot(along, wanted))) * 180.0f / 3.14159265f;
    };
    // Round items lie at the facing plus roundTurn, 30 + 40 = 70 degrees; flat ones stay at the
    // facing, 30.
    const float expected[] = {70, 30, 70, 30};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        auto* item = static_cast<CollectableItem*>(stack->containerPoints[i]->Item());
        ASSERT_NE(item, nullptr);
        EXPECT_LT(offBy(item->transform(), expected[i]), 0.5f);
    }

    CollectableItem* log = static_cast<CollectableItem*>(stack->containerPoints[0]->Item());
    // The place is freed before the log goes back to the pool, so that it does not keep pointing
    // to a pooled item.
    stack->containerPoints[0]->FreePoint();
    itemsPool->DeSpawn(log);
    // Place 0 is the one free place, so the board lands where the log was and has to lie at 30
    // degrees, not at the 70 the log left behind.
    Fill(stack, ItemType::Board, 1);
    stack->LateUpdate(0.02f);
    EXPECT_LT(offBy(stack->containerPoints[0]->Item()->transform(), 30), 0.5f);
}
