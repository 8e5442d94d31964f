// Customers from the spawn point through the entrance line, the till and the way out; the special ones; the
// log buyers' detour to a bark-stripping station; and the pacing of cars.
#include <gtest/gtest.h>

#include <algorithm>

#include "CrowdDoubles.h"
#include "CrowdFixture.h"
#include "ai/CharactersPool.h"
#include "ai/CustomersController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/nav/NavAgent.h"
#include "presentation/CameraController.h"
#include "production/BaseScenario.h"
#include "production/CashRegister.h"
#include "world/AIContainer.h"
#include "world/TasksPool.h"

namespace {

using eng::Vec3;

class CustomersTest : public CrowdFixture {
  protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        RegisterCrowdDoubles();
        customersPool = AddPool<CharactersPool>("Customers", Content().Prefab("prefabs/Customer.json"), 4);
        eng::GameObject* panelTemplate = scene->CreateObject("PanelTemplate");
        panelTemplate->AddComponent<TestTaskPanel>();
        panelTemplate->SetActive(false);
        panels = AddPool<TasksPool>("Panels", panelTemplate, 3);
        spawn = Point("Spawn", PointType::SpawnPoint, {0, 0, 14});
        shelves = scene->CreateObject("Shelves", root)->AddComponent<UniversalDrawContainer>();
        tasks = scene->CreateObject("Tasks")->AddComponent<TaskControllerSystem>();
        tasks->root = root;
        till = scene->CreateObject("Till", &productions->gameObject())->AddComponent<TestRegister>();
        till->items = itemsPool;
        eng::GameObject* camera = scene->CreateObject("Camera");
        cameraController = camera->AddComponent<CameraController>();
        cameraController->zoomCamera =
            scene->CreateObject("Zoom", camera)->AddComponent<eng::VirtualCamera>();
        cameraController->zoomCamera->gameObject().SetActive(false);
        customers = scene->CreateObject("Customers", root)->AddComponent<CustomersController>();
        customers->cameraController = cameraController;
    }

    DrawContainer* Shelf(ItemType kind, int items) {
        auto* shelf =
            Stack<DrawContainer>("Shelf", ContainerType::Draw_Boards, 40, {-3, 0, 0}, &shelves->gameObject());
        shelf->itemsType = kind;
        shelf->GetPool(handler);
        shelf->Init();
        Fill(shelf, kind, items);
        return shelf;
    }
    // The entrance of `places` ending at the till, the way out, then the bootstrap up to the spawner.
    void Start(int places = 3) {
        entrance = Block("Entrance", 1, places, PointType::CashRegister, {0, 0, 0}, PointType::CashQueue,
                         entranceParent);
        exit = Block("Exit", 3, 1, PointType::ExitPoint, {4, 0, 0});
        Bootstrap();
        shelves->Initialize();
        tasks->Initialize();
        queues->Initialize();
        customers->Initialize(queues, handler, points, root);
    }
    // Steps one frame at a time, noting every customer the pool lends out, in order.
    void Step(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Frame(dt);
            Note();
        }
    }
    void Note() {
        for (BaseAI* bot : customersPool->Bots()) {
            auto* c = static_cast<CustomerBehaviour*>(bot);
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
                seen.push_back(c);
                spawnTimes.push_back(engine.time().unscaledTime);
                special.push_back(c->IsSpecial());
                zoomedAtSpawn.push_back(cameraController->InputHolds() > 0 &&
                                        cameraController->zoomCamera->FollowTarget() == &c->gameObject());
            }
        }
    }
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            if (done()) return true;
            engine.Frame(0.02f);
            Note();
        }
        return done();
    }
    int Lent() const { return static_cast<int>(customersPool->Bots().size()); }
    bool Lends(const CustomerBehaviour* c) const {
        return std::find(customersPool->Bots().begin(), customersPool->Bots().end(), c) !=
               customersPool->Bots().end();
    }

    CharactersPool* customersPool = nullptr;
    TasksPool* panels = nullptr;
    PointView* spawn = nullptr;
    UniversalDrawContainer* shelves = nullptr;
    TaskControllerSystem* tasks = nullptr;
    TestRegister* till = nullptr;
    CameraController* cameraController = nullptr;
    CustomersController* customers = nullptr;
    eng::GameObject* entranceParent = nullptr;
    QueueBlock* entrance = nullptr;
    QueueBlock* exit = nullptr;
    std::vector<CustomerBehaviour*> seen;
    std::vector<double> spawnTimes;
    std::vector<bool> special;
    std::vector<bool> zoomedAtSpawn;
};

