#pragma once
// The pointer at the worker's feet that turns toward the tutorial's arrow, so a target off screen can still
// be found. Close to the target it hides: the arrow itself is in view then.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

class ArrowRotater : public eng::Component {
  public:
    // Nearer than this to its look target the pointer hides.
    static constexpr float kHideDistance = 5;

    // The object the pointer stays beside (the worker) and the one it points at (the arrow).
    eng::GameObject* _target = nullptr;
    eng::GameObject* lookTarget = nullptr;
    // The pointer's offset from `_target`.
    eng::Vec3 offset;
    // The graphic that turns and hides.
    eng::GameObject* pointer = nullptr;

    static void Describe(eng::TypeBuilder<ArrowRotater>& b) {
        b.Field("_target", &ArrowRotater::_target)
            .Field("lookTarget", &ArrowRotater::lookTarget)
            .Field("offset", &ArrowRotater::offset)
            .Range(-1000, 1000)
            .Field("pointer", &ArrowRotater::pointer);
    }

    // After the worker and the arrow have moved this frame.
    void LateUpdate(float dt) override;
};
