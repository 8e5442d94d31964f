// Orders made from the stock of the mill and the player's level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "AllocationCounter.h"
#include "CrowdFixture.h"
#include "economy/GameSave.h"
#include "production/BaseProduction.h"

namespace {

class TasksTest : public CrowdFixture {
  protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        shelves = scene->CreateObject("Shelves", root)->AddComponent<UniversalDrawContainer>();
        system = scene->CreateObject("Tasks")->AddComponent<TaskControllerSystem>();
        system->root = root;
        handler->Initialize();
    }

    DrawContainer* Shelf(ItemType kind, int items, bool opened = true) {
        auto* shelf = Stack<DrawContainer>(std::string("Shelf") + ToString(kind), ContainerType::Draw_Boards,
                                           40, {}, &shelves->gameObject());
        shelf->itemsType = kind;
        shelf->num = static_cast<int>(kind);
        shelf->GetPool(handler);
        shelf->Init();
        shelf->IsOpened = opened;
        Fill(shelf, kind, items);
        return shelf;
    }
    // A production with its output stack below it, making `kind` of `input` (nothing: it needs no input).
    ProductionContainer* Pile(ItemType kind, int items, bool opened = true, ItemType input = ItemType::None) {
        eng::GameObject* machine = scene->CreateObject(std::string("Machine") + ToString(kind), root);
        machine->AddComponent<BaseProduction>()->productionSystem.itemTo.ItemType = input;
        auto* pile = Stack<ProductionContainer>("Pile", ContainerType::Production_Saw, 40, {}, machine);
        pile->itemsType = kind;
        pile->num = 100 + static_cast<int>(kind);
        pile->GetPool(handler);
        pile->Init();
        pile->IsOpened = opened;
        Fill(pile, kind, items);
        return pile;
    }
    void Start() {
        shelves->Initialize();
        system->Initialize();
    }
    // Every count that `draws` orders of one kind of customer ask for, and the kinds they ask for.
    struct Draws {
        std::set<int> counts;
        std::set<ItemType> kinds;
    };
    Draws Order(bool special, int draws = 300) {
        Draws d;
        for (int i = 0; i < draws; ++i) {
            auto order = system->GenerateTask(special);
            EXPECT_EQ(order->Tasks.size(), 1u);
            EXPECT_EQ(order->TaskID, 0);
            d.counts.insert(order->Tasks.front()->ItemsCount);
            d.kinds.insert(order->Tasks.front()->ItemType);
        }
        return d;
    }

    UniversalDrawContainer* shelves = nullptr;
    TaskControllerSystem* system = nullptr;
};

TEST_F(TasksTest, ACustomerAsksForWhatIsMostPlentifulOnTheShelvesOrInTheUsableOutputStacks) {
    struct Case {
        const char* name;
        std::vector<std::pair<ItemType, int>> shelves;  // a negative count: the shelf is closed
        std::vector<std::pair<ItemType, int>> piles;
        ItemType expected;
    };
    const Case cases[] = {
        {"the fullest shelf",
         {{ItemType::Log, 4}, {ItemType::Board, 7}, {ItemType::Paper, 2}},
         {},
         ItemType::Board},
        {"closed and empty shelves do not count",
         {{ItemType::Board, 3}, {ItemType::Paper, -9}},
         {},
         ItemType::Board},
        {"shelf stock beats larger output stacks",
         {{ItemType::Paper, 1}},
         {{ItemType::Log, 30}},
         ItemType::Paper},
        {"bare shelves: output stacks, never waste",
         {{ItemType::Board, 0}},
         {{ItemType::Board, 5}, {ItemType::Trash, 9}},
         ItemType::Board},
        {"bare shelves: never paper from a stack",
         {},
         {{ItemType::Paper, 9}, {ItemType::Log, 2}},
         ItemType::Log},
        {"nothing usable anywhere: logs", {{ItemType::Board, 0}}, {{ItemType::Trash, 9}}, ItemType::Log},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (auto [kind, n] : c.shelves) Shelf(kind, std::max(n, 0), n >= 0);
        for (auto [kind, n] : c.piles) Pile(kind, n);
        Start();
        EXPECT_EQ(Order(false, 20).kinds, std::set<ItemType>{c.expected});
        EXPECT_EQ(Order(true, 20).kinds, std::set<ItemType>{c.expected});
    }
}

