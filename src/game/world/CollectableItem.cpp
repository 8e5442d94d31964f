/*
 * Parks pooled items under their home object and switches the glow of their current look.
 * StartSetup has to name the home before the first Reset, which parks the item there again.
 */
#include "world/CollectableItem.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void CollectableItem::Park() {
    gameObject().SetParent(_startParent, false);
    transform().SetLocalPosition(eng::Vec3::Zero());
    transform().SetLocalRotation(eng::Quat::Identity());
    gameObject().SetActive(false);
}

void CollectableItem::Reset() {
    Park();
    BaseItem::Reset();
}

void CollectableItem::StartSetup(eng::GameObject* parent) {
    _startParent = parent;
    Park();
}

void CollectableItem::Highlight() {
    // Effect is null while the kind has no looks.
    if (ItemConfig().Effect) ItemConfig().Effect->SetHighlight(true);
}

void CollectableItem::DisableHighlight() {
    if (ItemConfig().Effect) ItemConfig().Effect->SetHighlight(false);
}
