/*
 * Drives containers through filling, drawing, landing and saving, stepping engine time by hand and
 * checking counts, places and events in between. A container keeps one record per item kind beside
 * a list of places. A moving item claims its target place at departure but is counted there only
 * on landing, so many tests look once before and once after the flight. Saved counts live in the
 * store under "0SaveResources", the container's key and the kind, and have to be written before
 * Init to be loaded. Waits of 0.7 s recur because a hop lasts 0.66 s.
 */
#include <gtest/gtest.h>

#include "Subscriptions.h"
#include "WorldFixture.h"
#include "common/GameSession.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"
#include "tutorial/TutorialMain.h"
#include "tutorial/TutorialTarget.h"
#include "ui/CapacityVisualizer.h"
#include "world/CapacityVisualizerPool.h"

namespace {

class ContainerTest : public WorldFixture {
  protected:
    // Init runs before the container is returned, so whatever it reads, such as saved counts or a
    // pool of signs, must be set up first. Tests that need something on the object before Init
    // call MakeContainer themselves. The number ends the save key, so two piles of one type need
    // different numbers to be saved apart.
    Container* Pile(ContainerType type, int points, int num = 0) {
        Container* c = MakeContainer<Container>("Pile", type, points, num);
        c->Init();
        return c;
    }
    eng::SaveStore& store() { return eng::GameStores::Of(engine).save(); }
};

}  // namespace

TEST_F(ContainerTest, InitMakesOneRecordPerKindAndTheKey) {
    Container* c = Pile(ContainerType::Draw_Boards, 3, 2);
    EXPECT_EQ(c->Key, "Draw_Boards2");
    ASSERT_EQ(c->Items.size(), 7u);
    EXPECT_EQ(c->Items.front().ItemType, ItemType::Log);
    EXPECT_EQ(c->Items.back().ItemType, ItemType::Paper);
    for (const NeedItems& r : c->Items) EXPECT_NE(r.ItemType, ItemType::None);
    EXPECT_TRUE(c->IsEmpty());
    EXPECT_EQ(c->GetContainerItem(), ItemType::None);
    // Without a kind, GetItems looks for the first record that holds something; here none does, so
    // callers must expect null.
    EXPECT_EQ(c->GetItems(), nullptr);
}

TEST_F(ContainerTest, CountsAreOfTheFirstKindThatHasAny) {
    Container* c = Pile(ContainerType::Production_Logs, 10);
    Fill(c, ItemType::Board, 4);
    // Logs go in after the boards yet are the ones reported, because the order of the records
    // decides, not the order of filling. The 4 boards and 2 logs together take 6 of the 10 places,
    // leaving 4 free.
    Fill(c, ItemType::Log, 2);
    EXPECT_EQ(c->GetItemsCount(), 2);
    EXPECT_EQ(c->GetContainerItem(), ItemType::Log);
    EXPECT_EQ(c->GetAllItems().size(), 6u);
    EXPECT_EQ(c->GetAllFeedItems().size(), 2u);
    EXPECT_TRUE(c->IsAnyItem(ItemType::Board));
    EXPECT_FALSE(c->IsAnyItem(ItemType::Paper));
    EXPECT_EQ(c->GetBusyPoints().size(), 6u);
    EXPECT_EQ(c->GetFreePoints().size(), 4u);
}

TEST_F(ContainerTest, SavedItemsReappearOnTheFirstPlacesButThePlayerStartsEmpty) {
    // The part after the prefix is the pile's key, "Production_Saw1", followed by the kind.
    store().SetInt("0SaveResourcesProduction_Saw1Board", 7);
    store().SetInt("0SaveResourcesPlayer0Board", 5);
    Container* pile = Pile(ContainerType::Production_Saw, 10, 1);
    ASSERT_EQ(pile->GetItemsCount(), 7);
    ASSERT_EQ(pile->GetItems(ItemType::Board)->size(), 7u);
    for (int i = 0; i < 10; ++i) {
        PointView* p = pile->containerPoints[static_cast<std::size_t>(i)];
        if (i < 7) {
            ASSERT_NE(p->Item(), nullptr);
            // Place i holds entry i of the record's list, so the list order and the stacking order
            // agree after loading.
            EXPECT_EQ(p->Item(), (*pile->GetItems(ItemType::Board))[static_cast<std::size_t>(i)]);
            EXPECT_EQ(p->Item()->transform().Position(), p->transform().Position());
        } else {
            EXPECT_TRUE(p->IsFree());
        }
    }
    // The store holds five boards for this type too, so an empty result shows they were skipped,
    // not that nothing was saved.
    Container* player = MakeContainer<Container>("Player", ContainerType::Player, 4);
    player->Init();
    EXPECT_TRUE(player->IsEmpty());
    EXPECT_TRUE(player->containerPoints.front()->IsFree());
}

