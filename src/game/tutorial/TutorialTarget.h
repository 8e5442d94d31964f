#pragma once
// Marks the object the player must act on in one tutorial step, and turns the game's own event on that
// object (a pad opening, a stack filled or emptied, a sale at a till) into the report that the step's action
// happened.
#include "common/ITutorialTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class BaseMoneyDrawZone;
class CarCashRegister;
class CashRegister;
class Container;

class TutorialTarget : public eng::Component, public ITutorialTarget {
  public:
    // The step this target belongs to.
    int ID = 0;
    // Shown when its step starts (pads that appear at their step).
    bool needActivateOnStep = false;
    // Hidden when the tutorial starts.
    bool needDeactivate = false;

    // The step's action happened on this target.
    eng::Event<TutorialTarget, TutorialTarget*, int> OnTutorialAction;
    // An item landed on this production stack once its step was reached: a waiting step may show now.
    eng::Event<TutorialTarget, TutorialTarget*, int> OnManualStart;

    int TutorialStep() const override { return ID; }
    bool ShownAtItsStep() const override { return needActivateOnStep; }

    static void Describe(eng::TypeBuilder<TutorialTarget>& b) {
        b.Field("ID", &TutorialTarget::ID)
            .Range(0, 10000)
            .Field("needActivateOnStep", &TutorialTarget::needActivateOnStep)
            .Field("needDeactivate", &TutorialTarget::needDeactivate);
    }

    // Listens to the event that completes this target; called again it replaces the earlier listening.
    void SetupAction();
    // The stack this target watches, if it watches one.
    Container* WatchedContainer() const { return _container; }
    // Whether a production stack target still waits for its first arrival.
    bool WaitsForManualStart() const { return _manual.Connected(); }
    // The step shows without waiting for an arrival.
    void DropManualStart() { _manual.Disconnect(); }

  private:
    void PadOpened(BaseMoneyDrawZone* zone);
    void SaleDone();
    void ContainerAction(Container* container);
    void ManualStartAction(Container* container);
    bool StepReached() const;
    void StopListening();

    Container* _container = nullptr;
    eng::Connection _pad, _register, _add, _remove, _empty, _manual;
};
