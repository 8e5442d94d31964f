#pragma once
// Marks the object the player must act on in one tutorial step.
#include "common/ITutorialTarget.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class TutorialTarget : public eng::Component, public ITutorialTarget {
  public:
    // The step this target belongs to.
    int ID = 0;
    // Shown when its step starts; hidden when the tutorial starts.
    bool needActivateOnStep = false;
    bool needDeactivate = false;

    int TutorialStep() const override { return ID; }
    bool ShownAtItsStep() const override { return needActivateOnStep; }

    static void Describe(eng::TypeBuilder<TutorialTarget>& b) {
        b.Field("ID", &TutorialTarget::ID)
            .Range(0, 10000)
            .Field("needActivateOnStep", &TutorialTarget::needActivateOnStep)
            .Field("needDeactivate", &TutorialTarget::needDeactivate);
    }
};