TEST_F(ContainerTest, SavedCountsBeyondThePlacesLeftAreCutToThemAcrossKinds) {
    // Six places: the logs fill four, the boards get the two left, the paper none.
    store().SetInt("0SaveResourcesProduction_Saw1Log", 4);
    store().SetInt("0SaveResourcesProduction_Saw1Board", 1000);
    store().SetInt("0SaveResourcesProduction_Saw1Paper", 3);
    store().SetInt("0SaveResourcesProduction_Saw2Log", -9);
    eng::LogCapture log;
    // Taken before the pile loads. With 1000 boards on record, creating items first and looking
    // for places afterwards would raise this number.
    const int pooled = itemsPool->CreatedCount();
    Container* pile = Pile(ContainerType::Production_Saw, 6, 1);
    EXPECT_EQ(pile->Record(ItemType::Log)->Count, 4);
    EXPECT_EQ(pile->Record(ItemType::Board)->Count, 2);
    EXPECT_EQ(pile->Record(ItemType::Board)->items.size(), 2u);
    EXPECT_EQ(pile->Record(ItemType::Paper)->Count, 0);
    EXPECT_TRUE(pile->IsFull());
    EXPECT_EQ(itemsPool->CreatedCount(), pooled) << "the pool grew for items no place holds";
    Container* other = Pile(ContainerType::Production_Saw, 6, 2);
    EXPECT_EQ(other->Record(ItemType::Log)->Count, 0);
    // Each kind is limited by the places the kinds before it left: 6 - 4 = 2 for boards, then 2 -
    // 2 = 0 for paper. The 4 logs are within 0 to 6 and log nothing, which makes three messages
    // over both piles.
    EXPECT_EQ(log.Count("outside 0 to 2; it reads as 2"), 1);
    EXPECT_EQ(log.Count("key \"0SaveResourcesProduction_Saw1Paper\" holds 3, outside 0 to 0"), 1);
    EXPECT_EQ(log.Count("key \"0SaveResourcesProduction_Saw2Log\" holds -9, outside 0 to 6; it reads as 0"),
              1);
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(ContainerTest, ArrivalsAreCountedOnLandingAndSaved) {
    test_support::Subscriptions held;
    Container* zone = Pile(ContainerType::Draw_Boards, 4, 1);
    int added = 0;
    held += zone->OnAddItem.Add([&](Container*) { ++added; });
    bool called = false;
    zone->TryMoveToContainer(
        itemsPool->GetItem(ItemType::Board), [&] { called = true; }, 0, 3);
    EXPECT_EQ(zone->GetItemsCount(), 0);  // in flight: the place is claimed, nothing counted yet
    EXPECT_FALSE(zone->containerPoints[0]->IsFree());
    Run(0.7f);
    EXPECT_EQ(zone->GetItemsCount(), 1);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(called);
    EXPECT_EQ(store().GetInt("0SaveResourcesDraw_Boards1Board", -1), 1);
    // The fallback of -1 tells a stored zero from a missing key: saving writes the kinds that have
    // no items as well.
    EXPECT_EQ(store().GetInt("0SaveResourcesDraw_Boards1Log", -1), 0);
}

// Whatever moment the game is saved at, every item flying between two containers is saved exactly once: the
// source lets it go as it departs, the destination answers for it from then on.
TEST_F(ContainerTest, AnItemInFlightIsSavedByExactlyOneContainer) {
    Container* pile = Pile(ContainerType::Production_Saw, 6);
    Container* zone = Pile(ContainerType::Draw_Boards, 6, 1);
    Fill(pile, ItemType::Board, 4);
    // The fallback of 0 lets a key that has not been written yet count as no items.
    auto saved = [&] {
        return store().GetInt("0SaveResourcesProduction_Saw0Board", 0) +
               store().GetInt("0SaveResourcesDraw_Boards1Board", 0);
    };
    ASSERT_EQ(saved(), 4);
    pile->DrawFromTo(4, zone);
    bool flew = false;
    // 120 frames of 0.01 s make 1.2 s, enough for the four staggered departures and the last
    // landing.
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(0.01f);
        // Without this flag the sums below would also hold if nothing ever left the pile.
        flew = flew || zone->InFlight(ItemType::Board) > 0;
        ASSERT_EQ(saved(), 4) << "at frame " << frame;
        // The live counts miss an item in the air, so it is added here. The saved sum needs no
        // such term: after the first departure the pile saves 3 and the zone already saves 1.
        ASSERT_EQ(pile->GetItemsCount() + zone->GetItemsCount() + zone->InFlight(ItemType::Board), 4)
            << "at frame " << frame;
    }
    EXPECT_TRUE(flew);
    EXPECT_EQ(zone->GetItemsCount(), 4);
    EXPECT_EQ(zone->InFlight(ItemType::Board), 0);
}

