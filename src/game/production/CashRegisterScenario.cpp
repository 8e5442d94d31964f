/*
 * Switches the cashier between work and idle around the base timer: a starting cycle sets him
 * working, and pausing or finishing one sets him idle. Without a cashier only the base timing
 * runs.
 */
#include "production/CashRegisterScenario.h"

#include "platform/core/GameObject.h"
#include "platform/core/Hash.h"
#include "player/AnimationsController.h"

namespace {
constexpr int kWork = eng::StableHash("Work");
constexpr int kCashierIdle = eng::StableHash("Idle");
}  // namespace

void CashRegisterScenario::Describe(eng::TypeBuilder<CashRegisterScenario>& b) {
    b.Inherit<BaseScenario>().Field("cashier", &CashRegisterScenario::cashier);
}

void CashRegisterScenario::Init() {
    BaseScenario::Init();
    if (cashier) cashier->Setup();
}

void CashRegisterScenario::StartScenario() {
    BaseScenario::StartScenario();
    if (cashier) cashier->Animate(kWork, 0);
}

void CashRegisterScenario::PauseScenario() {
    if (cashier) cashier->Animate(kCashierIdle, 0);
}

void CashRegisterScenario::CycleDone() {
    // Idle is set first, so a work animation begun from within the base call would not be
    // overwritten.
    PauseScenario();
    BaseScenario::CycleDone();
}

void CashRegisterScenario::ActivateCashier() {
    if (!cashier) return;
    cashier->gameObject().SetActive(true);
}
