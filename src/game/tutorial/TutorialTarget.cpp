#include "tutorial/TutorialTarget.h"

#include "common/GameSession.h"
#include "platform/core/GameObject.h"
#include "production/CarCashRegister.h"
#include "production/CashRegister.h"
#include "world/Container.h"
#include "zones/BaseMoneyDrawZone.h"

namespace {
bool IsProductionStack(ContainerType type) {
    return type == ContainerType::Production_Saw || type == ContainerType::Production_Trash ||
           type == ContainerType::Production_Paper;
}

}  // namespace

void TutorialTarget::SetupAction() {
    StopListening();
    _container = nullptr;
    if (needDeactivate) gameObject().SetActive(false);

    if (auto* pad = gameObject().GetComponent<BaseMoneyDrawZone>()) {
        _pad = pad->OnTutorialClick.Add(this, &TutorialTarget::PadOpened);
        return;
    }
    if (auto* container = gameObject().GetComponent<Container>()) {
        _container = container;
        const ContainerType type = container->GetContainerType();
        if (type == ContainerType::Production_Logs) {
            _remove = container->OnTutorialRemoveAction.Add(this, &TutorialTarget::ContainerAction);
        } else if (IsProductionStack(type)) {
            _manual = container->OnTutorialAddAction.Add(this, &TutorialTarget::ManualStartAction);
            _remove = container->OnTutorialRemoveAction.Add(this, &TutorialTarget::ContainerAction);
        } else if (IsDropZone(type)) {
            _add = container->OnTutorialAddAction.Add(this, &TutorialTarget::ContainerAction);
        } else {
            _empty = container->OnTutorialEmptyAction.Add(this, &TutorialTarget::ContainerAction);
        }
        return;
    }
    if (auto* till = gameObject().GetComponent<CashRegister>()) {
        _register = till->OnTutorialAction.Add([this](CashRegister*) { SaleDone(); });
        return;
    }
    if (auto* carTill = gameObject().GetComponent<CarCashRegister>())
        _register = carTill->OnTutorialAction.Add([this](CarCashRegister*) { SaleDone(); });
}

// Pads and tills complete whenever they act, even before their step: the tutorial then skips ahead.
void TutorialTarget::PadOpened(BaseMoneyDrawZone* /*zone*/) {
    _pad.Disconnect();
    OnTutorialAction.Raise(this, ID);
}

void TutorialTarget::SaleDone() {
    _register.Disconnect();
    OnTutorialAction.Raise(this, ID);
}

// Stacks change all the time before their step (the machines and customers work them): only a change once
// the step is reached counts. A done step hears nothing more, its wait for a first arrival included: that
// arrival would show the step again and take the tutorial back to it.
void TutorialTarget::ContainerAction(Container* /*container*/) {
    if (!StepReached()) return;
    StopListening();
    OnTutorialAction.Raise(this, ID);
}

void TutorialTarget::ManualStartAction(Container* /*container*/) {
    if (!StepReached()) return;
    _manual.Disconnect();
    OnManualStart.Raise(this, ID);
}

bool TutorialTarget::StepReached() const {
    return GameSession::Of(*this).tutorialStep >= ID;
}

void TutorialTarget::StopListening() {
    _pad.Disconnect();
    _register.Disconnect();
    _add.Disconnect();
    _remove.Disconnect();
    _empty.Disconnect();
    _manual.Disconnect();
}
