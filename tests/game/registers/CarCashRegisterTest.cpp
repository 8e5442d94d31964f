// The car register: the worker in the car zone hands over from his stack what the car's order still wants,
// one kind after another, pausing while he holds nothing it needs; the filled order pays each item's own
// price plus the bonus and sends the car off. The countdown to the next car.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RegisterFixture.h"
#include "Subscriptions.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "production/BaseScenario.h"
#include "production/Timer.h"

namespace {

constexpr eng::Vec3 kCarZone{10, 0, -3};

class CarCashRegisterTest : public RegisterFixture {
  protected:
    CarCashRegister* MakeCarRegister(Upgradable* income = nullptr) {
        eng::GameObject* o = Object("CarRegister", &productions->gameObject(), {10, 0, 0});
        auto* reg = o->AddComponent<CarCashRegister>();
        reg->income = income;
        auto* scenario = Object("Scenario", o)->AddComponent<BaseScenario>();
        scenario->cycleTime = 1;
        reg->scenario = scenario;
        reg->workPoint = Object("WorkPoint", o, {0, 1, 0})->AddComponent<PointView>();
        auto* money = Object("Money", o, {3, 0, 0})->AddComponent<MoneyContainer>();
        money->containerPoints.push_back(Object("Cell", &money->gameObject())->AddComponent<PointView>());
        reg->productionContainer = money;
        eng::GameObject* zone = Volume("Zone", o, {0, 0, -3});
        reg->_listener = zone->AddComponent<CollisionListener>();
        marker = Object("Marker", zone)->AddComponent<eng::MeshRenderer>();
        marker->color = eng::Color::White();
        reg->sprite = marker;
        eng::GameObject* countdown = Object("Countdown", o, {0, 3, 0});
        timer = countdown->AddComponent<Timer>();
        timer->filler = Object("Fill", countdown)->AddComponent<eng::Image>();
        timer->timerText = Object("Text", countdown)->AddComponent<eng::Text>();
        countdown->SetActive(false);
        reg->carArrivedTimer = timer;
        return reg;
    }
    CarCashRegister* OpenCarRegister(Upgradable* income = nullptr) {
        CarCashRegister* reg = MakeCarRegister(income);
        Bootstrap();
        reg->Open();
        held += reg->OnTutorialAction.Add([this](CarCashRegister*) { ++cars; });
        held += reg->OnClientComes.Add([this](CarCashRegister*) { ++clients; });
        return reg;
    }

    // A car's order: one line per (kind, count), each noting its progress and its completion.
    std::shared_ptr<TasksOnLevel> CarOrder(std::vector<std::pair<ItemType, int>> lines) {
        auto order = std::make_shared<TasksOnLevel>();
        for (const auto& [lineKind, count] : lines) {
            const ItemType kind = lineKind;  // a lambda captures a variable, not a binding (clang 14)
            auto line = std::make_shared<OneTask>();
            line->ItemType = kind;
            line->ItemsCount = count;
            held += line->OnTaskUpdate.Add([this, kind](int left) { updates.push_back({kind, left}); });
            held +=
                line->OnOneTaskComplete.Add([this](OneTask* done) { completed.push_back(done->ItemType); });
            order->Tasks.push_back(line);
        }
        held += order->OnCompletedPart.Add([this] { ++drivesOff; });
        return order;
    }
    AIContainer* CarLoad() {
        auto* load = Object("Car", root, {10, 0, 3})->AddComponent<AIContainer>();
        load->containerUpgradable = Record("CarLoad", UpgradeType::ProductionCapacity, 30, 0, 0);
        AddPoints(load, 30);
        load->GetPool(handler);
        load->Init();
        return load;
    }
    int Coins(CarCashRegister* reg) const { return Count(reg->productionContainer, ItemType::Money); }

