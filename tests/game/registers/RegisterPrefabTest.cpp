// The authored register as the maps place it: its pieces are wired, and customers from the spawn point walk
// the entrance line to its till, are served from its shelf while the worker stands in its serve zone, pay
// into its money pile and leave by the way out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RegisterFixture.h"
#include "ai/CharactersPool.h"
#include "ai/CustomerBehaviour.h"
#include "ai/CustomersController.h"
#include "ai/QueueBlock.h"
#include "ai/RoomQueueSystem.h"
#include "ai/TaskControllerSystem.h"
#include "platform/core/TypeRegistry.h"
#include "world/AIContainer.h"
#include "world/ITaskPanel.h"
#include "world/PointsSystem.h"
#include "world/TasksPool.h"
#include "world/UniversalDrawContainer.h"

namespace {

// The order panel the task-panel pool lends out; nothing to show in a test.
class QuietPanel : public BaseView, public ITaskPanel {
  public:
    std::shared_ptr<TasksOnLevel> order;
    void Show(eng::GameObject*) override {}
    void SetupTask(const std::shared_ptr<TasksOnLevel>& taskConfig) override { order = taskConfig; }
    void Reset() override { order.reset(); }
};

class RegisterPrefabTest : public RegisterFixture {
  protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        auto& r = eng::TypeRegistry::Instance();
        if (!r.FindByName("QuietPanel")) r.AddComponent<QuietPanel>("QuietPanel");
    }
    // The prefab under the productions, its shared records loaded for map 0 as the bootstrap does.
    CashRegister* Place() {
        eng::GameObject* copy =
            scene->Instantiate(*Content().Prefab("prefabs/Register.json"), &productions->gameObject());
        copy->SetActive(true);
        auto* till = copy->GetComponent<CashRegister>();
        EXPECT_NE(till, nullptr);
        for (Upgradable* record : {till->income, till->peoples}) {
            EXPECT_NE(record, nullptr);
            if (!record) continue;
            record->Init(engine, 0);
        }
        return till;
    }
    UniversalDrawContainer* Shelves(CashRegister* till) {
        return till->gameObject().GetComponentInChildren<UniversalDrawContainer>();
    }
    eng::Vec3 ZoneAt(CashRegister* till) { return till->_listener->transform().Position(); }
    int Coins(CashRegister* till) const { return Count(till->productionContainer, ItemType::Money); }
};

TEST_F(RegisterPrefabTest, TheTillHasItsShelvesMoneyPileServeZoneAndHiddenCashier) {
    CashRegister* till = Place();
    Bootstrap();
    EXPECT_EQ(till->productionType, ProductionType::Kassa);
    EXPECT_EQ(till->productionSystem.itemFrom.ItemType, ItemType::Money);
    EXPECT_FALSE(till->isLoop);
    EXPECT_EQ(till->income->UpgradeType, UpgradeType::Income);

    std::vector<ItemType> kinds;
    for (DrawContainer* shelf : till->_containers) kinds.push_back(shelf->itemsType);
    EXPECT_EQ(kinds, (std::vector<ItemType>{ItemType::Log, ItemType::Board, ItemType::Paper}));
    for (DrawContainer* shelf : till->_containers) {
        EXPECT_FALSE(shelf->IsOpened);
        EXPECT_FALSE(shelf->IsFull());
    }
    UniversalDrawContainer* shelves = Shelves(till);
    ASSERT_NE(shelves, nullptr);
    EXPECT_EQ(shelves->gameObject().Layer(), GameLayers::COLLECT_LAYER);
    shelves->Initialize();
    EXPECT_EQ(shelves->GetContainer(ItemType::Board), till->ShelfFor(ItemType::Board));

    auto* money = dynamic_cast<MoneyContainer*>(till->productionContainer);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->gameObject().Layer(), GameLayers::COLLECT_LAYER);
    EXPECT_NE(money->gameObject().GetComponent<eng::BoxCollider>(), nullptr);
    ASSERT_NE(till->_listener, nullptr);
    EXPECT_EQ(till->_listener->gameObject().Layer(), GameLayers::COLLECT_LAYER);
    ASSERT_NE(till->sprite, nullptr);
    EXPECT_EQ(till->sprite->color, eng::Color::White());
    auto* scenario = dynamic_cast<CashRegisterScenario*>(till->scenario);
    ASSERT_NE(scenario, nullptr);
    ASSERT_NE(scenario->cashier, nullptr);
    EXPECT_FALSE(scenario->cashier->gameObject().ActiveSelf());

    till->Open();
    for (DrawContainer* shelf : till->_containers) EXPECT_TRUE(shelf->IsOpened);
    EXPECT_TRUE(money->IsOpened);
}