TEST_F(CustomersTest, ACustomerQueuesBuysWhatIsOnTheShelfAndLeavesByTheWayOut) {
    Shelf(ItemType::Board, 12);
    Start();
    Note();
    ASSERT_EQ(seen.size(), 1u);
    CustomerBehaviour* first = seen[0];
    EXPECT_EQ(Distance(first->transform().Position(), spawn->transform().Position()), 0.0f);
    EXPECT_EQ(first->DestinationPoint(), entrance->BlockPoints()[0]);

    ASSERT_TRUE(StepUntil([&] { return !till->sales.empty(); }, 30));
    TestRegister::Sale& sale = till->sales[0];
    EXPECT_LT(Distance(first->transform().Position(), entrance->BlockPoints()[0]->transform().Position()),
              0.01f);
    // Level 1 with plenty of boards on the shelf: two boards.
    EXPECT_EQ(sale.task->ItemType, ItemType::Board);
    EXPECT_EQ(sale.task->ItemsCount, 2);
    EXPECT_EQ(sale.container, first->OwnContainer());
    EXPECT_FALSE(sale.special);
    EXPECT_EQ(tasks->Resources(), std::vector<std::shared_ptr<OneTask>>{sale.task});
    auto* panel = dynamic_cast<TestTaskPanel*>(first->TaskPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shownAt, &first->gameObject());
    ASSERT_NE(panel->order, nullptr);
    EXPECT_EQ(panel->order->Tasks, std::vector<std::shared_ptr<OneTask>>{sale.task});
    const std::size_t idlePanels = panels->listOfItems.size();

    till->HandOver();
    EXPECT_EQ(first->OwnContainer()->GetItemsCount(), 2);
    const std::size_t idleItems = itemsPool->listOfItems.size();
    till->Finish();
    // The line is closed, the panel is back, the till point is free and the next customer moves up.
    EXPECT_TRUE(tasks->Resources().empty());
    EXPECT_EQ(panels->listOfItems.size(), idlePanels + 1);
    EXPECT_EQ(first->DestinationPoint(), exit->BlockPoints()[0]);
    EXPECT_EQ(entrance->ResourcesInRoom.front()->Character, seen[1]);

    ASSERT_TRUE(StepUntil([&] { return !Lends(first); }, 20));
    // Gone: its goods went back to the item pool and it waits in the customer pool for its next life.
    EXPECT_TRUE(exit->BlockPoints()[0]->IsFree());
    EXPECT_TRUE(exit->ResourcesInRoom.empty());
    EXPECT_EQ(first->OwnContainer()->GetItemsCount(), 0);
    EXPECT_EQ(itemsPool->listOfItems.size(), idleItems + 2);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_TRUE(StepUntil([&] { return till->sales.size() == 2; }, 10));
}

TEST_F(CustomersTest, CustomersComeEveryThreeSecondsWhileTheEntranceHasRoomAndAtOnceWhenItsHeadIsFreed) {
    Start(3);
    Note();
    Step(13);
    // Three places: customers at 0, 3 and 6 s, then the entrance is full and nobody comes.
    ASSERT_EQ(spawnTimes.size(), 3u);
    EXPECT_NEAR(spawnTimes[1] - spawnTimes[0], 3, 0.03);
    EXPECT_NEAR(spawnTimes[2] - spawnTimes[0], 6, 0.03);

    ASSERT_TRUE(StepUntil([&] { return !till->sales.empty(); }, 10));
    const double freed = engine.time().unscaledTime;
    till->Finish();
    Note();
    // The head was freed: the next customer comes in that very moment.
    ASSERT_EQ(spawnTimes.size(), 4u);
    EXPECT_NEAR(spawnTimes[3], freed, 1e-6);
    // The second customer is served as soon as it reaches the till; the head frees again, but the spawner
    // is back on its 3 s rhythm.
    ASSERT_TRUE(StepUntil([&] { return till->sales.size() == 2; }, 5));
    till->Finish();
    Step(3.5f);
    ASSERT_EQ(spawnTimes.size(), 5u);
    EXPECT_NEAR(spawnTimes[4] - freed, 3, 0.03);
    Step(6);
    EXPECT_EQ(spawnTimes.size(), 5u);
}