TEST_F(ContainerTest, LoadsOfCharactersAreNeverSaved) {
    Container* load = Pile(ContainerType::AI, 4);
    Fill(load, ItemType::Board, 1);
    load->TryMoveToContainer(itemsPool->GetItem(ItemType::Board), {}, 0, 1);
    Run(0.7f);
    EXPECT_EQ(load->GetItemsCount(), 2);
    // Asks for the key itself, since a stored zero would already be a save. Both ways in are
    // covered: one board was placed by Fill, the other landed.
    EXPECT_FALSE(store().HasKey("0SaveResourcesAI0Board"));
}

TEST_F(ContainerTest, DrawingFiveFromThreeMovesThreeAndEndsAfterEighteenHundredths) {
    test_support::Subscriptions held;
    Container* from = Pile(ContainerType::Production_Saw, 5);
    Container* to = Pile(ContainerType::Player, 5);
    Fill(from, ItemType::Board, 3);
    int removed = 0, empty = 0;
    held += from->OnRemoveItem.Add([&] { ++removed; });
    held += from->OnEmpty.Add([&](Container*) { ++empty; });
    // Five are asked for and three are held. The first departs inside this call, which is why 2
    // are left before any time has passed.
    from->DrawFromTo(5, to);
    EXPECT_TRUE(from->IsDrawing());
    EXPECT_EQ(from->GetItemsCount(), 2);  // uncounted when it departs
    // The checks at 0.17 s and 0.19 s bracket the end of the draw at 0.18 s. The last item is gone
    // before that, so an empty source can still be drawing.
    Run(0.17f);
    EXPECT_TRUE(from->IsDrawing());
    EXPECT_EQ(from->GetItemsCount(), 0);
    Run(0.02f);
    EXPECT_FALSE(from->IsDrawing());
    // Raised once for the whole draw, not once per item.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(empty, 1);
    Run(0.7f);
    EXPECT_EQ(to->GetItemsCount(), 3);
}

TEST_F(ContainerTest, DrawsTakeTheNewestItem) {
    Container* from = Pile(ContainerType::Production_Saw, 5);
    Container* to = Pile(ContainerType::Player, 5);
    Fill(from, ItemType::Board, 3);
    CollectableItem* newest = from->GetItems()->back();
    from->DrawFromTo(1, to);
    // The item's point changes as it departs, so no time needs to run before this check.
    EXPECT_EQ(newest->CurrentPoint(), to->containerPoints[0]);
    EXPECT_EQ(from->GetItems()->size(), 2u);
}

TEST_F(ContainerTest, ASecondPlainDrawIsIgnoredButDrawsWithCallbacksRunAlongside) {
    Container* from = Pile(ContainerType::Production_Saw, 10);
    Container* to = Pile(ContainerType::Player, 10);
    Fill(from, ItemType::Board, 6);
    from->DrawFromTo(2, to);
    from->DrawFromTo(2, to);  // ignored
    // Six less the one that departed at once. Had the second call started a draw, another would
    // have left and this would be 4.
    EXPECT_EQ(from->GetItemsCount(), 5);
    int each = 0;
    bool all = false;
    // Starts while the plain draw is still running and sends its own first item at once: 5 becomes
    // 4 and the per-item callback has run once. Each draw then sends one more, leaving 2.
    from->DrawFromToWithCallback(
        2, to, [&] { ++each; }, [&] { all = true; });
    EXPECT_EQ(from->GetItemsCount(), 4);
    EXPECT_EQ(each, 1);
    Run(0.2f);
    EXPECT_EQ(from->GetItemsCount(), 2);
    EXPECT_EQ(each, 2);
    // The final callback follows the last departure, not the last landing: at 0.2 s no hop of 0.66
    // s can be over.
    EXPECT_TRUE(all);
}

