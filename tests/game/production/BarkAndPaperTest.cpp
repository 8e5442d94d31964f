#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProductionFixture.h"
#include "platform/stores/GameStores.h"
#include "production/ICleaningStation.h"
#include "production/IStationCustomer.h"
#include "production/NudeProduction.h"
#include "production/NudeScenario.h"
#include "production/PaperProduction.h"
#include "production/PaperScenario.h"
#include "world/AIContainer.h"
#include "world/DrawContainer.h"
#include "world/MoneyContainer.h"

namespace {

// A customer at the station: its own stack, and the word that it may go.
struct StationCustomer : IStationCustomer {
    Container* stack = nullptr;
    int movedOn = 0;
    // The stripped logs it held when told to go.
    int strippedWhenMoved = -1;
    void MoveAfterClean() override {
        ++movedOn;
        const NeedItems* r = stack->Record(ItemType::NudeLog);
        strippedWhenMoved = r ? r->Count : 0;
    }
};

// A station as map 0 lays it out: two places, a cache rack, its trash pile and money pile; 1.6 s cycles.
class BarkStationTest : public ProductionFixture {
  protected:
    void SetUp() override {
        ProductionFixture::SetUp();
        eng::GameObject* object = scene->CreateObject("Station", &controller->gameObject());
        station = object->AddComponent<NudeProduction>();
        station->IsOpened = true;
        station->productionSystem.itemFrom.Count = 1;
        station->productionSystem.itemFrom.ItemType = ItemType::NudeLog;
        station->productionSystem.itemTo.Count = 1;
        station->productionSystem.itemTo.ItemType = ItemType::Log;
        strip = scene->CreateObject("Strip", object)->AddComponent<NudeScenario>();
        strip->cycleTime = 1.6f;
        station->scenario = strip;
        station->workPoint = MakePoint("WorkPoint", object, {0, 1, 0});
        strip->outPoint = MakePoint("Out", object, {1, 1, 0});
        for (int i = 0; i < 4; ++i)
            strip->cachePoints.push_back(MakePoint("C" + std::to_string(i), object, {2, 0, 0.3f * i}));
        for (int i = 0; i < 2; ++i)
            station->points.push_back(MakePoint("Place" + std::to_string(i), object, {i * 1.0f, 0, 2}));
        trash = MakePile(object, ContainerType::Production_Trash, 12, 4);
        trash->itemsType = ItemType::Trash;
        station->trashContainer = trash;
        strip->trashContainer = trash;
        eng::GameObject* moneyObject = scene->CreateObject("Money", object);
        money = moneyObject->AddComponent<MoneyContainer>();
        AddPoints(money, 1);
        money->num = 4;
        money->GetPool(handler);
        strip->moneyContainer = money;
        station->GetPool(handler);
        controller->Initialize();
        held += station->OnClean.Add([this](ICleaningStation*) { ++cleans; });
    }

    // A customer who bought `logs` logs, registered on its way to the station.
    StationCustomer& Register(int logs) {
        auto* stack = scene->CreateObject("Customer")->AddComponent<AIContainer>();
        AddPoints(stack, 12);
        stack->GetPool(handler);
        stack->Init();
        Fill(stack, ItemType::Log, logs);
        customers.push_back(std::make_unique<StationCustomer>());
        customers.back()->stack = stack;
        station->PreviousSetup(stack, customers.back().get());
        return *customers.back();
    }

    int Coins() const { return Count(money, ItemType::Money) + money->InFlight(ItemType::Money); }

