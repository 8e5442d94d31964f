#pragma once
// The 3D arrow over the current step's target. It stands at the target, placed by the target's panel anchor,
// and its graphic bobs up and down above that spot so the eye finds it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

class TutorialTarget;

class TutorialArrow : public eng::Component {
  public:
    // The part that bobs; its designed local position is the middle of the bob.
    eng::GameObject* graphic = nullptr;
    // Half the bob's travel, in scene units, and bobs per second.
    float bobHeight = 0.25f;
    float bobRate = 1.2f;

    static void Describe(eng::TypeBuilder<TutorialArrow>& b) {
        b.Field("graphic", &TutorialArrow::graphic)
            .Field("bobHeight", &TutorialArrow::bobHeight)
            .Range(0, 100)
            .Field("bobRate", &TutorialArrow::bobRate)
            .Range(0, 100);
    }

    // Places the arrow over `target` (none leaves it where it is).
    void SetTarget(TutorialTarget* target);
    eng::GameObject* Target() const { return _target; }

    void Start() override;
    // Follows the target (a moving one too) and bobs.
    void LateUpdate(float dt) override;

  private:
    eng::GameObject* _target = nullptr;
    eng::Vec3 _anchorPosition;
    eng::Vec3 _graphicRest;
    float _phase = 0;
};