TEST_F(CustomersTest, ALockedEntranceGetsItsFirstCustomerWhenItOpensAndOnlyOneRhythmStarts) {
    entranceParent = scene->CreateObject("Zone", root);
    entranceParent->SetActive(false);
    Start(8);
    Step(10);
    EXPECT_EQ(Lent(), 0);

    entranceParent->SetActive(true);
    entrance->FirstUnlock();
    EXPECT_EQ(Lent(), 1);
    // Opened a second time (the machine under the zone and the zone opener both tell it).
    entrance->FirstUnlock();
    EXPECT_EQ(Lent(), 1);
    Step(9.1f);
    EXPECT_EQ(Lent(), 4);
}

TEST_F(CustomersTest, OnceUnlockedEveryTenthCustomerIsSpecialAndTheCameraShowsTheFirstOneOnce) {
    Upgradable* unlock = Record("Vip", UpgradeType::Income, 0, 0, 0, 1);
    customers->customersCount = unlock;
    Start(40);
    Note();
    Step(31);
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_EQ(std::count(special.begin(), special.end(), true), 0);
    EXPECT_EQ(customers->CustomersSinceSpecial(), 0);

    unlock->Upgrade();
    EXPECT_TRUE(customers->CanSpawnSpecial());
    Step(60);
    ASSERT_EQ(seen.size(), 31u);
    for (std::size_t i = 11; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        const bool tenth = (i - 10) % 10 == 0;
        EXPECT_EQ(special[i], tenth);
        // The camera closes in on the first special customer only.
        EXPECT_EQ(zoomedAtSpawn[i], i == 20);
    }
    EXPECT_EQ(eng::GameStores::Of(engine).preferences().GetInt(CustomersController::kFirstTimeZoomOnVIP, 0),
              1);
    // A special customer wears the marker and its one special model until it reaches the till.
    EXPECT_TRUE(seen[30]->gameObject().Find("VipMarker")->ActiveSelf());
    EXPECT_TRUE(seen[30]->gameObject().Find("Models/Gold")->ActiveSelf());
    EXPECT_FALSE(seen[29]->gameObject().Find("VipMarker")->ActiveSelf());
    EXPECT_FALSE(seen[29]->gameObject().Find("Models/Gold")->ActiveSelf());
}

TEST_F(CustomersTest, ASpecialCustomerDoesNotMoveTheCameraWhenItHasShownOneBefore) {
    eng::GameStores::Of(engine).preferences().SetInt(CustomersController::kFirstTimeZoomOnVIP, 1);
    customers->customersCount = Record("Vip", UpgradeType::Income, 0, 0, 1, 1);
    customers->timesToSpawnSpecial = 2;
    Start(10);
    Note();
    Step(10);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(special[0], false);
    EXPECT_EQ(special[1], true);
    EXPECT_EQ(std::count(zoomedAtSpawn.begin(), zoomedAtSpawn.end(), true), 0);
    EXPECT_EQ(cameraController->InputHolds(), 0);
}

TEST_F(CustomersTest, ThePanelRisesWithTheStackFromTheFifthItemOn) {
    Start();
    ASSERT_TRUE(StepUntil([&] { return !till->sales.empty(); }, 30));
    CustomerBehaviour* c = seen[0];
    const float start = c->TaskPanel()->transform().Position().y;
    for (int item = 1; item <= 7; ++item) {
        c->Task()->ItemsCount = 7 - item;
        c->Task()->ReportProgress();
        const float rise = c->TaskPanel()->transform().Position().y - start;
        EXPECT_NEAR(rise, 0.25f * static_cast<float>(std::max(0, item - 4)), 1e-5f) << "item " << item;
    }
    EXPECT_EQ(c->times, 7);
}

