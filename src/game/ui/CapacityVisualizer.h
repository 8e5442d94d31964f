#pragma once
// The capacity sign over a container: hidden until the container is full, then its label pops up with the
// count ("12/12"), facing the camera and placed by the container's anchor; it follows the container late in
// every frame while shown and shrinks away when the container is no longer full.
#include "common/BaseView.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "world/ICapacitySign.h"

namespace eng {
class Text;
}

class CapacityVisualizer : public BaseView, public ICapacitySign {
  public:
    eng::Text* capacityText = nullptr;
    // What pops in and out; the label's own object when unset.
    eng::GameObject* label = nullptr;

    static constexpr float kPopIn = 0.33f;
    static constexpr float kPopOut = 1.0f;

    static void Describe(eng::TypeBuilder<CapacityVisualizer>& b);

    // Aims the sign at `target` and hides it.
    void SetTarget(eng::GameObject* target) override;
    void Show() override;
    void Hide() override;
    void ShowCount(int current, int max) override;
    // "MAX" when true, a single space otherwise.
    void ShowMax(bool max);
    bool IsOpened() const { return _opened; }
    eng::GameObject* Target() const { return _target; }
    eng::GameObject* Label() const;

    void LateUpdate(float dt) override;

  private:
    eng::Vec3 _offset;
    eng::GameObject* _target = nullptr;
    bool _opened = false;
    eng::Tween _pop;
};
