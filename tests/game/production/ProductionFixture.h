#pragma once
// A scene with in-memory stores, an item pool and helpers that build machines in code: a production with
// its scenario, work point and output pile under a ProductionsController, as a designer would lay it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestKit.h"
#include "Subscriptions.h"
#include "common/CommonTypes.h"
#include "common/Enums.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/TweenEngine.h"
#include "production/BaseProduction.h"
#include "production/BaseScenario.h"
#include "production/ProductionTypes.h"
#include "production/ProductionsController.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "world/CollectableItem.h"
#include "world/Container.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/ProductionContainer.h"
#include "world/ViewConfig.h"
#include "world/WorldTypes.h"

class ProductionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterCommonTypes();
        eng::RegisterRenderTypes();
        eng::RegisterAnimTypes();
        RegisterWorldTypes();
        RegisterUiGameTypes();
        RegisterTutorialTypes();
        RegisterProductionTypes();
        eng::GameStores::Of(engine).OpenInMemory();
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        scene = engine.ActiveScene();
        auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        save->mapId = 0;
        save->Init();
        MakeItemPool();
        controller = scene->CreateObject("Productions")->AddComponent<ProductionsController>();
    }
    void TearDown() override {
        eng::TweenEngine::Of(engine).Clear();
        eng::GameStores::Of(engine).Close();
    }

    // A speed or capacity record as the designer writes it, at a given level.
    void SetRecord(Upgradable& record, const char* name, float start, float increment, int level = 0) {
        record.SetName(name);
        record.UpgradeType = UpgradeType::ProductionSpeed;
        record.UpgradeMaxLevel = 4;
        record.StartLevelCount = start;
        record.IncrementOnLevel = increment;
        record.Init(engine, 0);
        record.Level = level;
    }

    // Production P with scenario S on a child, a work point and a custom output pile of `pilePoints`
    // places, all under `parent` (the controller's object by default). Pools are handed over as the
    // bootstrap's step 10 does; nothing is initialised.
    template <class P, class S>
    P* MakeProduction(const std::string& name, ProductionType type, Upgradable* speed, int pilePoints,
                      ContainerType pileType = ContainerType::Production_Logs,
                      eng::GameObject* parent = nullptr) {
        eng::GameObject* object = scene->CreateObject(name, parent ? parent : &controller->gameObject());
        auto* production = object->AddComponent<P>();
        production->productionType = type;
        production->productionConfig = speed;
        production->IsOpened = true;
        production->scenario = scene->CreateObject("Scenario", object)->AddComponent<S>();
        production->workPoint = MakePoint("WorkPoint", object, {0, 1, 0});
        production->productionContainer = MakePile(object, pileType, pilePoints);
        production->GetPool(handler);
        return production;
    }

    ProductionContainer* MakePile(eng::GameObject* parent, ContainerType type, int points, int num = 0) {
        eng::GameObject* object = scene->CreateObject("Pile", parent);
        object->transform().SetLocalPosition({3, 0, 0});
        auto* pile = object->AddComponent<ProductionContainer>();
        pile->custom = true;
        pile->containerType = type;
        pile->num = num;
        AddPoints(pile, points);
        pile->GetPool(handler);
        return pile;
    }

    template <class C>
    void AddPoints(C* container, int points) {
        for (int i = 0; i < points; ++i)
            container->containerPoints.push_back(MakePoint("P" + std::to_string(i), &container->gameObject(),
                                                           {0, 0.3f * static_cast<float>(i), 0}));
    }

    PointView* MakePoint(const std::string& name, eng::GameObject* parent, eng::Vec3 at) {
        eng::GameObject* object = scene->CreateObject(name, parent);
        object->transform().SetLocalPosition(at);
        return object->AddComponent<PointView>();
    }

    // The worker's stack, to take items away as the worker would.
    Container* MakeCarrier(int points = 10) {
        auto* carrier = scene->CreateObject("Carrier")->AddComponent<Container>();
        carrier->containerType = ContainerType::Player;
        AddPoints(carrier, points);
        carrier->GetPool(handler);
        carrier->Init();
        return carrier;
    }

    void Fill(Container* c, ItemType kind, int count) {
        for (int i = 0; i < count; ++i) c->ForceMoveToContainer(itemsPool->GetItem(kind));
    }

    int Count(const Container* c, ItemType kind) const {
        const NeedItems* r = c->Record(kind);
        return r ? r->Count : 0;
    }

    double Now() { return engine.time().time; }
    void Run(float seconds) {
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) engine.Frame(dt);
    }
    // Steps until `done` holds, at most `limit` seconds; false when it never did.
    template <class F>
    bool RunUntil(F done, float limit) {
        const double end = Now() + limit;
        while (!done()) {
            if (Now() >= end) return false;
            engine.Frame(dt);
        }
        return true;
    }

    // Declared before the engine: the records are shared assets that outlive the scene.
    Upgradable speed;
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    eng::GameObject* pools = nullptr;
    PoolHandler* handler = nullptr;
    ItemsPool* itemsPool = nullptr;
    ProductionsController* controller = nullptr;
    float dt = 0.005f;

    test_support::Subscriptions held;

  private:
    void MakeItemPool() {
        eng::GameObject* item = &test_support::MakeItemTemplate(*scene)->gameObject();
        pools = scene->CreateObject("Pools");
        handler = pools->AddComponent<PoolHandler>();
        itemsPool = scene->CreateObject("Items", pools)->AddComponent<ItemsPool>();
        itemsPool->itemCount = 40;
        itemsPool->baseView = item->GetComponent<BaseView>();
        handler->pools.push_back(itemsPool);
        handler->Initialize();
    }
};
