#pragma once
// A mill scene for the registers: in-memory stores, the content's item pool (its prices), a productions
// controller under the scene root and a worker body that can step into and out of trigger volumes. Helpers
// build a till in code (shelves, money pile, serve zone and its marker, the cashier) or place the authored
// register prefab, and stand in for a customer or a car at the register.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameTestKit.h"
#include "StatRecords.h"
#include "Subscriptions.h"
#include "ai/AiTypes.h"
#include "ai/CrowdTypes.h"
#include "common/CommonTypes.h"
#include "common/GameLayers.h"
#include "common/Interfaces.h"
#include "common/OneTask.h"
#include "common/Random.h"
#include "common/TasksOnLevel.h"
#include "economy/EconomyTypes.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "platform/anim/AnimTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavTypes.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiTypes.h"
#include "player/AnimationsController.h"
#include "player/PlayerTypes.h"
#include "presentation/PresentationTypes.h"
#include "production/CarCashRegister.h"
#include "production/CashRegister.h"
#include "production/CashRegisterScenario.h"
#include "production/ProductionTypes.h"
#include "production/ProductionsController.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "world/AIContainer.h"
#include "world/CollectableItem.h"
#include "world/CollisionListener.h"
#include "world/Container.h"
#include "world/DrawContainer.h"
#include "world/ItemsPool.h"
#include "world/MoneyContainer.h"
#include "world/PlayerContainer.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/WorldTypes.h"
#include "zones/ZonesTypes.h"

class RegisterFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.01f;

    void SetUp() override {
        eng::RegisterRenderTypes();
        eng::RegisterAnimTypes();
        eng::RegisterPhysicsTypes();
        eng::RegisterParticleTypes();
        eng::RegisterNavTypes();
        eng::RegisterCameraTypes();
        eng::RegisterUiTypes();
        RegisterCommonTypes();
        RegisterWorldTypes();
        RegisterUiGameTypes();
        RegisterTutorialTypes();
        RegisterEconomyTypes();
        RegisterZonesTypes();
        RegisterAiTypes();
        RegisterCrowdTypes();
        RegisterPlayerTypes();
        RegisterProductionTypes();
        RegisterPresentationTypes();
        Random::Of(engine).Seed(7);
        eng::TweenEngine::Of(engine).Clear();
        eng::GameStores::Of(engine).OpenInMemory();
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        scene = engine.ActiveScene();
        engine.time().fixedDeltaTime = 0.02f;
        auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        save->mapId = 0;
        save->Init();
        root = scene->CreateObject("Root");
        handler = scene->CreateObject("Pools", root)->AddComponent<PoolHandler>();
        itemsPool = AddPool<ItemsPool>("Items", Content().Prefab("prefabs/Item.json"), 60);
        productions = scene->CreateObject("Productions", root)->AddComponent<ProductionsController>();
        MakeWorker();
    }
    void TearDown() override {
        eng::TweenEngine::Of(engine).Clear();
        eng::GameStores::Of(engine).Close();
    }

    static eng::Content& Content() { return test_support::ShippedContent(); }

    template <class P>
    P* AddPool(const char* name, eng::GameObject* pattern, int count) {
        return test_support::AddPool<P>(*scene, *handler, &handler->gameObject(), name, pattern, count);
    }

    // What the bootstrap does before anything runs: pools, every claimer's pools, the productions.
    void Bootstrap() {
        handler->Initialize();
        std::vector<IPoolClaimer*> claimers;
        root->GetComponentsInChildren(claimers, true);
        for (IPoolClaimer* c : claimers) c->GetPool(handler);
        stack->GetPool(handler);
        stack->Init();
        productions->Initialize();
    }

    // A stat record as the designer writes it; the level is what this map has bought.
    Upgradable* Record(const char* name, UpgradeType type, float start, float increment, int level) {
        return records.Add(engine, {name, type, start, increment, level});
    }

    eng::GameObject* Object(const std::string& name, eng::GameObject* parent, eng::Vec3 at = {}) {
        eng::GameObject* o = scene->CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        return o;
    }
    void AddPoints(Container* c, int count) { test_support::AddStackedPoints(*scene, *c, count, 0.2f); }
    // A trigger box on the collectables' layer.
    eng::GameObject* Volume(const std::string& name, eng::GameObject* parent, eng::Vec3 at) {
        eng::GameObject* o = Object(name, parent, at);
        test_support::MakeCollectVolume(*o, {2, 1, 2});
        return o;
    }

    // A till as the designer lays it out: a scenario with a hidden cashier, a work point, a money pile, a
    // board shelf and a log shelf, and the serve zone with its marker 3 units in front of the counter.
    CashRegister* MakeTill(Upgradable* income = nullptr, Upgradable* cashierRecord = nullptr) {
        eng::GameObject* o = Object("Till", &productions->gameObject());
        auto* till = o->AddComponent<CashRegister>();
        till->income = income;
        till->peoples = cashierRecord;
        auto* scenarioObject = Object("Scenario", o);
        auto* scenario = scenarioObject->AddComponent<CashRegisterScenario>();
        scenario->cycleTime = 1.5f;
        eng::GameObject* cashierObject = Object("Cashier", scenarioObject);
        scenario->cashier = cashierObject->AddComponent<AnimationsController>();
        cashierObject->SetActive(false);
        till->scenario = scenario;
        till->workPoint = Object("WorkPoint", o, {0, 1, 0})->AddComponent<PointView>();
        auto* money = Object("Money", o, {3, 0, 0})->AddComponent<MoneyContainer>();
        money->containerPoints.push_back(Object("Cell", &money->gameObject())->AddComponent<PointView>());
        till->productionContainer = money;
        boards = Shelf("Boards", o, ItemType::Board, ContainerType::Draw_Boards, {-2, 0, 0});
        logs = Shelf("Logs", o, ItemType::Log, ContainerType::Draw_Logs, {-4, 0, 0});
        eng::GameObject* zone = Volume("Zone", o, {0, 0, -3});
        till->_listener = zone->AddComponent<CollisionListener>();
        marker = Object("Marker", zone)->AddComponent<eng::MeshRenderer>();
        marker->color = eng::Color::White();
        till->sprite = marker;
        till->spriteColor = {0, 1, 0, 1};
        return till;
    }
    DrawContainer* Shelf(const char* name, eng::GameObject* parent, ItemType kind, ContainerType type,
                         eng::Vec3 at) {
        auto* shelf = Object(name, parent, at)->AddComponent<DrawContainer>();
        shelf->custom = true;
        shelf->containerType = type;
        shelf->itemsType = kind;
        AddPoints(shelf, 30);
        return shelf;
    }

    // Items of a kind put on a container at once, as a worker's drop ends.
    void Fill(Container* c, ItemType kind, int count) {
        for (int i = 0; i < count; ++i) c->ForceMoveToContainer(itemsPool->GetItem(kind));
    }
    static int Count(const Container* c, ItemType kind) {
        const NeedItems* r = c ? c->Record(kind) : nullptr;
        return r ? r->Count : 0;
    }

    // A customer at the till: its load, its order line and what the register told it.
    struct Buyer {
        AIContainer* load = nullptr;
        std::shared_ptr<OneTask> task;
        std::vector<int> updates;
        int starts = 0;
        int ends = 0;
        double startTime = -1;
        double endTime = -1;
    };
    std::unique_ptr<Buyer> MakeBuyer(ItemType kind, int count, int loadPoints = 30) {
        auto buyer = std::make_unique<Buyer>();
        eng::GameObject* o = Object("Buyer" + std::to_string(++buyers), root, {0, 0, 2});
        buyer->load = o->AddComponent<AIContainer>();
        buyer->load->containerUpgradable =
            Record("Load", UpgradeType::ProductionCapacity, static_cast<float>(loadPoints), 0, 0);
        AddPoints(buyer->load, loadPoints);
        buyer->load->GetPool(handler);
        buyer->load->Init();
        buyer->task = std::make_shared<OneTask>();
        buyer->task->ItemType = kind;
        buyer->task->ItemsCount = count;
        Buyer* b = buyer.get();
        held += buyer->task->OnTaskUpdate.Add([b](int left) { b->updates.push_back(left); });
        return buyer;
    }
    void Order(CashRegister* till, Buyer& b, bool special = false) {
        Buyer* p = &b;
        till->SetupTask(
            b.task, b.load,
            [this, p] {
                ++p->starts;
                p->startTime = Now();
            },
            [this, p] {
                ++p->ends;
                p->endTime = Now();
            },
            special);
    }

    // The worker: a trigger capsule on the player's layer, with a carried stack, parked away from
    // everything until a test walks him somewhere.
    void MakeWorker() {
        worker = Object("Worker", nullptr, {20, 0, 20});
        test_support::MakeWorkerBody(*worker);
        stack = Object("Stack", worker)->AddComponent<PlayerContainer>();
        stack->containerUpgradable = Record("BackStack", UpgradeType::PlayerCapacity, 12, 0, 0);
        stack->firstPoint = Object("Back", worker, {0, 1, -0.4f});
        AddPoints(stack, 12);
    }
    void WalkTo(eng::Vec3 at) {
        worker->transform().SetPosition(at);
        Run(0.05f);
    }
    void WalkAway() { WalkTo({20, 0, 20}); }

    double Now() { return engine.time().time; }
    void Run(float seconds) {
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) engine.Frame(kDt);
    }
    // Steps until `done` holds, at most `limit` seconds; false when it never did.
    template <class F>
    bool RunUntil(F done, float limit) {
        const double end = Now() + limit;
        while (!done()) {
            if (Now() >= end) return false;
            engine.Frame(kDt);
        }
        return true;
    }

    // Declared before the engine: records are shared assets that outlive the scene.
    test_support::StatRecords records;
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    eng::GameObject* root = nullptr;
    PoolHandler* handler = nullptr;
    ItemsPool* itemsPool = nullptr;
    ProductionsController* productions = nullptr;
    eng::GameObject* worker = nullptr;
    PlayerContainer* stack = nullptr;
    DrawContainer* boards = nullptr;
    DrawContainer* logs = nullptr;
    eng::MeshRenderer* marker = nullptr;
    int buyers = 0;
    test_support::Subscriptions held;
};
