#pragma once
// The capacity sign over a container: hidden until the container is full, it follows the container late in
// every frame while shown.
#include "common/BaseView.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "world/ICapacitySign.h"

class CapacityVisualizer : public BaseView, public ICapacitySign {
  public:
    static void Describe(eng::TypeBuilder<CapacityVisualizer>& b) {
        b.Field("_offset", &CapacityVisualizer::_offset);
    }

    // Aims the sign at `target` and hides it.
    void SetTarget(eng::GameObject* target) override;
    void Show() override;
    void Hide() override;
    bool IsOpened() const { return _opened; }
    eng::GameObject* Target() const { return _target; }

    void LateUpdate(float dt) override;

  private:
    eng::Vec3 _offset;
    eng::GameObject* _target = nullptr;
    bool _opened = false;
};
