#pragma once
// The pool of carried items and coins. Hands out by kind, giving each copy the look of the asked kind, parks
// every copy under the pool, and grows by 500 copies of the asked kind when nothing idle is left.
#include "common/Enums.h"
#include "world/Pool.h"

class CollectableItem;

class ItemsPool : public Pool {
  public:
    static constexpr int kGrowth = 500;
    static void Describe(eng::TypeBuilder<ItemsPool>& b) { b.Inherit<Pool>(); }

    // The base batch, then every idle copy is parked at the pool.
    void Init(int itemsCount) override;
    using Pool::GetItem;
    // The first idle copy that is switched off, with the look of `type`; grows first when there is none.
    CollectableItem* GetItem(ItemType type);
    // `count` new copies with the look of `itemType`, parked and idle.
    void SpawnSpecial(ItemType itemType, int count);

  private:
    bool HoldsItems() const;
    void ParkFrom(std::size_t first);
};
