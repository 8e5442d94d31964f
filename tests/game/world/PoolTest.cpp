/*
 * Checks how the pools make, hand out and take back copies of a pattern object. The tests draw
 * from the fixture's item pool of 50 or from small pools added with AddPool, then read
 * CreatedCount, listOfItems and the captured log to see when a pool grew and what is left idle. A
 * draw on an empty idle list adds a whole batch first: 500 for the item pool, 100 for a base pool.
 * gtest builds a new fixture object for each test, so the counts start afresh.
 */
#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "ai/BaseAI.h"
#include "ai/CarsPool.h"
#include "ai/CharactersPool.h"
#include "platform/core/Log.h"
#include "world/TasksPool.h"

namespace {

// Gives the character test a BaseAI component to put on its pattern. It adds no fields, so
// Describe has nothing to list.
struct Bot : BaseAI {
    static void Describe(eng::TypeBuilder<Bot>&) {}
};

class PoolTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The registry is a single instance for the whole process while SetUp runs before every
        // test, so BaseView is added only when an earlier test has not done so.
        if (!eng::TypeRegistry::Instance().FindByName("BaseView"))
            eng::TypeRegistry::Instance().AddComponent<BaseView>("BaseView");
    }
    eng::GameObject* Pattern(const char* name) {
        eng::GameObject* o = scene->CreateObject(name);
        o->AddComponent<BaseView>();
        // The pattern stays switched off, so a copy found active after GetItem was switched on by
        // the pool.
        o->SetActive(false);
        return o;
    }
};

int CountGrowthMessages(const eng::LogCapture& log) {
    int n = 0;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: a message that mentions the words further in is not counted.
    for (const eng::LogEntry& e : log.Entries())
        if (e.message.rfind("SPAWNED MORE", 0) == 0) ++n;
    return n;
}

}  // namespace

TEST_F(PoolTest, TheFiftyFirstItemGrowsThePoolOnceByFiveHundredOfItsKind) {
    // Capturing has to begin before the first draw, or the check for zero growth messages would
    // prove nothing.
    eng::LogCapture log;
    std::set<CollectableItem*> handedOut;
    // The set drops duplicates, so a size of 50 shows that no copy went out twice.
    for (int i = 0; i < 50; ++i) handedOut.insert(itemsPool->GetItem(ItemType::Log));
    EXPECT_EQ(handedOut.size(), 50u);
    EXPECT_EQ(itemsPool->CreatedCount(), 50);
    EXPECT_EQ(CountGrowthMessages(log), 0);

    // The idle list is empty here, so this draw makes 500 more (50 + 500 = 550), and the kind
    // asked for names the batch in the log.
    CollectableItem* fiftyFirst = itemsPool->GetItem(ItemType::Board);
    ASSERT_NE(fiftyFirst, nullptr);
    EXPECT_EQ(handedOut.count(fiftyFirst), 0u);
    EXPECT_EQ(itemsPool->CreatedCount(), 550);
    ASSERT_EQ(CountGrowthMessages(log), 1);
    EXPECT_TRUE(log.Contains("SPAWNED MORE 500 Board"));
    for (const eng::LogEntry& e : log.Entries())
        if (e.message.rfind("SPAWNED MORE", 0) == 0) {
            EXPECT_EQ(e.message, "SPAWNED MORE 500 Board");
        }
    EXPECT_EQ(fiftyFirst->ItemConfig().ItemType, ItemType::Board);
    EXPECT_TRUE(fiftyFirst->gameObject().ActiveSelf());
    // The new copies wait parked at the pool, switched off, already looking like boards.
    ASSERT_EQ(itemsPool->listOfItems.size(), 499u);
    auto* idle = static_cast<CollectableItem*>(itemsPool->listOfItems[0]);
    EXPECT_FALSE(idle->gameObject().ActiveSelf());
    EXPECT_EQ(idle->gameObject().Parent(), &itemsPool->gameObject());
    EXPECT_EQ(idle->StartParent(), &itemsPool->gameObject());
    EXPECT_EQ(idle->ItemConfig().ItemType, ItemType::Board);

    // With 499 copies idle, this draw must neither create nor log anything.
    CollectableItem* fiftySecond = itemsPool->GetItem(ItemType::Board);
    EXPECT_NE(fiftySecond, fiftyFirst);
    EXPECT_EQ(itemsPool->CreatedCount(), 550);
    EXPECT_EQ(CountGrowthMessages(log), 1);
}

TEST_F(PoolTest, ReturnedCopiesGoOutAgainOnlyAfterEveryCopyIdleBeforeThem) {
    auto* small = AddPool<ItemsPool>("Small", &itemTemplate->gameObject(), 3);
    CollectableItem* a = small->GetItem(ItemType::Log);
    CollectableItem* b = small->GetItem(ItemType::Log);
    // The third copy has been idle all along, so after these two returns the waiting order is that
    // copy, then b, then a.
    small->DeSpawn(b);
    small->DeSpawn(a);
    CollectableItem* c = small->GetItem(ItemType::Log);  // the one never handed out
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // Both copies went out as Log and are now asked for as Paper: the kind has no say in which
    // copy is picked.
    EXPECT_EQ(small->GetItem(ItemType::Paper), b);
    EXPECT_EQ(small->GetItem(ItemType::Paper), a);
    EXPECT_EQ(small->CreatedCount(), 3);
}

