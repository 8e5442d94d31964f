#pragma once
// A machine's output pile: a grid of places (unless the designer laid them out) whose usable part grows
// with a levelled capacity record. The worker picks up from it by walking in (the newest items first, one
// every 0.06 s) or one item at a time while standing there (the oldest first).
#include "platform/core/Event.h"
#include "world/GridContainer.h"

class PlayerContainer;
class Upgradable;

class ProductionContainer : public GridContainer {
  public:
    // Opens the grid's places level by level; a pile laid out by the designer has no capacity record.
    Upgradable* containerUpgradable = nullptr;

    static void Describe(eng::TypeBuilder<ProductionContainer>& b);

    void Init() override;
    void SetupContainerCapacity();
    // The worker takes the oldest item of `itemType` while standing at the pile.
    void DrawOnce(PlayerContainer* container, ItemType itemType);
    // The worker walked in: as many items of the first kind as his stack has room for.
    void DrawItemsFromProductionContainer(PlayerContainer* playerContainer);

    // Whether a pick-up is running.
    bool IsStarted() const { return _started; }

    // The worker walks in: as many items as his stack has room for, if he carries nothing or the same kind;
    // standing there (not on a trash pile) he takes one more item per physics step.
    void WorkerEnter(IWorker& worker) override;
    void WorkerStay(IWorker& worker) override;
    // Whether `stack` can take from this pile now: room left, something here, nothing else carried.
    bool CanGiveTo(const PlayerContainer* stack) const;

  protected:
    // The places the capacity record opens at its highest level (or now, if that is more).
    int MostItems() const override;

  private:
    eng::Routine PickUpRoutine(int count, PlayerContainer* playerContainer, NeedItems* record);

    bool _started = false;
    eng::Connection _capacityChanged;
};
