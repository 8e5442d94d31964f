#pragma once
// A drop zone in front of a machine: the worker unloads into it and the machine consumes from it. Every
// place is usable; it never shows the capacity sign.
#include "world/GridContainer.h"

class PlayerContainer;

class DrawContainer : public GridContainer {
  public:
    static void Describe(eng::TypeBuilder<DrawContainer>& b) { b.Inherit<GridContainer>(); }

    // A zone with neither rows nor columns builds no grid and is left uninitialised (no records, no key).
    void Init() override;
    // A machine consumed `item`; the item itself is the caller's.
    void RemoveFromContainer(CollectableItem* item);
    // Raises the three tutorial events (for binding in the scene).
    void Ping();
    // `count` items of the zone's kind fly in from the zone's own position.
    void SpawnMoney(int count);

    // How many items an unload of `stack` moves: what fits (a zone out of places would swallow the rest).
    int DropCount(const PlayerContainer& stack) const;
    // Unloads the worker's stack into this zone when it holds the zone's kind; false when nothing moves.
    bool TakeFrom(IWorker& worker);
    // A machine's own drop zone (a saw's, a trash bin) is walked into; shelves are reached through their
    // group.
    void WorkerEnter(IWorker& worker) override;
};