TEST_F(PoolTest, ABasePoolRunningDryMakesAHundredMore) {
    auto* pool = AddPool<Pool>("Plain", Pattern("Plain"), 2);
    EXPECT_EQ(pool->CreatedCount(), 2);
    // Both draws happen while the list in braces is built, before the loop body runs, and they
    // empty the pool of two.
    for (auto* child : {pool->GetItem(), pool->GetItem()}) EXPECT_TRUE(child->gameObject().ActiveSelf());
    BaseView* third = pool->GetItem();
    // 2 + 100 = 102 made; with three handed out, 99 stay idle.
    EXPECT_EQ(pool->CreatedCount(), 102);
    EXPECT_EQ(pool->listOfItems.size(), 99u);
    EXPECT_EQ(third->gameObject().Parent(), &pool->gameObject());
    // Copies in use remain children of the pool, so this counts all 102 and not just the idle
    // ones.
    EXPECT_EQ(pool->gameObject().ChildCount(), 102);
}

TEST_F(PoolTest, HandlerFindsPoolsByExactKindOnly) {
    // Passing false skips AddPool's own Initialize, leaving the first batch to the handler's call
    // below.
    auto* tasks = AddPool<TasksPool>("Tasks", Pattern("Task"), 1, false);
    EXPECT_EQ(handler->GetPool<ItemsPool>(), itemsPool);
    EXPECT_EQ(handler->GetPool<TasksPool>(), tasks);
    EXPECT_EQ(handler->GetPool<Pool>(), nullptr);  // the base kind does not match a derived pool
    EXPECT_EQ(handler->GetPool<CarsPool>(), nullptr);
    auto* plain = AddPool<Pool>("Plain", Pattern("Plain"), 1, false);
    EXPECT_EQ(handler->GetPool<Pool>(), plain);

    // Initialize makes every first batch, in array order.
    handler->Initialize();
    EXPECT_EQ(tasks->CreatedCount(), 1);
    EXPECT_EQ(plain->CreatedCount(), 1);
}

TEST_F(PoolTest, TaskPanelsWaitShrunk) {
    auto* tasks = AddPool<TasksPool>("Tasks", Pattern("Task"), 3);
    ASSERT_EQ(tasks->listOfItems.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(tasks->listOfItems[i]->transform().LocalScale(), eng::Vec3(0.01f, 0.01f, 0.01f));
}

TEST_F(PoolTest, CharacterPoolsKeepTheLiveCharactersInHandOutOrder) {
    eng::TypeRegistry::Instance().AddComponent<Bot>("TestBot");
    eng::GameObject* pattern = scene->CreateObject("Bot");
    pattern->AddComponent<Bot>();
    pattern->SetActive(false);
    auto* customers = AddPool<CharactersPool>("Customers", pattern, 3);
    BaseView* first = customers->GetItem();
    BaseView* second = customers->GetItem();
    ASSERT_EQ(customers->Bots().size(), 2u);
    EXPECT_EQ(customers->Bots()[0], first);
    EXPECT_EQ(customers->Bots()[1], second);
    // Returning the older character must close the gap, so the second moves to index 0.
    customers->DeSpawn(first);
    ASSERT_EQ(customers->Bots().size(), 1u);
    EXPECT_EQ(customers->Bots()[0], second);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    // Five frames of 0.01 s with one character returned: the walk must neither lose the live one
    // nor bring the other back.
    Run(0.05f);  // the per-frame walk over the live ones
    EXPECT_EQ(customers->Bots().size(), 1u);
}

TEST_F(PoolTest, ItemsMadeInAGrowthForAnotherKindGoOutWearingOnlyTheirOwnLook) {
    for (int i = 0; i < 50; ++i) itemsPool->GetItem(ItemType::Log);
    itemsPool->GetItem(ItemType::Money);  // grows by 500 coins waiting in the pool
    // This draw takes one of the 499 idle coins, so the pool has to change its look from Money to
    // Board.
    CollectableItem* board = itemsPool->GetItem(ItemType::Board);
    ASSERT_NE(board, nullptr);
    std::vector<std::string> shown;
    // An item's children are the kinds, and their children are the looks. Every active look adds
    // its kind's name, so a coin look left on would show up as a second entry.
    for (auto& kind : board->gameObject().Children())
        for (auto& look : kind->Children())
            if (look->ActiveSelf()) shown.push_back(kind->Name());
    EXPECT_EQ(shown, std::vector<std::string>{"Board"});
}
