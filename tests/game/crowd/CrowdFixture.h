#pragma once
// A game scene as the bootstrap leaves it for the crowd: in-memory stores, the item pool, the points
// registry, the queues and the productions under one root, and helpers that lay out lines of points,
// shelves and output stacks in code. Stat records outlive the scene, as the shared assets do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestKit.h"
#include "StatRecords.h"
#include "ai/AiTypes.h"
#include "ai/CrowdTypes.h"
#include "ai/QueueBlock.h"
#include "ai/RoomQueueSystem.h"
#include "ai/TaskControllerSystem.h"
#include "common/CommonTypes.h"
#include "common/Enums.h"
#include "common/Interfaces.h"
#include "common/Random.h"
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
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/TweenEngine.h"
#include "player/PlayerTypes.h"
#include "presentation/PresentationTypes.h"
#include "production/ProductionTypes.h"
#include "production/ProductionsController.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "world/CollectableItem.h"
#include "world/Container.h"
#include "world/DrawContainer.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"
#include "world/PointsSystem.h"
#include "world/PoolHandler.h"
#include "world/ProductionContainer.h"
#include "world/UniversalDrawContainer.h"
#include "world/WorldTypes.h"
#include "zones/ZonesTypes.h"

class CrowdFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterCommonTypes();
        RegisterEconomyTypes();
        RegisterZonesTypes();
        eng::RegisterRenderTypes();
        eng::RegisterAnimTypes();  // the characters' prefabs walk and carry through an animator
        RegisterPlayerTypes();
        eng::RegisterNavTypes();
        eng::RegisterPhysicsTypes();
        eng::RegisterParticleTypes();
        eng::RegisterCameraTypes();
        RegisterWorldTypes();
        RegisterUiGameTypes();
        RegisterTutorialTypes();
        RegisterProductionTypes();
        RegisterPresentationTypes();
        RegisterAiTypes();
        RegisterCrowdTypes();
        Random::Of(engine).Seed(7);
        eng::TweenEngine::Of(engine).Clear();
        eng::GameStores::Of(engine).OpenInMemory();
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        scene = engine.ActiveScene();
        auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        save->mapId = 0;
        save->Init();
        root = scene->CreateObject("Root");
        points = scene->CreateObject("Points")->AddComponent<PointsSystem>();
        // As in the shipped maps, the pools live beside the root, not under it: the start hands the pools to
        // what is under the root only, so pooled characters must find the items pool themselves.
        eng::GameObject* poolsObject = scene->CreateObject("Pools");
        handler = poolsObject->AddComponent<PoolHandler>();
        itemsPool = AddPool<ItemsPool>("Items", Content().Prefab("prefabs/Item.json"), 60);
        queues = scene->CreateObject("Queues")->AddComponent<RoomQueueSystem>();
        queues->sceneRoot = root;
        productions = scene->CreateObject("Productions", root)->AddComponent<ProductionsController>();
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

    PointView* Point(const std::string& name, PointType type, eng::Vec3 position,
                     eng::GameObject* parent = nullptr) {
        eng::GameObject* o = scene->CreateObject(name, parent ? parent : root);
        o->transform().SetPosition(position);
        auto* p = o->AddComponent<PointView>();
        p->SetType(type);
        return p;
    }

    // A line of `count` points from `origin` along +z, head first: the head of type `head`, the rest `rest`.
    QueueBlock* Block(const std::string& name, int room, int count, PointType head, eng::Vec3 origin,
                      PointType rest = PointType::CashQueue, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = scene->CreateObject(name, parent ? parent : root);
        o->transform().SetPosition(origin);
        auto* block = o->AddComponent<QueueBlock>();
        block->SetRoom(room, 1);
        for (int i = 0; i < count; ++i)
            Point(name + std::to_string(i), i == 0 ? head : rest,
                  origin + eng::Vec3{0, 0, 1.2f * static_cast<float>(i)}, o);
        return block;
    }

    // A container whose points the designer laid out: `count` places stacked 0.2 apart.
    template <class C>
    C* Stack(const std::string& name, ContainerType type, int count, eng::Vec3 position,
             eng::GameObject* parent = nullptr) {
        eng::GameObject* o = scene->CreateObject(name, parent ? parent : root);
        o->transform().SetPosition(position);
        auto* c = o->AddComponent<C>();
        c->containerType = type;
        if constexpr (requires { c->custom; }) c->custom = true;
        test_support::AddStackedPoints(*scene, *c, count, 0.2f);
        return c;
    }

    // Items of a kind placed into `c` at once.
    void Fill(Container* c, ItemType kind, int count) {
        for (int i = 0; i < count; ++i) c->ForceMoveToContainer(itemsPool->GetItem(kind));
    }

    // What the bootstrap does before the crowd starts: pools, points, every container's pools, productions.
    void Bootstrap() {
        handler->Initialize();
        points->Initialize(root);
        std::vector<IPoolClaimer*> claimers;
        root->GetComponentsInChildren(claimers, true);
        for (IPoolClaimer* c : claimers) c->GetPool(handler);
        productions->Initialize();
    }

    Upgradable* Record(const char* name, UpgradeType type, float start, float increment, int level, int max) {
        return records.Add(engine, {name, type, start, increment, level, max});
    }

    void Run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Frame(dt);
    }
    // Steps until `done` holds or `seconds` pass; true when it held.
    template <class F>
    bool RunUntil(F done, float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds; t += dt) {
            if (done()) return true;
            engine.Frame(dt);
        }
        return done();
    }

    test_support::StatRecords records;
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    eng::GameObject* root = nullptr;
    PointsSystem* points = nullptr;
    PoolHandler* handler = nullptr;
    ItemsPool* itemsPool = nullptr;
    RoomQueueSystem* queues = nullptr;
    ProductionsController* productions = nullptr;
};
