#pragma once
// The pool of flying interface icons: hands out by icon kind and grows by 500 of the asked kind; icons are
// not parked.
#include "common/Enums.h"
#include "world/Pool.h"

class UIVisualItem;

class UIVisualItemsPool : public Pool {
  public:
    static constexpr int kGrowth = 500;
    static void Describe(eng::TypeBuilder<UIVisualItemsPool>& b) { b.Inherit<Pool>(); }

    using Pool::GetItem;
    UIVisualItem* GetItem(UITargetType type);
    void SpawnSpecial(UITargetType itemType, int count);
};
