// Queue blocks and the room queue system: choosing a block, entering lines, the wait list, the forward shift
// when the head is freed, and the order of the calls the characters receive.
#include <gtest/gtest.h>

#include "AiFixture.h"
#include "Subscriptions.h"
#include "ai/AiTypes.h"
#include "platform/core/Log.h"

namespace {

class QueueTest : public AiFixture {
  protected:
    // Characters asking for room `room` in turn, then standing on the places they were sent to.
    std::vector<TestCharacter*> FillAndArrive(std::vector<std::string> names, int room = 1) {
        std::vector<TestCharacter*> out;
        for (auto& n : names) {
            out.push_back(Character(n));
            Ask(room, out.back());
        }
        for (auto* c : out) c->Arrive();
        log.clear();
        return out;
    }
};

TEST_F(QueueTest, RequestGoesToTheBlockWithMostFreePointsTiesAndFullRoomsToTheEarliest) {
    struct Case {
        int freeA, freeB;
        bool expectB;
    };
    for (const Case& c : {Case{2, 3, true}, Case{2, 2, false}, Case{3, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.freeA << " and " << c.freeB << " free");
        QueueBlock* a = Block("A" + std::to_string(c.freeA) + std::to_string(c.freeB), 1, 3);
        QueueBlock* b = Block("B" + std::to_string(c.freeA) + std::to_string(c.freeB), 1, 3);
        system->Initialize();
        // Fill from the back, so the heads stay free where a count allows it.
        for (int i = 2; i >= c.freeA; --i) Place(a, i)->SetItem(occupant);
        for (int i = 2; i >= c.freeB; --i) Place(b, i)->SetItem(occupant);
        EXPECT_EQ(system->GetQueueBlock(1, 1), c.expectB ? b : a);
        TestCharacter* x = Character("x");
        Ask(1, x);
        QueueBlock* chosen = c.expectB ? b : a;
        if (c.freeA + c.freeB == 0) {
            EXPECT_EQ(Waiting(), (Calls{"x"}));
            ASSERT_EQ(system->WaitList().size(), 1u);
            EXPECT_EQ(system->WaitList()[0].Block, a);
        } else {
            EXPECT_EQ(Line(chosen), (Calls{"x"}));
            EXPECT_TRUE(Waiting().empty());
        }
        // The blocks of this case leave the room before the next one.
        a->gameObject().SetParent(nullptr);
        b->gameObject().SetParent(nullptr);
        a->SetRoom(99, 1);
        b->SetRoom(99, 1);
    }
}

TEST_F(QueueTest, FullRoomWaiterStaysBoundToItsBlockWhenAnotherFreesFirst) {
    QueueBlock* a = Block("A", 1, 1);
    QueueBlock* b = Block("B", 1, 1);
    system->Initialize();
    auto* p = Character("p");
    auto* q = Character("q");
    Ask(1, p);  // into A (tie goes to the earlier)
    Ask(1, q);  // into B
    p->Arrive();
    q->Arrive();
    auto* x = Character("x");
    Ask(1, x);
    ASSERT_EQ(Waiting(), (Calls{"x"}));
    log.clear();
    q->FreeLastPoint();  // B's head frees first
    EXPECT_EQ(Waiting(), (Calls{"x"}));
    EXPECT_TRUE(Line(b).empty());
    EXPECT_TRUE(log.empty());
    p->FreeLastPoint();
    EXPECT_EQ(log, (Calls{"x>A0"}));
    EXPECT_EQ(Line(a), (Calls{"x"}));
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(QueueTest, CharactersTakeTheFirstFreePlacesThenWaitOnceEach) {
    QueueBlock* block = Block("Q", 1, 3);
    system->Initialize();
    auto* a = Character("a");
    auto* b = Character("b");
    auto* c = Character("c");
    auto* d = Character("d");
    auto* e = Character("e");
    for (auto* x : {a, b, c}) Ask(1, x);
    EXPECT_EQ(log, (Calls{"a>Q0", "b>Q1", "c>Q2"}));
    EXPECT_TRUE(Place(block, 1)->IsReserved());
    EXPECT_EQ(b->GetTargetPoint(), Place(block, 1));
    EXPECT_TRUE(block->IsQueueFull());
    EXPECT_EQ(system->GetFreePoints(1), 0);
    log.clear();
    Ask(1, d);
    Ask(1, d);  // already waiting: not again
    Ask(1, e);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Waiting(), (Calls{"d", "e"}));
    EXPECT_EQ(Line(block), (Calls{"a", "b", "c"}));
    EXPECT_EQ(system->GetBlock(c), block);
    EXPECT_EQ(system->GetBlock(d), nullptr);
}

TEST_F(QueueTest, FreeingTheHeadMovesTheLineUpAndLetsTheOldestWaiterIntoTheLastPlace) {
    test_support::Subscriptions held;
    QueueBlock* block = Block("Q", 1, 3);
    Block("Other", 2, 1);
    system->Initialize();
    held += block->OnPointFree.Add([this](QueueBlock*) { log.push_back("OnPointFree"); });
    auto people = FillAndArrive({"a", "b", "c"});
    auto* d = Character("d");
    auto* other = Character("o");
    auto* e = Character("e");
    Ask(1, d);
    system->SetResourceInWaitQueue(2, other, other, 1);
    Ask(1, e);
    log.clear();

    people[0]->FreeLastPoint();  // served at the till, leaves the head
    EXPECT_EQ(log, (Calls{"OnPointFree", "b.free", "b>Q0", "c.free", "c>Q1", "d>Q2"}));
    EXPECT_EQ(Line(block), (Calls{"b", "c", "d"}));
    EXPECT_EQ(Waiting(), (Calls{"o", "e"}));
    EXPECT_TRUE(Place(block, 0)->IsReserved());
    EXPECT_EQ(Place(block, 1)->Item(), nullptr) << "b let go of its place";

    // b reaches the head and is served in turn: e moves in behind d.
    people[1]->Arrive();
    people[2]->Arrive();
    d->Arrive();
    log.clear();
    people[1]->FreeLastPoint();
    EXPECT_EQ(log, (Calls{"OnPointFree", "c.free", "c>Q0", "d.free", "d>Q1", "e>Q2"}));
    EXPECT_EQ(Waiting(), (Calls{"o"}));
}

TEST_F(QueueTest, FreedHeadWithoutMovingOrWithAnEmptyLineOnlyTellsItsListeners) {
    test_support::Subscriptions held;
    for (bool emptyLine : {false, true}) {
        SCOPED_TRACE(emptyLine ? "empty line" : "line that must not move");
        QueueBlock* block = Block(emptyLine ? "E" : "N", emptyLine ? 1 : 4, 3);
        system->Initialize();
        int pointFree = 0, callResource = 0;
        held += block->OnPointFree.Add([&](QueueBlock*) { ++pointFree; });
        held += block->CallResource.Add([&](QueueBlock*) { ++callResource; });
        std::vector<TestCharacter*> people;
        if (!emptyLine) {
            block->needMoveOnQueue = false;
            people = FillAndArrive({"a", "b"}, 4);
            people[0]->FreeLastPoint();
            EXPECT_EQ(Line(block), (Calls{"a", "b"}));
        } else {
            Place(block, 0)->FreePoint();
            EXPECT_TRUE(Line(block).empty());
        }
        EXPECT_EQ(pointFree, 1);
        EXPECT_EQ(callResource, 0);
        EXPECT_TRUE(log.empty());
        block->SetRoom(99, 1);
    }
}

TEST_F(QueueTest, NewcomerSentToTheFreedHeadEndsInTheLastPlaceAndTheHeadStaysTaken) {
    QueueBlock* block = Block("Q", 1, 3);
    system->Initialize();
    auto people = FillAndArrive({"a", "b", "c"});
    auto* n = Character("n");
    auto* w = Character("w");
    system->SetResourceInWaitQueue(1, w, w, 1);
    // The spawner waits on a full entrance for its head to be freed, then sends a new customer in.
    eng::Connection once;
    once = block->OnPointFree.Add([&](QueueBlock*) {
        once.Disconnect();
        Ask(1, n);
    });
    people[0]->FreeLastPoint();
    EXPECT_EQ(log, (Calls{"n>Q0", "b.free", "b>Q0", "c.free", "c>Q1", "n.free", "n>Q2"}));
    EXPECT_EQ(Line(block), (Calls{"b", "c", "n"}));
    // b walks to the head although n let go of it: the head must not look free to the wait list.
    EXPECT_TRUE(Place(block, 0)->IsReserved());
    EXPECT_TRUE(block->IsQueueFull());
    EXPECT_EQ(Waiting(), (Calls{"w"}));
}

TEST_F(QueueTest, UnlockingLetsInUpToThePointCountOfItsOwnWaitersInOrder) {
    QueueBlock* x = Block("X", 1, 4);
    x->gameObject().SetActive(false);  // its zone is still locked
    Block("Y", 3, 2);
    system->Initialize();
    std::vector<TestCharacter*> xs, ys;
    for (std::string n : {"x1", "y1", "x2", "x3", "y2", "x4", "x5", "x6"}) {
        auto* c = Character(n);
        system->SetResourceInWaitQueue(n[0] == 'x' ? 1 : 3, c, c, 1);
        (n[0] == 'x' ? xs : ys).push_back(c);
    }
    x->gameObject().SetActive(true);
    x->FirstUnlock();
    EXPECT_EQ(log, (Calls{"x1>X0", "x2>X1", "x3>X2", "x4>X3"}));
    EXPECT_EQ(Waiting(), (Calls{"y1", "y2", "x5", "x6"}));

    // Unlocked a second time (the production under the zone, then the zone opener): the rest of its waiters
    // join the line without a place.
    log.clear();
    x->FirstUnlock();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Line(x), (Calls{"x1", "x2", "x3", "x4", "x5", "x6"}));
    EXPECT_EQ(Waiting(), (Calls{"y1", "y2"}));

    // The next shift gives x5 the last place; x6 stays in the line with none.
    for (int i = 0; i < 4; ++i) xs[static_cast<size_t>(i)]->Arrive();
    log.clear();
    xs[0]->FreeLastPoint();
    EXPECT_EQ(log, (Calls{"x2.free", "x2>X0", "x3.free", "x3>X1", "x4.free", "x4>X2", "x5.free", "x5>X3",
                          "x6.free"}));
    EXPECT_EQ(Line(x), (Calls{"x2", "x3", "x4", "x5", "x6"}));
}

TEST_F(QueueTest, ServingStopsWhenNoWaiterIsBoundToTheBlock) {
    QueueBlock* a = Block("A", 1, 3);
    Block("B", 3, 1);
    system->Initialize();
    for (std::string n : {"b1", "a1", "b2", "a2", "b3"}) {
        auto* c = Character(n);
        system->SetResourceInWaitQueue(n[0] == 'a' ? 1 : 3, c, c, 1);
    }
    // Three free points, five waiters of which two are for this block.
    a->ClaimResource(0);  // claims nobody: the block only calls for characters
    EXPECT_EQ(log, (Calls{"a1>A0", "a2>A1"}));
    EXPECT_EQ(Waiting(), (Calls{"b1", "b2", "b3"}));
}

TEST_F(QueueTest, LeavingTheHeadWithBothPointsFreedShiftsTheLineOnce) {
    test_support::Subscriptions held;
    QueueBlock* block = Block("Exit", 3, 3, PointType::ExitPoint, {}, PointType::ExitPoint);
    system->Initialize();
    int shifts = 0;
    held += block->OnPointFree.Add([&](QueueBlock*) { ++shifts; });
    auto people = FillAndArrive({"a", "b", "c"}, 3);
    // At the exit point the character frees its points: the one it stands on is also its target.
    people[0]->FreePoints();
    EXPECT_EQ(shifts, 1);
    EXPECT_EQ(Line(block), (Calls{"b", "c"}));
    EXPECT_EQ(people[1]->GetTargetPoint(), Place(block, 0));
}

TEST_F(QueueTest, CarLeavingForAFullExitKeepsTheServiceSpotUntilTheExitFrees) {
    QueueBlock* line = Block("Car", 4, 3, PointType::CarActionPoint, {}, PointType::CarQueue);
    QueueBlock* exit = Block("Out", 5, 1, PointType::CarExitPoint);
    system->Initialize();
    auto* k0 = Character("k0");
    system->SetResourceInQueue(5, k0, k0, 1);
    k0->Arrive();
    auto cars = FillAndArrive({"k1", "k2"}, 4);
    // k1's order is done: it asks for the exit while it is still the head of the car line.
    system->SetResourceInQueue(5, cars[0], cars[0], 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Waiting(), (Calls{"k1"}));
    EXPECT_EQ(Line(line), (Calls{"k1", "k2"}));
    EXPECT_EQ(Place(line, 0)->Item(), cars[0]);

    k0->FreePoints();  // the car before it drives off
    EXPECT_EQ(log, (Calls{"k1>Out0", "k2.free", "k2>Car0"}));
    EXPECT_EQ(Line(exit), (Calls{"k1"}));
    EXPECT_EQ(Line(line), (Calls{"k2"}));
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(QueueTest, RemoveFromAllQueueTouchesOnlyTheWaitList) {
    QueueBlock* block = Block("Q", 1, 1);
    system->Initialize();
    auto* a = Character("a");
    auto* d = Character("d");
    auto* stranger = Character("s");
    Ask(1, a);
    Ask(1, d);
    system->RemoveFromAllQueue(stranger);
    system->RemoveFromAllQueue(a);
    EXPECT_EQ(Line(block), (Calls{"a"}));
    EXPECT_EQ(Waiting(), (Calls{"d"}));
    system->RemoveFromAllQueue(d);
    EXPECT_TRUE(Waiting().empty());
    // Gone from the wait list: it is not let in when the head frees.
    a->Arrive();
    log.clear();
    a->FreeLastPoint();
    EXPECT_TRUE(log.empty());
}

TEST_F(QueueTest, BlockFindsItsHeadAndPointsAndResetUnhooksIt) {
    test_support::Subscriptions held;
    // A queue point listed before the service point: the head is the first point of a service kind.
    eng::GameObject* o = scene().CreateObject("Prod", root);
    auto* block = o->AddComponent<QueueBlock>();
    block->SetRoom(6, 1);
    auto* queue = scene().CreateObject("q", o)->AddComponent<PointView>();
    queue->SetType(PointType::ProductionQueue);
    eng::GameObject* hidden = scene().CreateObject("hidden", o);
    auto* work = scene().CreateObject("work", hidden)->AddComponent<PointView>();
    work->SetType(PointType::ProductionPoint);
    hidden->SetActive(false);
    system->Initialize();
    EXPECT_EQ(block->BlockPoints(), (std::vector<PointView*>{queue, work}));
    EXPECT_EQ(block->FirstPoint(), work);

    int pointFree = 0, busy = 0, call = 0;
    held += block->OnPointFree.Add([&](QueueBlock*) { ++pointFree; });
    held += block->OnPointBusy.Add([&](QueueBlock*) { ++busy; });
    held += block->CallResource.Add([&](QueueBlock*) { ++call; });
    work->SetItem(occupant);
    queue->FreePoint();
    work->FreePoint();
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(pointFree, 1);
    EXPECT_EQ(call, 0) << "empty line: no shift";

    block->Reset();
    work->SetItem(occupant);
    work->FreePoint();
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(pointFree, 1);
    EXPECT_EQ(block->OnPointFree.Count(), 1) << "OnPointFree listeners stay";
    EXPECT_EQ(block->CallResource.Count(), 0);
    EXPECT_EQ(block->OnFirstUnlock.Count(), 0);
}

TEST_F(QueueTest, OtherLineDisciplinesClaimAndMoveByHand) {
    test_support::Subscriptions held;
    QueueBlock* block = Block("Q", 1, 3);
    system->Initialize();
    block->needMoveOnQueue = false;
    auto people = FillAndArrive({"a", "b", "c"});
    int calls = 0;
    held += block->CallResource.Add([&](QueueBlock*) { ++calls; });

    block->ClaimNeedResource(people[1]);
    EXPECT_EQ(log, (Calls{"b.free"}));
    EXPECT_EQ(Line(block), (Calls{"a", "c"}));
    block->ClaimNeedResource(people[1]);  // no longer in the line
    EXPECT_EQ(calls, 1);

    log.clear();
    block->ManualMoveInQueue();
    EXPECT_EQ(log, (Calls{"a>Q0", "c>Q1"}));

    log.clear();
    block->ClaimResource(5);
    EXPECT_EQ(log, (Calls{"a.free", "c.free"}));
    EXPECT_TRUE(block->IsQueueEmpty());
    EXPECT_EQ(calls, 2);
}

TEST_F(QueueTest, RequestForARoomWithoutBlocksIsReported) {
    Block("Q", 1, 1);
    system->Initialize();
    eng::LogCapture capture;
    auto* a = Character("a");
    Ask(7, a);
    EXPECT_TRUE(capture.Contains("No queue block for room 7"));
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(system->GetQueueBlock(7, 1), nullptr);
}

}  // namespace

namespace {

TEST(AiTypes, DesignerFieldsAreKnownByTheirContentNames) {
    RegisterAiTypes();
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    for (const Case& c :
         {Case{"QueueBlock", {"_roomID", "_blockID", "needMoveOnQueue"}},
          Case{"RoomQueueSystem", {"sceneRoot"}}, Case{"VisualAIConfig", {"CharacterType", "ModelObject"}}}) {
        const eng::TypeInfo* info = eng::TypeRegistry::Instance().FindByName(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << c.type << "." << f;
    }
    // Character templates describe their base's fields through it.
    eng::TypeInfo base;
    eng::TypeBuilder<BaseAI> b(base);
    BaseAI::Describe(b);
    for (const char* f : {"ViewConfigs", "characterType", "vip"}) EXPECT_NE(base.FindField(f), nullptr) << f;
}

}  // namespace