// The shipped till, with a cashier: the customers are served from its shelf without the worker.
TEST_F(CustomersTest, TheTillServesEachCustomerFromItsShelfAndSendsItOut) {
    eng::GameObject* tillObject = scene->CreateObject("RealTill", &productions->gameObject());
    auto* register_ = tillObject->AddComponent<CashRegister>();
    register_->IsOpened = true;
    register_->peoples = Record("Cashier", UpgradeType::ProductionSpeed, 0, 0, 1, 1);
    register_->scenario = scene->CreateObject("Scenario", tillObject)->AddComponent<BaseScenario>();
    register_->scenario->cycleTime = 1;
    register_->workPoint = Point("Work", PointType::None, {0, 1, -1}, tillObject);
    register_->productionContainer =
        Stack<Container>("Money", ContainerType::Money, 40, {2, 0, -1}, tillObject);
    // The till's shelf is also the shelf the orders are made from.
    shelves->gameObject().SetParent(tillObject);
    auto* shelf =
        Stack<DrawContainer>("Boards", ContainerType::Draw_Boards, 40, {-2, 0, -1}, &shelves->gameObject());
    shelf->itemsType = ItemType::Board;
    shelf->num = 7;
    // The stand-in stays out of this sale.
    till->productionType = ProductionType::Conveyour;
    Start();
    Fill(shelf, ItemType::Board, 6);
    // Two boards a customer at level 1, five coins each; three customers empty the shelf and walk out.
    ASSERT_TRUE(StepUntil(
        [&] { return seen.size() >= 3 && !Lends(seen[0]) && !Lends(seen[1]) && !Lends(seen[2]); }, 60));
    EXPECT_EQ(shelf->GetItemsCount(), 0);
    EXPECT_EQ(register_->productionContainer->GetItemsCount(), 30);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)]->OwnContainer()->GetItemsCount(), 0);
}

class LogBuyersTest : public CustomersTest {
  protected:
    TestStation* Station(const char* name, Vec3 at, bool opened) {
        auto* s = scene->CreateObject(name, &productions->gameObject())->AddComponent<TestStation>();
        s->transform().SetPosition(at);
        s->IsOpened = opened;
        s->place = Point(std::string(name) + "Place", PointType::ProductionPoint, at + Vec3{0, 0, 1});
        return s;
    }
};

TEST_F(LogBuyersTest, ALogBuyerWaitsForAUsableStationThenGoesThereAndLeavesWhenItIsDone) {
    // Nothing on the shelves: the customer orders logs.
    TestStation* busy = Station("Busy", {-20, 0, 0}, true);
    busy->busy = true;
    TestStation* locked = Station("Locked", {8, 0, 0}, false);
    Start();
    ASSERT_TRUE(StepUntil([&] { return !till->sales.empty(); }, 30));
    CustomerBehaviour* c = seen[0];
    TestAnimations animations;
    c->SetAnimationsController(&animations);
    ASSERT_EQ(till->sales[0].task->ItemType, ItemType::Log);
    till->HandOver();
    EXPECT_EQ(animations.carry, std::vector<bool>{true});
    till->Finish();

    // No station takes it yet: it shows the sign and keeps the till, so the line behind it waits.
    eng::GameObject* sign = c->gameObject().Find("FullSign");
    EXPECT_TRUE(sign->ActiveSelf());
    Step(5);
    EXPECT_EQ(c->GetCurrentPoint(), entrance->BlockPoints()[0]);
    EXPECT_EQ(till->sales.size(), 1u);

    locked->Open();
    EXPECT_FALSE(sign->ActiveSelf());
    EXPECT_EQ(locked->customers, std::vector<IStationCustomer*>{c});
    EXPECT_EQ(c->DestinationPoint(), locked->place);
    // The other station's cleaning no longer reaches it.
    busy->Clean();
    EXPECT_TRUE(busy->customers.empty());

    ASSERT_TRUE(StepUntil([&] { return locked->starts == 1; }, 20));
    EXPECT_EQ(busy->starts, 0);
    // Meanwhile the next customer took the till.
    EXPECT_TRUE(StepUntil([&] { return till->sales.size() == 2; }, 10));

    // The station pulls the logs out of its arms, strips them and sends it on.
    auto* bin = Stack<Container>("Bin", ContainerType::Draw_Logs, 30, {8, 0, 3});
    bin->GetPool(handler);
    bin->Init();
    c->OwnContainer()->DrawFromTo(30, bin);
    ASSERT_TRUE(StepUntil([&] { return c->OwnContainer()->IsEmpty() && animations.carry.size() == 2; }, 5));
    EXPECT_EQ(animations.carry.back(), false);
    locked->Done();
    EXPECT_EQ(animations.carry.back(), true);
    EXPECT_TRUE(locked->place->IsFree());
    EXPECT_EQ(c->DestinationPoint(), exit->BlockPoints()[0]);
    EXPECT_TRUE(StepUntil([&] { return !Lends(c); }, 20));
}

