#include "world/UniversalDrawContainer.h"

#include "platform/core/GameObject.h"
#include "world/DrawContainer.h"
#include "world/IWorker.h"
#include "world/PlayerContainer.h"

void UniversalDrawContainer::Initialize() {
    // Active ones only, judged below the group: a shop still locked (its area hidden by its opener earlier in
    // the same step) must know its shelves once it opens, while a shelf switched off by the designer stays
    // out.
    std::vector<DrawContainer*> all;
    gameObject().GetComponentsInChildren(all, true);
    _drawContainers.clear();
    for (DrawContainer* zone : all) {
        bool shown = true;
        for (const eng::GameObject* o = &zone->gameObject(); o && o != &gameObject(); o = o->Parent())
            if (!o->ActiveSelf()) shown = false;
        if (shown) _drawContainers.push_back(zone);
    }
}

DrawContainer* UniversalDrawContainer::GetContainer(ItemType type) const {
    for (DrawContainer* zone : _drawContainers)
        if (zone->itemsType == type) return zone;
    return nullptr;
}

void UniversalDrawContainer::WorkerEnter(IWorker& worker) {
    PlayerContainer* stack = worker.Stack();
    if (!stack || stack->IsEmpty()) return;
    DrawContainer* zone = GetContainer(stack->GetContainerItem());
    if (!zone) return;
    const int n = zone->DropCount(*stack);
    if (zone->TakeFrom(worker)) worker.Exchanging(n);
}

void UniversalDrawContainer::WorkerExit(IWorker& worker) {
    worker.ExchangeOver();
}
