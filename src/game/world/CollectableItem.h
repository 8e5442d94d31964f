#pragma once
// The class of every pooled item: a BaseItem with a home (the pool object) it returns to when idle, and a
// switchable highlight.
#include "world/BaseItem.h"

class CollectableItem : public BaseItem {
  public:
    CollectableItem() = default;

    void Init() override { BaseItem::Init(); }
    // Back home: under the pool at its origin with its rotation, switched off, no look. Running tweens go on.
    void Reset() override;
    // Makes `parent` the item's home and parks it there switched off.
    void StartSetup(eng::GameObject* parent);
    // The glow of the current look, when it has one.
    void Highlight();
    void DisableHighlight();

    eng::GameObject* StartParent() const { return _startParent; }

  private:
    void Park();

    eng::GameObject* _startParent = nullptr;
};