TEST_F(ContainerTest, TheThirdOfThreeIntoTwoFreePlacesRaisesOnFullAndVanishes) {
    test_support::Subscriptions held;
    Container* from = Pile(ContainerType::Production_Saw, 5);
    Container* to = Pile(ContainerType::Player, 2);
    Fill(from, ItemType::Board, 3);
    int full = 0;
    held += to->OnFull.Add([&] { ++full; });
    // Read after Fill, so the three boards are already out of the pool and only the one that finds
    // no place can raise the number.
    const std::size_t idleBefore = itemsPool->listOfItems.size();
    from->DrawFromTo(3, to);
    Run(0.2f);
    EXPECT_EQ(from->GetItemsCount(), 0);  // the source is 3 lower
    // Nothing has landed by 0.2 s, so this event comes from the third item finding both places
    // claimed, not from the target's count.
    EXPECT_GE(full, 1);
    const int fullBeforeLanding = full;
    Run(0.8f);
    EXPECT_EQ(to->GetItemsCount(), 2);
    EXPECT_EQ(itemsPool->listOfItems.size(), idleBefore + 1);  // the third went back to the pool
    EXPECT_GT(full, fullBeforeLanding);                        // and the second landing filled the target
}

TEST_F(ContainerTest, AnItemLandingAboveAFreedPlaceMovesDown) {
    Container* stack = Pile(ContainerType::Production_Saw, 6);
    Fill(stack, ItemType::Board, 4);  // places 0..3
    CollectableItem* flying = itemsPool->GetItem(ItemType::Board);
    stack->TryMoveToContainer(flying, {}, 0, 1);
    EXPECT_EQ(flying->CurrentPoint(), stack->containerPoints[4]);
    // While it flies, the item on place 2 leaves.
    auto* leaving = static_cast<CollectableItem*>(stack->containerPoints[2]->Item());
    ASSERT_NE(leaving, nullptr);
    Container* elsewhere = Pile(ContainerType::Player, 2);
    // Claiming a place elsewhere frees place 2, which opens a gap below the item still in the air.
    elsewhere->TryMoveToContainer(leaving, {}, 0, 1);
    EXPECT_TRUE(stack->containerPoints[2]->IsFree());
    // The item flies to place 4 as planned and looks for a lower free place only on landing. The
    // move down is a second hop, hence the second wait before its parent and position are checked.
    Run(0.7f);
    EXPECT_EQ(flying->CurrentPoint(), stack->containerPoints[2]);
    EXPECT_TRUE(stack->containerPoints[4]->IsFree());
    Run(0.7f);
    EXPECT_EQ(flying->gameObject().Parent(), &stack->containerPoints[2]->gameObject());
    EXPECT_LT(flying->transform().LocalPosition().Length(), 1e-3f);
}

TEST_F(ContainerTest, InstantArrivalIntoAFullContainerLeavesTheItemAlone) {
    test_support::Subscriptions held;
    Container* c = Pile(ContainerType::Production_Saw, 1);
    Fill(c, ItemType::Board, 1);
    int full = 0;
    held += c->OnFull.Add([&] { ++full; });
    CollectableItem* extra = itemsPool->GetItem(ItemType::Board);
    // An unchanged parent shows that the refused item was not moved at all; the container raises
    // OnFull and leaves it to the caller.
    eng::GameObject* home = extra->gameObject().Parent();
    c->ForceMoveToContainer(extra);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(extra->gameObject().Parent(), home);
    EXPECT_EQ(c->GetItemsCount(), 1);
}

TEST_F(ContainerTest, DrawToPointConsumesTheNewestItemThere) {
    test_support::Subscriptions held;
    Container* c = Pile(ContainerType::Draw_Saw, 3);
    Fill(c, ItemType::Log, 2);
    auto* saw = scene->CreateObject("Saw")->AddComponent<PointView>();
    int emptyTutorial = 0, empty = 0;
    held += c->OnTutorialEmptyAction.Add([&](Container*) { ++emptyTutorial; });
    held += c->OnEmpty.Add([&](Container*) { ++empty; });
    bool done = false;
    CollectableItem* newest = c->GetItems()->back();
    c->DrawToPoint(ItemType::Log, saw, [&] { done = true; });
    // Already raised when the call returns, with two logs still counted, so it does not mean the
    // container is empty. OnEmpty does, and stays silent below because one log remains.
    EXPECT_EQ(emptyTutorial, 1);
    EXPECT_EQ(c->GetItemsCount(), 2);  // uncounted on arrival here
    Run(0.7f);
    EXPECT_TRUE(done);
    EXPECT_EQ(c->GetItemsCount(), 1);
    EXPECT_EQ(empty, 0);
    // The point only consumes: after arrival the item goes back to the pool instead of staying on
    // the saw.
    EXPECT_EQ(newest->gameObject().Parent(), &itemsPool->gameObject());
}

