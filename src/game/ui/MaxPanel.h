#pragma once
// A "MAX" label that pops up over an object for a while and then goes by itself.
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "ui/BaseWindow.h"

namespace eng {
class GameObject;
}

class MaxPanel : public BaseWindow {
  public:
    static void Describe(eng::TypeBuilder<MaxPanel>& b) { b.Inherit<BaseWindow>(); }

    // Shows at `target` (its anchor's place, turn and scale) and closes after `delay` real seconds.
    void Show(eng::GameObject* target, float delay);
    void Close() override;
    void LateUpdate(float dt) override;
    bool Showing() const { return _opened; }

  private:
    eng::Tween _delayTween, _scale;
    eng::GameObject* _target = nullptr;
    float _follow = 0;
    bool _opened = false;
};
