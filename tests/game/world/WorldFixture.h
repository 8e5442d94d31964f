/*
 * Builds the small world that the tests run in and tears it down again. SetUp registers the types,
 * opens the stores and installs a scene, then creates the save system, the item template and the
 * pool handler with an initialised pool of 50 items. Tests add pools and containers through the
 * helpers and move time on with Run. The engine owns the scene, and the raw pointers kept here
 * only refer into it.
 */
#pragma once
// A scene with in-memory stores, an item template with one look per kind, an item pool and helpers that
// build containers of plain points: what the world tests start from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestKit.h"
#include "StatRecords.h"
#include "common/CommonTypes.h"
#include "common/Enums.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/TweenEngine.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "world/CollectableItem.h"
#include "world/Container.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/ViewConfig.h"
#include "world/WorldTypes.h"

class WorldFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Types are registered first because the steps below create components, and the stores are
        // opened before SaveSystem is initialised.
        RegisterCommonTypes();
        eng::RegisterRenderTypes();
        RegisterWorldTypes();
        RegisterUiGameTypes();
        RegisterTutorialTypes();
        eng::GameStores::Of(engine).OpenInMemory();
        eng::TweenEngine::Of(engine).SetCapacity(1250, 312);  // as the bootstrap reserves
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        scene = engine.ActiveScene();
        auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        // The map number is set before Init runs.
        save->mapId = 0;
        save->Init();
        itemTemplate = MakeItemTemplate();
        pools = scene->CreateObject("Pools");
        handler = pools->AddComponent<PoolHandler>();
        // Tests count on this size: the fifty-first item drawn makes the pool grow.
        itemsPool = AddPool<ItemsPool>("Items", &itemTemplate->gameObject(), 50);
    }
    void TearDown() override {
        // Tweens are dropped and the stores closed while the engine still exists; it is destroyed
        // only with the fixture, after TearDown.
        eng::TweenEngine::Of(engine).Clear();
        eng::GameStores::Of(engine).Close();
    }

    CollectableItem* MakeItemTemplate() { return test_support::MakeItemTemplate(*scene, true); }

    // Adds a pool to the handler and by default makes its first batch at once. Pass false when the
    // test wants handler->Initialize() to do that.
    template <class P>
    P* AddPool(const char* name, eng::GameObject* pattern, int count, bool initialize = true) {
        auto* pool = test_support::AddPool<P>(*scene, *handler, pools, name, pattern, count);
        if (initialize) pool->Initialize();
        return pool;
    }

    // A container with `points` plain points stacked 0.25 apart, its pools handed over (not initialised).
    template <class C>
    C* MakeContainer(const char* name, ContainerType type, int points, int num = 0) {
        eng::GameObject* object = scene->CreateObject(name);
        auto* c = object->AddComponent<C>();
        c->containerType = type;
        c->num = num;
        for (int i = 0; i < points; ++i) {
            auto* p = scene->CreateObject("P" + std::to_string(i), object)->AddComponent<PointView>();
            // Heights are local to the container: 0, 0.25, 0.5 and so on, so a point's index is
            // also its place in the stack, counted from the bottom.
            p->transform().SetLocalPosition({0, 0.25f * static_cast<float>(i), 0});
            c->containerPoints.push_back(p);
        }
        c->GetPool(handler);
        return c;
    }

    // Items of a kind placed into `c` at once.
    void Fill(Container* c, ItemType kind, int count) {
        // Every item is drawn from the shared itemsPool, so large fills count towards its 50 and
        // can make it grow.
        for (int i = 0; i < count; ++i) c->ForceMoveToContainer(itemsPool->GetItem(kind));
    }

    // Plays whole frames until the time is used up. The small margin absorbs rounding in t, which
    // could otherwise add a frame: 0.05 s at 0.01 gives five. dt must be above zero, or the loop
    // never ends.
    void Run(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Frame(dt);
    }

    // Compares by address and gives -1 when the point does not belong to the container.
    static int IndexOf(const Container* c, const PointView* p) {
        for (std::size_t i = 0; i < c->containerPoints.size(); ++i)
            if (c->containerPoints[i] == p) return static_cast<int>(i);
        return -1;
    }

    // A capacity record with no levels to buy; it outlives the scene, as the shared assets do.
    Upgradable* Capacity(float start, float increment, int level) {
        // The name is numbered from the records already held: Capacity1, then Capacity2.
        const std::string name = "Capacity" + std::to_string(records.size() + 1);
        return records.Add(engine,
                           {.name = name, .start = start, .increment = increment, .level = level, .max = 0});
    }

    // Declared ahead of engine because members are destroyed in reverse order: the engine and its
    // scene go first, while the records they refer to still exist.
    test_support::StatRecords records;
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    CollectableItem* itemTemplate = nullptr;
    eng::GameObject* pools = nullptr;
    PoolHandler* handler = nullptr;
    ItemsPool* itemsPool = nullptr;
};
