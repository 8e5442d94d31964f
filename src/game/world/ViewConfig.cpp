/*
 * Declares an item look's content fields and caches one renderer per visual.
 */
#include "world/ViewConfig.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void ViewConfig::Describe(eng::TypeBuilder<ViewConfig>& b) {
    b.Field("ItemType", &ViewConfig::ItemType)
        .Field("Visual", &ViewConfig::Visual)
        .Field("Price", &ViewConfig::Price)
        .Range(0, 1000000000);
}

void ViewConfig::CacheEffects() {
    _effects.clear();
    // A null visual still adds a null entry, keeping the indexes aligned with Visual.
    for (eng::GameObject* look : Visual)
        _effects.push_back(look ? look->GetComponentInChildren<eng::MeshRenderer>(true) : nullptr);
}
