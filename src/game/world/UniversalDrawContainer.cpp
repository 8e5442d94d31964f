#include "world/UniversalDrawContainer.h"

#include "platform/core/GameObject.h"
#include "world/DrawContainer.h"

void UniversalDrawContainer::Initialize() {
    _drawContainers.clear();
    gameObject().GetComponentsInChildren(_drawContainers, false);
}

DrawContainer* UniversalDrawContainer::GetContainer(ItemType type) const {
    for (DrawContainer* zone : _drawContainers)
        if (zone->itemsType == type) return zone;
    return nullptr;
}
