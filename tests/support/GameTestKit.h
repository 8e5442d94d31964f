#pragma once
// Pieces the game's test fixtures share: the shipped content, an item template and pools under a handler.
#include <string>

#include "common/Enums.h"
#include "platform/content/Content.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "world/CollectableItem.h"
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

}  // namespace test_support