TEST_F(ContainerTest, DrawsToAPointOneAfterTheOtherEachEndWithTheirOwnCallback) {
    test_support::Subscriptions held;
    Container* c = Pile(ContainerType::Draw_Saw, 3);
    Fill(c, ItemType::Log, 3);
    auto* saw = scene->CreateObject("Saw")->AddComponent<PointView>();
    int empty = 0;
    held += c->OnEmpty.Add([&](Container*) { ++empty; });
    // One counter per draw, so a callback left over from an earlier draw would show up as a 2.
    int done[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        c->DrawToPoint(ItemType::Log, saw, [&done, i] { ++done[i]; });
        // Each log arrives before the next draw starts, since it is uncounted only then: 2, 1 and
        // 0 remain, and OnEmpty comes with the last.
        Run(0.7f);
        EXPECT_EQ(c->GetItemsCount(), 2 - i);
    }
    EXPECT_EQ(done[0], 1);
    EXPECT_EQ(done[1], 1);
    EXPECT_EQ(done[2], 1);
    EXPECT_EQ(empty, 1);
}

TEST_F(ContainerTest, ClearingAndRestacking) {
    Container* c = Pile(ContainerType::AI, 6);
    Fill(c, ItemType::Board, 3);
    const std::size_t idle = itemsPool->listOfItems.size();
    c->DeSpawnAllItems();
    EXPECT_TRUE(c->IsEmpty());
    EXPECT_EQ(itemsPool->listOfItems.size(), idle + 3);
    for (PointView* p : c->containerPoints) EXPECT_TRUE(p->IsFree());

    Fill(c, ItemType::Board, 3);
    // The oldest leaves by hand, as a pile that gives its oldest item does: a hole at the bottom.
    std::vector<CollectableItem*>& boards = *c->GetItems(ItemType::Board);
    // Taking an item out by hand means four updates that must agree: the pool, the list, the count
    // and the place. The item is returned before the erase, while front() is still the oldest.
    itemsPool->DeSpawn(boards.front());
    boards.erase(boards.begin());
    --c->Record(ItemType::Board)->Count;
    c->containerPoints[0]->FreePoint();
    CollectableItem* second = boards[0];
    CollectableItem* third = boards[1];
    c->Reshuffle();
    // Reshuffle assigns the new places at once; only the hops take time.
    EXPECT_EQ(second->CurrentPoint(), c->containerPoints[0]);
    EXPECT_EQ(third->CurrentPoint(), c->containerPoints[1]);
    EXPECT_TRUE(c->containerPoints[2]->IsFree());
    // The later hop ends at 0.02 + 0.66 = 0.68 s.
    Run(0.75f);  // the second starts 0.02 s after the first
    EXPECT_LT(third->transform().LocalPosition().Length(), 1e-3f);
    EXPECT_EQ(third->gameObject().Parent(), &c->containerPoints[1]->gameObject());
}

TEST_F(ContainerTest, CapacitySignShowsWhenFullExceptOnDropZones) {
    eng::GameObject* sign = scene->CreateObject("Sign");
    sign->AddComponent<CapacityVisualizer>();
    sign->SetActive(false);
    // Added before the piles, which have their signs as soon as Pile returns.
    AddPool<CapacityVisualizerPool>("Signs", sign, 4);
    Container* pile = Pile(ContainerType::Production_Saw, 1);
    Container* zone = Pile(ContainerType::Draw_Saw, 1);
    Container* load = Pile(ContainerType::AI, 1);
    // Finds a container's sign by its target among the grandchildren of the pools' root, and gives
    // null if there is none.
    auto signOf = [&](Container* c) {
        CapacityVisualizer* found = nullptr;
        for (auto& child : pools->Children())
            for (auto& grand : child->Children())
                if (auto* v = grand->GetComponent<CapacityVisualizer>(); v && v->Target() == &c->gameObject())
                    found = v;
        return found;
    };
    ASSERT_NE(signOf(pile), nullptr);
    ASSERT_NE(signOf(zone), nullptr);
    EXPECT_EQ(signOf(load), nullptr);  // loads of characters get no sign
    Fill(pile, ItemType::Board, 1);
    Fill(zone, ItemType::Log, 1);
    EXPECT_TRUE(signOf(pile)->IsOpened());
    EXPECT_FALSE(signOf(zone)->IsOpened());
    pile->DrawFromTo(1, zone);
    // Far shorter than a hop: the sign closes when the item departs.
    Run(0.1f);
    EXPECT_FALSE(signOf(pile)->IsOpened());
}