TEST_F(TasksTest, OrderSizesFollowTheLevelAndTheStock) {
    struct Case {
        const char* name;
        int level;
        bool special;
        ItemType kind;
        int stock;  // 0: nothing stocked, logs are ordered
        int lowest, highest;
    };
    const Case cases[] = {
        // Level 1 and nothing stocked: R(1, 2) = 1.
        {"level 1, nothing stocked", 1, false, ItemType::Log, 0, 1, 1},
        // Level 1 with 12 boards: R(clamp(12, 1, 2), 1) = R(2, 1); a reversed range draws above its upper
        // bound up to its lower one, so 2.
        {"level 1, plenty of boards", 1, false, ItemType::Board, 12, 2, 2},
        // The base count never passes 6, whatever the level.
        {"level 20, nothing stocked", 20, false, ItemType::Log, 0, 1, 6},
        // Little stock: base 1..3, then R(clamp(2, 1, 4), base) = R(2, base), which is 2 for every base.
        {"level 3, two boards", 3, false, ItemType::Board, 2, 2, 2},
        // Special: R(2 (L + 1), 4 (L + 1)) = R(8, 16) at level 3, not limited by a small stock of boards.
        {"special, level 3, five boards", 3, true, ItemType::Board, 5, 8, 15},
        // ... but limited by the stock of waste or paper.
        {"special, level 3, five paper", 3, true, ItemType::Paper, 5, 5, 5},
        // Base 1..6, R(2, base) is 2 or more, and waste is limited to its stock.
        {"ordinary, level 6, two waste", 6, false, ItemType::Trash, 2, 2, 2},
        // Plentiful boards at level 6: R(7, base) with base at most 6 draws above the base, up to 7.
        {"ordinary, level 6, plenty of boards", 6, false, ItemType::Board, 30, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameSave::Of(engine).SaveLevel(c.level);
        if (c.stock > 0) Shelf(c.kind, c.stock);
        Start();
        Draws d = Order(c.special);
        EXPECT_EQ(d.kinds, std::set<ItemType>{c.kind});
        EXPECT_EQ(*d.counts.begin(), c.lowest);
        EXPECT_EQ(*d.counts.rbegin(), c.highest);
    }
}

TEST_F(TasksTest, ACustomerLineIsOpenUntilItsCustomerReportsItComplete) {
    Shelf(ItemType::Board, 3);
    Start();
    auto first = system->GenerateTask(false);
    auto second = system->GenerateTask(true);
    ASSERT_EQ(system->Resources().size(), 2u);

    OneTask* line = first->Tasks.front().get();
    line->Complete();
    ASSERT_EQ(system->Resources().size(), 1u);
    EXPECT_EQ(system->Resources().front(), second->Tasks.front());
    // The listener left with the line: raising again closes nothing else.
    EXPECT_EQ(line->OnOneTaskComplete.Count(), 0);
    line->Complete();
    EXPECT_EQ(system->Resources().size(), 1u);

    // A new scene start forgets lines whose customers never finished.
    system->Initialize();
    EXPECT_TRUE(system->Resources().empty());
}

TEST_F(TasksTest, StartFindsTheFirstOutputStackOfEveryProductionAndTheShelvesInactiveOnesIncluded) {
    ProductionContainer* saw = Pile(ItemType::Board, 0);
    // A second stack under the same machine is not its output.
    Stack<ProductionContainer>("Spare", ContainerType::Production_Trash, 2, {},
                               &saw->gameObject().Parent()[0]);
    ProductionContainer* locked = Pile(ItemType::Paper, 0);
    locked->gameObject().Parent()->SetActive(false);
    scene->CreateObject("Loose", root)->AddComponent<ProductionContainer>();  // no production above it
    shelves->gameObject().SetActive(false);
    Start();
    EXPECT_EQ(system->ProductionContainers(), (std::vector<ProductionContainer*>{saw, locked}));
    EXPECT_EQ(system->Shelves(), shelves);
}

// A car as the order sees it: it is told when a line and when the whole order are complete.
struct CarListener {
    std::vector<OneTask*> lines;
    int done = 0;
    void OneTaskComplete(OneTask* line) { lines.push_back(line); }
    void SetInNextQueue() { ++done; }
};

TEST_F(TasksTest, ACarOrdersOneLineOfEachOfFourKindsInARandomOrder) {
    for (ItemType kind : {ItemType::Log, ItemType::Board, ItemType::Trash, ItemType::Paper}) Pile(kind, 0);
    GameSave::Of(engine).SaveLevel(1);
    Start();
    CarListener car;
    std::set<ItemType> firstKinds;
    std::set<int> counts;
    for (int i = 0; i < 200; ++i) {
        std::vector<eng::Connection> subscriptions;
        auto order = system->GenerateTaskForCar(&car, &CarListener::OneTaskComplete,
                                                &CarListener::SetInNextQueue, subscriptions);
        ASSERT_EQ(order->Tasks.size(), 4u);
        EXPECT_EQ(subscriptions.size(), 5u) << "each line and the order";
        std::multiset<ItemType> kinds;
        for (auto& line : order->Tasks) {
            kinds.insert(line->ItemType);
            counts.insert(line->ItemsCount);
        }
        EXPECT_EQ(kinds, (std::multiset<ItemType>{ItemType::Log, ItemType::Board, ItemType::Trash,
                                                  ItemType::Paper}));
        firstKinds.insert(order->Tasks.front()->ItemType);
        if (i == 0) {
            OneTask* line = order->Tasks[2].get();
            line->Complete();
            order->CompletePart();
            EXPECT_EQ(car.lines, std::vector<OneTask*>{line});
            EXPECT_EQ(car.done, 1);
        }
    }
    EXPECT_EQ(firstKinds.size(), 4u);
    // R(L, n + 1) with L = 1 and four production stacks: 1 to 4. Car lines are not customer lines.
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(system->Resources().empty());

    // A level above the stack count: a value between n + 1 and L.
    GameSave::Of(engine).SaveLevel(8);
    counts.clear();
    for (int i = 0; i < 200; ++i) {
        std::vector<eng::Connection> none;
        auto order = system->GenerateTaskForCar<CarListener>(nullptr, nullptr, nullptr, none);
        for (auto& line : order->Tasks) counts.insert(line->ItemsCount);
    }
    EXPECT_GE(*counts.begin(), 6);
    EXPECT_LE(*counts.rbegin(), 8);
    EXPECT_GT(counts.size(), 1u);
}

// A car that asks for waste before the bark station is bought, or paper before the press can be fed, can
// never be completed: it stands at the register for good and the yard behind it waits.
TEST_F(TasksTest, ACarOrdersOnlyTheKindsTheMillCanMakeNow) {
    struct Case {
        const char* mill;
        bool boardsOpen, trashOpen, paperOpen;
        std::set<ItemType> ordered;
    };
    const Case cases[] = {
        {"nothing bought but the yard", false, false, false, {ItemType::Log}},
        {"the saw", true, false, false, {ItemType::Log, ItemType::Board}},
        // The press takes the bark station's waste: bought first, it makes nothing yet.
        {"saw and press", true, false, true, {ItemType::Log, ItemType::Board}},
        {"saw and bark station", true, true, false, {ItemType::Log, ItemType::Board, ItemType::Trash}},
        {"everything", true, true, true, {ItemType::Log, ItemType::Board, ItemType::Trash, ItemType::Paper}},
    };
    Pile(ItemType::Log, 0, true, ItemType::Log);
    ProductionContainer* boards = Pile(ItemType::Board, 0, true, ItemType::Log);
    ProductionContainer* trash = Pile(ItemType::Trash, 0, true, ItemType::Log);
    ProductionContainer* paper = Pile(ItemType::Paper, 0, true, ItemType::Trash);
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mill);
        // Stacks open as their machines are bought, long after the scene started.
        boards->IsOpened = c.boardsOpen;
        trash->IsOpened = c.trashOpen;
        paper->IsOpened = c.paperOpen;
        std::set<ItemType> ordered;
        for (int i = 0; i < 50; ++i) {
            std::vector<eng::Connection> none;
            auto order = system->GenerateTaskForCar<CarListener>(nullptr, nullptr, nullptr, none);
            std::multiset<ItemType> kinds;
            for (auto& line : order->Tasks) kinds.insert(line->ItemType);
            EXPECT_EQ(kinds.size(), c.ordered.size()) << "one line per kind";
            ordered.insert(kinds.begin(), kinds.end());
        }
        EXPECT_EQ(ordered, c.ordered);
    }
}

