#pragma once
// A group of drop zones that together accept any kind: the worker unloads into the one that takes what he
// carries.
#include <vector>

#include "common/BaseView.h"
#include "common/Enums.h"
#include "common/Interfaces.h"
#include "world/IWorkerStation.h"

class DrawContainer;

class UniversalDrawContainer : public BaseView, public IComponentInitializer, public IWorkerStation {
  public:
    // The drop zones under this object (active ones only), in hierarchy order.
    void Initialize() override;
    // The first collected zone that accepts `type`, or none.
    DrawContainer* GetContainer(ItemType type) const;
    const std::vector<DrawContainer*>& DrawContainers() const { return _drawContainers; }

    // The worker walks in: his stack goes to the zone of the kind he carries.
    void WorkerEnter(IWorker& worker) override;
    void WorkerExit(IWorker& worker) override;

  private:
    std::vector<DrawContainer*> _drawContainers;
};