    NudeProduction* station = nullptr;
    NudeScenario* strip = nullptr;
    ProductionContainer* trash = nullptr;
    MoneyContainer* money = nullptr;
    std::vector<std::unique_ptr<StationCustomer>> customers;
    int cleans = 0;
};

TEST_F(BarkStationTest, TwoCustomersAreStrippedInTurnAndTheFirstRunLeavesThreeTrash) {
    StationCustomer& first = Register(3);
    StationCustomer& second = Register(2);
    EXPECT_EQ(station->Times(), 5);
    EXPECT_TRUE(station->IsBusy());  // two registered: nobody else

    int cycles = 0;
    held += strip->OnCycleDoneAction.Add([&] { ++cycles; });
    station->StartProduction();
    station->StartProduction();  // the second arrival joins the run under way
    // The first customer's logs go first: the second still holds both while the first has any.
    ASSERT_TRUE(RunUntil([&] { return Count(first.stack, ItemType::Log) == 0; }, 10));
    EXPECT_EQ(Count(second.stack, ItemType::Log), 2);

    ASSERT_TRUE(RunUntil([&] { return first.movedOn > 0; }, 20));
    EXPECT_EQ(cycles, 5);
    EXPECT_EQ(first.movedOn, 1);
    EXPECT_EQ(second.movedOn, 1);
    Run(1);
    EXPECT_EQ(Count(first.stack, ItemType::NudeLog), 3);
    EXPECT_EQ(Count(second.stack, ItemType::NudeLog), 2);
    EXPECT_EQ(Count(second.stack, ItemType::Log), 0);
    // One to four coins per log.
    EXPECT_GE(Coins(), 5);
    EXPECT_LE(Coins(), 20);

    // The very first run leaves three trash, whatever it stripped, and remembers it did.
    EXPECT_EQ(Count(trash, ItemType::Trash), 3);
    EXPECT_EQ(eng::GameStores::Of(engine).preferences().GetInt("FirstTimeTrash", 0), 1);
    EXPECT_FALSE(station->IsStarted);
    EXPECT_TRUE(station->Customers().empty());
    EXPECT_TRUE(station->IsBusy());  // trash to clear

    // The worker takes the trash away: the station is free again and says so.
    Container* worker = MakeCarrier();
    trash->DrawFromTo(3, worker);
    ASSERT_TRUE(RunUntil([&] { return cleans > 0; }, 5));
    EXPECT_FALSE(station->IsBusy());
    EXPECT_NE(station->GetFreePoint(), nullptr);
}

// The worker clears the waste the moment it lands, while the two served are still listed: the station was
// full then, so a buyer waiting at the till must hear again once they have gone, or it waits for good.
TEST_F(BarkStationTest, AFullStationWhoseWasteWasClearedEarlySaysItHasRoomOnceTheServedLeave) {
    eng::GameStores::Of(engine).preferences().SetInt("FirstTimeTrash", 1);
    StationCustomer& first = Register(2);
    Register(1);
    station->StartProduction();
    station->StartProduction();
    ASSERT_TRUE(RunUntil([&] { return Count(trash, ItemType::Trash) == 3; }, 20));
    ASSERT_EQ(first.movedOn, 0);
    Container* worker = MakeCarrier();
    trash->DrawFromTo(3, worker);
    ASSERT_TRUE(RunUntil([&] { return cleans > 0 || first.movedOn > 0; }, 5));
    EXPECT_TRUE(station->IsBusy()) << "both served are still listed";
    EXPECT_EQ(first.movedOn, 0);

    ASSERT_TRUE(RunUntil([&] { return first.movedOn > 0; }, 5));
    EXPECT_FALSE(station->IsBusy());
    EXPECT_EQ(cleans, 2);
    EXPECT_NE(station->GetFreePoint(), nullptr);
}

TEST_F(BarkStationTest, LaterRunsLeaveOneTrashPerLog) {
    eng::GameStores::Of(engine).preferences().SetInt("FirstTimeTrash", 1);
    StationCustomer& c = Register(5);
    EXPECT_FALSE(station->IsBusy());  // one customer, no trash: a second may still come
    station->StartProduction();
    ASSERT_TRUE(RunUntil([&] { return c.movedOn > 0; }, 20));
    // More logs than cache places: each still counts.
    EXPECT_EQ(Count(trash, ItemType::Trash), 5);
    Run(1);
    EXPECT_EQ(Count(c.stack, ItemType::NudeLog), 5);
    EXPECT_TRUE(station->IsBusy());
}

TEST_F(BarkStationTest, ACustomerWithoutLogsIsSentOnAtOnce) {
    StationCustomer& c = Register(0);
    station->StartProduction();
    Run(1);
    EXPECT_EQ(c.movedOn, 1);
    EXPECT_EQ(Count(trash, ItemType::Trash), 3);  // the first run still leaves its trash
    EXPECT_FALSE(station->IsStarted);
}

TEST_F(BarkStationTest, PlacesAndOpening) {
    EXPECT_EQ(station->GetFreePoint(), station->points[0]);
    station->points[0]->SetReserved(true);
    EXPECT_EQ(station->GetFreePoint(), station->points[1]);
    station->points[1]->SetReserved(true);
    EXPECT_EQ(station->GetFreePoint(), nullptr);

    station->IsOpened = false;
    trash->IsOpened = false;
    int opened = 0;
    held += station->OnOpened.Add([&](ICleaningStation* s) { opened += s == station ? 1 : 100; });
    station->Open();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(trash->IsOpened);
}

// The paper press: one trash in, one paper out per 2 s cycle; the input is a drop zone, the output a pile.
class PaperPressTest : public ProductionFixture {
  protected:
    void Build(int pilePoints) {
        press = MakeProduction<PaperProduction, PaperScenario>(
            "Press", ProductionType::PaperCrafting, nullptr, pilePoints, ContainerType::Production_Paper);
        press->productionSystem.itemFrom.Count = 1;
        press->productionSystem.itemFrom.ItemType = ItemType::Paper;
        press->productionSystem.itemTo.Count = 1;
        press->productionSystem.itemTo.ItemType = ItemType::Trash;
        press->scenario->cycleTime = 2;
        eng::GameObject* zone = scene->CreateObject("Bin", &press->gameObject());
        bin = zone->AddComponent<DrawContainer>();
        bin->containerType = ContainerType::Draw_Trash;
        bin->itemsType = ItemType::Trash;
        bin->custom = true;
        AddPoints(bin, 8);
        bin->GetPool(handler);
        press->drawContainer = bin;
        controller->Initialize();
        pile = press->productionContainer;
    }
    void Drop(int n) {
        for (int i = 0; i < n; ++i)
            bin->TryMoveToContainer(itemsPool->GetItem(ItemType::Trash), {}, 0.06f * i, i);
    }

