#pragma once
// Base of scene views that react to balance changes. Wired by the bootstrap through SetCurrencySystem, which
// also runs the view's Init.
#include "common/BaseView.h"
#include "common/Interfaces.h"
#include "platform/core/Event.h"

class CurrencySystem;

class CurrencyChecker : public BaseView, public ICurrencyComponent {
  public:
    // The system listened to.
    ::CurrencySystem* CurrencySystem = nullptr;

    // Keeps the system, listens to its balance changes, then runs Init.
    void SetCurrencySystem(::CurrencySystem* currencySystem) override;
    virtual void OnCurrencyUpdate(int soft, int hard);

  private:
    eng::Connection _balanceChanged;
};