// Cars come all day: the next car's order is built in the order and lines the last car let go of, without
// allocating, and the last car hears nothing of it.
TEST_F(TasksTest, ACarOrderNobodyHoldsIsMadeAnewForTheNextCar) {
    Pile(ItemType::Log, 0);
    Pile(ItemType::Board, 0);
    Start();
    CarListener first;
    std::vector<eng::Connection> firstWatch;
    auto order = system->GenerateTaskForCar(&first, &CarListener::OneTaskComplete,
                                            &CarListener::SetInNextQueue, firstWatch);

    // Held by its car, the order is not handed out again.
    CarListener third;
    std::vector<eng::Connection> thirdWatch;
    auto other = system->GenerateTaskForCar(&third, &CarListener::OneTaskComplete,
                                            &CarListener::SetInNextQueue, thirdWatch);
    EXPECT_NE(other, order);
    for (auto& line : other->Tasks)
        for (auto& held : order->Tasks) EXPECT_NE(line, held);

    // The first two cars drive off and let go; their subscriptions stay with them, as a car keeps them.
    order.reset();
    other.reset();
    // The next cars' orders are built in what they let go of; once the spare subscriptions have room (the
    // first visits), a car's order allocates nothing.
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        CarListener car;
        std::vector<eng::Connection> watch;
        watch.reserve(8);
        const std::size_t before = test_support::AllocationCount();
        auto next = system->GenerateTaskForCar(&car, &CarListener::OneTaskComplete,
                                               &CarListener::SetInNextQueue, watch);
        const std::size_t allocations = test_support::AllocationCount() - before;
        if (visit == 2) {
            EXPECT_EQ(allocations, 0u);
        }
        ASSERT_EQ(next->Tasks.size(), 2u);
        for (auto& line : next->Tasks) {
            EXPECT_GT(line->ItemsCount, 0);
            line->Complete();
        }
        next->CompletePart();
        EXPECT_EQ(car.lines.size(), 2u);
        EXPECT_EQ(car.done, 1);
    }
    EXPECT_TRUE(first.lines.empty() && third.lines.empty());
    EXPECT_EQ(first.done + third.done, 0);
}

}  // namespace