    PaperProduction* press = nullptr;
    DrawContainer* bin = nullptr;
    Container* pile = nullptr;
};

TEST_F(PaperPressTest, IdleUntilTrashLandsThenOnePaperPerTrash) {
    Build(10);
    press->StartProduction();  // nothing to press
    EXPECT_FALSE(press->IsStarted);
    Run(3);
    EXPECT_EQ(Count(pile, ItemType::Paper), 0);

    Drop(3);
    ASSERT_TRUE(RunUntil([&] { return Count(pile, ItemType::Paper) == 3; }, 12));
    EXPECT_EQ(Count(bin, ItemType::Trash), 0);
    Run(3);
    EXPECT_EQ(Count(pile, ItemType::Paper), 3);  // no input, no more paper
    EXPECT_FALSE(press->_started);

    Drop(1);  // idle again until the next item
    ASSERT_TRUE(RunUntil([&] { return Count(pile, ItemType::Paper) == 4; }, 5));
}

TEST_F(PaperPressTest, AFullPileStopsThePressUntilPaperIsTaken) {
    Build(2);
    Drop(4);
    ASSERT_TRUE(RunUntil([&] { return Count(pile, ItemType::Paper) == 2; }, 10));
    Run(4);
    EXPECT_EQ(Count(pile, ItemType::Paper), 2);
    EXPECT_EQ(Count(bin, ItemType::Trash), 2);  // the rest waits for room
    EXPECT_FALSE(press->IsStarted);
    Container* worker = MakeCarrier();
    pile->DrawFromTo(1, worker);
    ASSERT_TRUE(RunUntil([&] { return Count(bin, ItemType::Trash) == 1; }, 3));
    ASSERT_TRUE(RunUntil([&] { return Count(pile, ItemType::Paper) == 2; }, 6));
    EXPECT_EQ(Count(worker, ItemType::Paper), 1);
}

}  // namespace