    eng::MeshRenderer* marker = nullptr;
    Timer* timer = nullptr;
    std::vector<std::pair<ItemType, int>> updates;
    std::vector<ItemType> completed;
    int drivesOff = 0;
    int cars = 0;
    int clients = 0;
};

TEST_F(CarCashRegisterTest, TheCarIsLoadedFromTheWorkersStackOverSeveralVisits) {
    CarCashRegister* reg = OpenCarRegister();
    AIContainer* load = CarLoad();
    // Lines that ask for nothing count as filled from the start.
    reg->SetupTask(
        CarOrder({{ItemType::Board, 3}, {ItemType::Log, 2}, {ItemType::Trash, 0}, {ItemType::Paper, 0}}),
        load);
    EXPECT_EQ(clients, 1);
    EXPECT_EQ(reg->_itemsCount, 5);

    // Paper only: nothing the car wants, nothing moves, and the next visit is not blocked.
    Fill(stack, ItemType::Paper, 2);
    WalkTo(kCarZone);
    EXPECT_EQ(marker->color, reg->spriteColor);
    EXPECT_TRUE(reg->_isPlayerStays);
    Run(1);
    EXPECT_FALSE(reg->IsHandingOver());
    EXPECT_TRUE(load->GetAllItems().empty());
    WalkAway();
    EXPECT_EQ(marker->color, eng::Color::White());
    stack->DeSpawnAllItems();

    // Two boards: they move, the car waits for the rest.
    Fill(stack, ItemType::Board, 2);
    WalkTo(kCarZone);
    Run(2);
    EXPECT_EQ(Count(load, ItemType::Board), 2);
    EXPECT_EQ(updates, (std::vector<std::pair<ItemType, int>>{{ItemType::Board, 1}}));
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(drivesOff, 0);
    WalkAway();

    // Back with a board and two logs: the rest goes, line by line, and the car pays and leaves.
    Fill(stack, ItemType::Board, 1);
    Fill(stack, ItemType::Log, 2);
    WalkTo(kCarZone);
    ASSERT_TRUE(RunUntil([&] { return drivesOff == 1; }, 6));
    EXPECT_EQ(Count(load, ItemType::Board), 3);
    EXPECT_EQ(Count(load, ItemType::Log), 2);
    EXPECT_EQ(completed, (std::vector<ItemType>{ItemType::Board, ItemType::Log}));
    EXPECT_EQ(updates.back(), (std::pair<ItemType, int>{ItemType::Log, 0}));
    EXPECT_EQ(cars, 1);
    EXPECT_EQ(reg->_itemsCount, 0);
    EXPECT_EQ(reg->_taskItem, nullptr);
    // Each item's own price: 3 boards at 5 and 2 logs at 2.
    ASSERT_TRUE(RunUntil([&] { return Coins(reg) == 19; }, 3));
    Run(1);
    EXPECT_EQ(Coins(reg), 19);
    EXPECT_EQ(drivesOff, 1);
}

TEST_F(CarCashRegisterTest, ACarArrivingWhileTheWorkerWaitsIsServedAtOnceWithTheBonus) {
    CarCashRegister* reg = OpenCarRegister(Record("ShopIncome", UpgradeType::Income, 0, 1, 2));
    Fill(stack, ItemType::Log, 3);
    WalkTo(kCarZone);
    AIContainer* load = CarLoad();
    reg->SetupTask(CarOrder({{ItemType::Log, 3}}), load);
    ASSERT_TRUE(RunUntil([&] { return drivesOff == 1; }, 5));
    EXPECT_EQ(Count(load, ItemType::Log), 3);
    EXPECT_TRUE(stack->IsEmpty());
    // 3 x (2 + 2)
    ASSERT_TRUE(RunUntil([&] { return Coins(reg) == 12; }, 3));
}

TEST_F(CarCashRegisterTest, AnOrderThatAsksForNothingIsDoneAtTheWorkersVisit) {
    CarCashRegister* reg = OpenCarRegister();
    reg->SetupTask(CarOrder({{ItemType::Board, 0}, {ItemType::Log, 0}}), CarLoad());
    Run(2);
    EXPECT_EQ(drivesOff, 0);
    WalkTo(kCarZone);
    ASSERT_TRUE(RunUntil([&] { return drivesOff == 1; }, 3));
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Coins(reg), 0);
}

TEST_F(CarCashRegisterTest, TheCountdownShowsTheTimeLeftAndEndsOnce) {
    test_support::Subscriptions held;
    CarCashRegister* reg = OpenCarRegister();
    EXPECT_FALSE(timer->gameObject().ActiveSelf());
    std::vector<QueueBlock*> ends;
    held += reg->OnTimerEnds.Add([&](QueueBlock* block) { ends.push_back(block); });
    reg->StartDelayTimer(75);
    EXPECT_TRUE(timer->gameObject().ActiveSelf());
    EXPECT_EQ(timer->filler->fillAmount, 0);
    Run(0.5f);
    EXPECT_NEAR(timer->transform().LocalScale().x, 1, 1e-4);
    Run(14.0f);
    EXPECT_EQ(timer->timerText->text, "01:00");
    EXPECT_NEAR(timer->filler->fillAmount, 14.5f / 75, 0.005f);
    Run(60.3f);
    EXPECT_TRUE(ends.empty());
    Run(0.3f);
    EXPECT_EQ(ends, std::vector<QueueBlock*>{nullptr});

    // Started again while it shrinks away, it stays up.
    reg->StartDelayTimer(5);
    Run(1);
    EXPECT_TRUE(timer->gameObject().ActiveSelf());
    EXPECT_NEAR(timer->transform().LocalScale().x, 1, 1e-4);
    Run(4.2f);
    EXPECT_EQ(ends.size(), 2u);
    Run(0.5f);
    EXPECT_FALSE(timer->gameObject().ActiveSelf());

    // Restarting replaces the running countdown: one end, five seconds after the restart.
    reg->StartDelayTimer(5);
    Run(2.8f);
    reg->StartDelayTimer(5);
    Run(4.8f);
    EXPECT_EQ(ends.size(), 2u);
    Run(0.4f);
    EXPECT_EQ(ends.size(), 3u);
}

TEST(TimerFormat, ShowsMinutesAndSecondsComponents) {
    const std::pair<float, const char*> cases[] = {
        {75, "01:15"}, {3700, "01:40"}, {59.9f, "00:59"}, {600, "10:00"}, {0.5f, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(Timer::Format(seconds), text) << seconds;
}

}  // namespace