TEST_F(ContainerTest, ItemsArrivingAtTheCurrentTutorialStackAreHighlighted) {
    Container* c = MakeContainer<Container>("Shelf", ContainerType::Draw_Logs, 4);
    // The target has to be on the object before Init, so this test does without Pile.
    c->gameObject().AddComponent<TutorialTarget>()->ID = 4;
    c->Init();
    GameSession::Of(engine).tutorialStep = 3;
    CollectableItem* early = itemsPool->GetItem(ItemType::Log);
    c->TryMoveToContainer(early, {}, 0, 1);
    EXPECT_FALSE(early->ItemConfig().Effect->highlight);
    GameSession::Of(engine).tutorialStep = 4;
    CollectableItem* now = itemsPool->GetItem(ItemType::Log);
    c->TryMoveToContainer(now, {}, 0, 1);
    // Highlighted at departure, when the step equals the target's ID; the first log left at step 3
    // against ID 4 and stayed plain.
    EXPECT_TRUE(now->ItemConfig().Effect->highlight);
    GameSession::Of(engine).tutorialStep = 0;
}

TEST_F(ContainerTest, AnOrderDrawServesTheFirstWantedKindHeld) {
    test_support::Subscriptions held;
    Container* shelf = Pile(ContainerType::Draw_Boards, 10);
    Container* load = Pile(ContainerType::AI, 10);
    Fill(shelf, ItemType::Board, 3);
    // The entries are tried in order. The logs are passed over because the shelf has none, and the
    // 5 boards wanted are cut to the 3 held, which is the count the callback reports.
    std::vector<NeedItems> order(2);
    order[0].ItemType = ItemType::Log;  // wanted but not held
    order[0].Count = 2;
    order[1].ItemType = ItemType::Board;
    order[1].Count = 5;
    NeedItems served;
    bool called = false;
    int removed = 0;
    held += shelf->OnRemoveItem.Add([&] { ++removed; });
    shelf->DrawFromContainer(order, load, [&](NeedItems r) {
        served = r;
        called = true;
    });
    // The callback is due at 3 x 0.1 + 0.3 = 0.6 s, between the checks at 0.58 s and 0.61 s.
    Run(0.58f);  // three items 0.1 s apart, then 0.3 s before the callback
    EXPECT_FALSE(called);
    Run(0.03f);
    ASSERT_TRUE(called);
    EXPECT_EQ(served.ItemType, ItemType::Board);
    EXPECT_EQ(served.Count, 3);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(shelf->IsEmpty());
}

TEST_F(ContainerTest, ADrawWithoutATargetStopsWithAnArgumentError) {
    Container* from = Pile(ContainerType::Production_Saw, 2);
    Fill(from, ItemType::Board, 1);
    eng::LogCapture log;
    from->DrawFromTo(1, nullptr);
    EXPECT_TRUE(log.Contains("container"));
    // The missing target is noticed before any item leaves, so the board is still counted.
    EXPECT_EQ(from->GetItemsCount(), 1);
}

TEST_F(ContainerTest, ACopyOfAContainerInUseTakesOnlyTheDesignersValues) {
    Container* pile = Pile(ContainerType::Production_Saw, 3, 4);
    pile->itemsCheck = false;
    Fill(pile, ItemType::Board, 2);
    // Copied while it holds boards, so that records, key or pool carried over from the running
    // container would be seen.
    eng::GameObject* copyObject = scene->Instantiate(pile->gameObject());
    auto* copy = copyObject->GetComponent<Container>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->containerType, ContainerType::Production_Saw);
    EXPECT_EQ(copy->num, 4);
    EXPECT_FALSE(copy->itemsCheck);
    EXPECT_TRUE(copy->Items.empty());
    EXPECT_TRUE(copy->Key.empty());
    EXPECT_EQ(copy->ItemsPool(), nullptr);
    ASSERT_EQ(copy->containerPoints.size(), 3u);
    // If the copy still pointed at the source's places, filling one would occupy the other.
    EXPECT_EQ(copy->containerPoints[0]->gameObject().Parent(), copyObject);  // its own points
}
