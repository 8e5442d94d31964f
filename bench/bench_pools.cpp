// Cost of lending pooled items out and taking them back, and of the carried stack trailing the worker: both
// run during play and must neither allocate nor search. Heap allocations are counted by a global operator new
// replacement and reported per iteration (expected: 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "common/CommonTypes.h"
#include "common/Enums.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/stores/GameStores.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "world/CollectableItem.h"
#include "world/ItemsPool.h"
#include "world/PlayerContainer.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/ViewConfig.h"
#include "world/WorldTypes.h"

namespace {

constexpr int kPoolSize = 1000;

// A scene with an item pool whose copies (and all their looks) have been shown and started once, as after a
// few minutes of play.
struct World {
    World() {
        static bool registered = [] {
            RegisterCommonTypes();
            eng::RegisterRenderTypes();
            RegisterWorldTypes();
            RegisterUiGameTypes();
            RegisterTutorialTypes();
            return true;
        }();
        (void)registered;
        eng::Log::SetQuiet(true);
        eng::GameStores::Of(engine).OpenInMemory();
        engine.SetActiveScene(std::make_unique<eng::Scene>("bench", 1));
        scene = engine.ActiveScene();
        eng::GameObject* pattern = scene->CreateObject("Item");
        pattern->AddComponent<CollectableItem>();
        for (ItemType kind : kCountedItemTypes) {
            eng::GameObject* holder = scene->CreateObject(ToString(kind), pattern);
            auto* config = holder->AddComponent<ViewConfig>();
            config->ItemType = kind;
            for (int v = 0; v < 2; ++v) {
                eng::GameObject* look = scene->CreateObject("Look", holder);
                look->AddComponent<eng::MeshRenderer>();
                look->SetActive(false);
                config->Visual.push_back(look);
            }
        }
        pattern->SetActive(false);
        eng::GameObject* pools = scene->CreateObject("Pools");
        handler = pools->AddComponent<PoolHandler>();
        items = scene->CreateObject("Items", pools)->AddComponent<ItemsPool>();
        items->itemCount = kPoolSize;
        items->baseView = pattern->GetComponent<CollectableItem>();
        handler->pools.push_back(items);
        handler->Initialize();

        // Every look shown once and started, so hand-outs in the loop find nothing left to start.
        std::vector<CollectableItem*> out;
        for (int i = 0; i < kPoolSize; ++i) out.push_back(items->GetItem(kCountedItemTypes[i % 7]));
        for (CollectableItem* item : out)
            for (auto& holder : item->gameObject().Children())
                for (auto& look : holder->Children()) look->SetActive(true);
        engine.Frame(1.0f / 60.0f);
        for (CollectableItem* item : out) items->DeSpawn(item);
        engine.Frame(1.0f / 60.0f);
    }

    eng::Engine engine;
    eng::Scene* scene = nullptr;
    PoolHandler* handler = nullptr;
    ItemsPool* items = nullptr;
};

void Report(benchmark::State& state, long allocations, int perIteration) {
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One item lent out with the look of its kind and taken straight back.
void BM_ItemHandOutAndReturn(benchmark::State& state) {
    World w;
    int kind = 0;
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        CollectableItem* item = w.items->GetItem(kCountedItemTypes[kind++ % 7]);
        benchmark::DoNotOptimize(item);
        w.items->DeSpawn(item);
    }
    Report(state, static_cast<long>(test_support::AllocationCount()) - before, 1);
}
BENCHMARK(BM_ItemHandOutAndReturn);

// A pile's worth lent out, then all returned: the idle list drains and refills.
void BM_ItemBatchHandOutAndReturn(benchmark::State& state) {
    World w;
    const auto batch = static_cast<std::size_t>(state.range(0));
    std::vector<CollectableItem*> out(batch);
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) out[i] = w.items->GetItem(ItemType::Board);
        for (std::size_t i = 0; i < batch; ++i) w.items->DeSpawn(out[i]);
    }
    Report(state, static_cast<long>(test_support::AllocationCount()) - before, static_cast<int>(batch));
}
BENCHMARK(BM_ItemBatchHandOutAndReturn)->Arg(50)->Arg(500);

// The carried stack following the worker late in a frame, with every place holding an item.
void BM_CarriedStackTrail(benchmark::State& state) {
    World w;
    const int places = static_cast<int>(state.range(0));
    eng::GameObject* worker = w.scene->CreateObject("Worker");
    eng::GameObject* back = w.scene->CreateObject("Back", worker);
    eng::GameObject* holder = w.scene->CreateObject("Stack", worker);
    auto* stack = holder->AddComponent<PlayerContainer>();
    stack->firstPoint = back;
    for (int i = 0; i < places; ++i)
        stack->containerPoints.push_back(
            w.scene->CreateObject("P" + std::to_string(i), holder)->AddComponent<PointView>());
    stack->GetPool(w.handler);
    stack->Init();
    for (int i = 0; i < places; ++i) stack->ForceMoveToContainer(w.items->GetItem(ItemType::Log));
    float x = 0;
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        x += 0.05f;
        worker->transform().SetPosition({x, 0, 0});
        stack->LateUpdate(1.0f / 60.0f);
    }
    Report(state, static_cast<long>(test_support::AllocationCount()) - before, places);
}
BENCHMARK(BM_CarriedStackTrail)->Arg(8)->Arg(24);

}  // namespace
