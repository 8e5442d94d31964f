#pragma once
// Pieces the game's test fixtures share: the shipped content, an item template, pools under a handler,
// containers' places, trigger volumes and the worker's body.
#include <string>

#include "common/Enums.h"
#include "common/GameLayers.h"
#include "platform/content/Content.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "world/CollectableItem.h"
#include "world/Container.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/ViewConfig.h"

namespace test_support {

// Content is read once per process: its assets are shared, as in the game.
inline eng::Content& ShippedContent() {
    static eng::Content content;
    if (content.Root().empty()) content.Open(std::string(MILL_SOURCE_DIR) + "/content");
    return content;
}

// The template every pooled item is copied from: one hidden look per kind, carrying a renderer. With
// prices, a kind's price is its number (Log 1 ... Paper 7).
inline CollectableItem* MakeItemTemplate(eng::Scene& scene, bool withPrices = false) {
    eng::GameObject* root = scene.CreateObject("ItemTemplate");
    auto* item = root->AddComponent<CollectableItem>();
    for (ItemType kind : kCountedItemTypes) {
        eng::GameObject* holder = scene.CreateObject(ToString(kind), root);
        auto* config = holder->AddComponent<ViewConfig>();
        config->ItemType = kind;
        if (withPrices) config->Price = static_cast<int>(kind);
        eng::GameObject* look = scene.CreateObject("Look", holder);
        look->AddComponent<eng::MeshRenderer>();
        look->SetActive(false);
        config->Visual = {look};
    }
    root->SetActive(false);
    return item;
}

// A pool of `count` copies of `pattern` under `parent`, listed in `handler`.
template <class P>
P* AddPool(eng::Scene& scene, PoolHandler& handler, eng::GameObject* parent, const char* name,
           eng::GameObject* pattern, int count) {
    auto* pool = scene.CreateObject(name, parent)->template AddComponent<P>();
    pool->itemCount = count;
    pool->baseView = pattern ? pattern->GetComponent<BaseView>() : nullptr;
    handler.pools.push_back(pool);
    return pool;
}

// `count` places added to `c` as the designer would stack them: "P0", "P1", ... below the container,
// `spacing` apart upward from its origin.
inline void AddStackedPoints(eng::Scene& scene, Container& c, int count, float spacing) {
    for (int i = 0; i < count; ++i) {
        auto* p = scene.CreateObject("P" + std::to_string(i), &c.gameObject())->AddComponent<PointView>();
        p->transform().SetLocalPosition({0, spacing * static_cast<float>(i), 0});
        c.containerPoints.push_back(p);
    }
}

// Makes `o` a trigger box of `size` standing on its origin, on the collectables' layer: what the worker
// walks into.
inline void MakeCollectVolume(eng::GameObject& o, eng::Vec3 size) {
    o.SetLayer(GameLayers::COLLECT_LAYER);
    auto* box = o.AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = {0, size.y / 2, 0};
}

// Makes `o` the worker's body as the volumes see it: a trigger capsule on the player's layer.
inline void MakeWorkerBody(eng::GameObject& o) {
    o.SetLayer(GameLayers::PLAYER_LAYER);
    auto* capsule = o.AddComponent<eng::CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.4f;
    capsule->center = {0, 1, 0};
}

}  // namespace test_support
