#pragma once
// The till's visual cycle: the base timer, with the cashier (once hired) working while a sale runs.
#include "production/BaseScenario.h"

class AnimationsController;

class CashRegisterScenario : public BaseScenario {
  public:
    // Hidden until hired.
    AnimationsController* cashier = nullptr;

    static void Describe(eng::TypeBuilder<CashRegisterScenario>& b);

    void Init() override;
    void StartScenario() override;
    void PauseScenario() override;
    // The register never loops, so nothing would pause the cashier between sales: he idles here.
    void CycleDone() override;
    void ActivateCashier();
};