TEST_F(LogBuyersTest, ABoardBuyerWalksStraightOutEvenWithAStationFree) {
    TestStation* station = Station("Station", {8, 0, 0}, true);
    Shelf(ItemType::Board, 5);
    Start();
    ASSERT_TRUE(StepUntil([&] { return !till->sales.empty(); }, 30));
    till->HandOver();
    till->Finish();
    EXPECT_EQ(seen[0]->DestinationPoint(), exit->BlockPoints()[0]);
    EXPECT_TRUE(station->customers.empty());
}

class CarsTest : public CustomersTest {
  protected:
    void SetUp() override {
        CustomersTest::SetUp();
        eng::GameObject* carTemplate = scene->CreateObject("CarTemplate");
        carTemplate->AddComponent<TestCar>();
        carTemplate->AddComponent<eng::NavAgent>();
        carTemplate->SetActive(false);
        carsPool = AddPool<CarsPool>("Cars", carTemplate, 2);
        Point("CarSpawn", PointType::CarSpawnPoint, {20, 0, 6});
        carRegister =
            scene->CreateObject("CarTill", &productions->gameObject())->AddComponent<TestCarRegister>();
        carLine = Block("CarLine", 4, 2, PointType::CarActionPoint, {20, 0, 0}, PointType::CarQueue);
    }
    TestCar* LentCar() const {
        return carsPool->Bots().empty() ? nullptr : static_cast<TestCar*>(carsPool->Bots().back());
    }
    CarsPool* carsPool = nullptr;
    TestCarRegister* carRegister = nullptr;
    QueueBlock* carLine = nullptr;
};

TEST_F(CarsTest, OneCarAtATimeTheNextComesWhenTheCountdownAfterTheServedCarEnds) {
    Start();
    TestCar* car = LentCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->lives, 1);
    EXPECT_EQ(car->args.spawnPoint, points->GetPoint(PointType::CarSpawnPoint));
    EXPECT_EQ(car->args.productionsController, productions);
    // The camera looks at the first car ever half a second after it appears.
    Step(0.4f);
    EXPECT_EQ(cameraController->InputHolds(), 0);
    Step(0.2f);
    EXPECT_EQ(cameraController->InputHolds(), 1);
    EXPECT_EQ(cameraController->zoomCamera->FollowTarget(), &car->gameObject());

    ASSERT_TRUE(StepUntil([&] { return car->GetCurrentPoint() == carLine->BlockPoints()[0]; }, 20));
    Step(5);
    EXPECT_EQ(carsPool->Bots().size(), 1u);
    EXPECT_TRUE(carRegister->timers.empty());

    car->DriveOff();
    ASSERT_EQ(carRegister->timers, std::vector<float>{180});
    EXPECT_TRUE(carsPool->Bots().empty());
    carRegister->EndTimer();
    ASSERT_EQ(carsPool->Bots().size(), 1u);
    EXPECT_EQ(carRegister->OnTimerEnds.Count(), 0);
    Step(1);
    // Only the first car is shown.
    EXPECT_EQ(cameraController->InputHolds(), 0);
    // The next served car starts the next countdown.
    TestCar* next = LentCar();
    ASSERT_TRUE(StepUntil([&] { return next->GetCurrentPoint() == carLine->BlockPoints()[0]; }, 20));
    next->DriveOff();
    EXPECT_EQ(carRegister->timers.size(), 2u);
}

}  // namespace