TEST_F(RegisterPrefabTest, CustomersQueueBuyAtTheTillWhileTheWorkerStandsThereAndLeave) {
    CashRegister* till = Place();
    // The entrance line ends at the till's customer side; the way out leads off to the right.
    auto point = [&](const std::string& name, PointType type, eng::Vec3 at, eng::GameObject* parent) {
        auto* p = Object(name, parent, at)->AddComponent<PointView>();
        p->SetType(type);
        return p;
    };
    auto* entrance = Object("Entrance", root, {0, 0, 1.3f})->AddComponent<QueueBlock>();
    entrance->SetRoom(1, 1);
    for (int i = 0; i < 3; ++i)
        point("E" + std::to_string(i), i == 0 ? PointType::CashRegister : PointType::CashQueue,
              {0, 0, 1.2f * static_cast<float>(i)}, &entrance->gameObject());
    auto* exit = Object("Exit", root, {6, 0, 6})->AddComponent<QueueBlock>();
    exit->SetRoom(3, 1);
    point("Out", PointType::ExitPoint, {}, &exit->gameObject());
    point("Spawn", PointType::SpawnPoint, {0, 0, 9}, root);

    auto* customersPool = AddPool<CharactersPool>("Customers", Content().Prefab("prefabs/Customer.json"), 2);
    eng::GameObject* panel = Object("PanelTemplate", nullptr);
    panel->AddComponent<QuietPanel>();
    panel->SetActive(false);
    AddPool<TasksPool>("Panels", panel, 2);
    auto* points = scene->CreateObject("Points")->AddComponent<PointsSystem>();
    auto* queues = scene->CreateObject("Queues")->AddComponent<RoomQueueSystem>();
    queues->sceneRoot = root;
    auto* tasks = scene->CreateObject("Tasks")->AddComponent<TaskControllerSystem>();
    tasks->root = root;
    auto* customers = scene->CreateObject("Customers", root)->AddComponent<CustomersController>();

    // The bootstrap's order: pools, points, productions, drop groups, orders, queues, spawner.
    points->Initialize(root);
    Bootstrap();
    till->Open();
    Shelves(till)->Initialize();
    DrawContainer* boards = till->ShelfFor(ItemType::Board);
    Fill(boards, ItemType::Board, 12);
    tasks->Initialize();
    queues->Initialize();
    customers->Initialize(queues, handler, points, root);

    ASSERT_EQ(customersPool->Bots().size(), 1u);
    auto* first = static_cast<CustomerBehaviour*>(customersPool->Bots()[0]);
    ASSERT_TRUE(RunUntil([&] { return till->_taskItem != nullptr; }, 30));
    EXPECT_EQ(till->_taskItem, first->Task());
    EXPECT_EQ(till->_botContainer, first->OwnContainer());
    const int ordered = till->_taskItem->ItemsCount;
    EXPECT_EQ(till->_taskItem->ItemType, ItemType::Board);
    ASSERT_GE(ordered, 1);

    // Nobody at the till: the customer waits with its order.
    Run(3);
    EXPECT_EQ(first->OwnContainer()->GetItemsCount(), 0);
    EXPECT_EQ(Count(boards, ItemType::Board), 12);

    WalkTo(ZoneAt(till));
    EXPECT_EQ(till->sprite->color, till->spriteColor);
    ASSERT_TRUE(RunUntil([&] { return Coins(till) == ordered * 5; }, 10));
    EXPECT_EQ(first->OwnContainer()->GetItemsCount(), ordered);
    EXPECT_EQ(Count(boards, ItemType::Board), 12 - ordered);
    EXPECT_EQ(first->Task()->ItemsCount, 0);
    EXPECT_EQ(first->DestinationPoint(), exit->BlockPoints()[0]);

    // It walks out and goes back to its pool; the next customer in line is at the till with its own order.
    auto lent = [&](const CustomerBehaviour* c) {
        for (BaseAI* bot : customersPool->Bots())
            if (bot == c) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil([&] { return !lent(first); }, 30));
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return till->_taskItem != nullptr; }, 30));
    EXPECT_NE(till->_botContainer, first->OwnContainer());
}

}  // namespace

// The bed's places as the car prefab lays them out: items on one layer (logs and boards, the longest at
// 0.9 m by up to 0.3 m) never cover each other, and none hangs over the bed's walls or into the cab.
TEST_F(RegisterPrefabTest, AFullCarBedKeepsEveryItemApartInsideTheBed) {
    eng::GameObject* car =
        scene->Instantiate(*Content().Prefab("prefabs/CarBot.json"), &productions->gameObject());
    auto* bed = car->GetComponentInChildren<AIContainer>(true);
    ASSERT_NE(bed, nullptr);
    ASSERT_EQ(bed->containerPoints.size(), 36u);

    struct Footprint {
        eng::Vec3 centre, along, across;  // half extents as vectors in the car's frame
    };
    std::vector<Footprint> feet;
    for (const PointView* p : bed->containerPoints) {
        ASSERT_NE(p, nullptr);
        const eng::Transform& t = p->transform();
        const eng::Quat turn = t.Rotation();
        feet.push_back({t.Position() - car->transform().Position(), turn * eng::Vec3(0.45f, 0, 0),
                        turn * eng::Vec3(0, 0, 0.15f)});
    }
    // Separating axes of two rectangles in the ground plane; touching edges count as apart.
    auto overlap = [](const Footprint& a, const Footprint& b) {
        const eng::Vec3 d = b.centre - a.centre;
        for (eng::Vec3 axis : {a.along, a.across, b.along, b.across}) {
            const eng::Vec3 n = eng::Vec3(axis.x, 0, axis.z).Normalized();
            auto reach = [&](const Footprint& f) {
                return std::abs(eng::Dot(f.along, n)) + std::abs(eng::Dot(f.across, n));
            };
            if (std::abs(eng::Dot(d, n)) >= reach(a) + reach(b) - 1e-3f) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < feet.size(); ++i) {
        const Footprint& f = feet[i];
        SCOPED_TRACE("place " + std::to_string(i));
        const float dx = std::abs(f.along.x) + std::abs(f.across.x),
                    dz = std::abs(f.along.z) + std::abs(f.across.z);
        EXPECT_LE(std::abs(f.centre.x) + dx, 0.76f);  // the side walls' inner faces
        EXPECT_GE(f.centre.z - dz, -1.58f);           // the tailgate's
        EXPECT_LE(f.centre.z + dz, -0.12f);           // the cab's back
        for (std::size_t j = i + 1; j < feet.size(); ++j)
            if (std::abs(feet[j].centre.y - f.centre.y) < 0.1f) {
                EXPECT_FALSE(overlap(f, feet[j])) << "and " << j;
            }
    }
}
