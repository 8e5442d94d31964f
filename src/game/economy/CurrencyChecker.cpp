#include "economy/CurrencyChecker.h"

#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"

void CurrencyChecker::SetCurrencySystem(::CurrencySystem* currencySystem) {
    CurrencySystem = currencySystem;
    if (CurrencySystem) {
        _systemLife = CurrencySystem->gameObject().LifeToken();
        CurrencySystem->UpdateCurrency.Add(this, &CurrencyChecker::OnCurrencyUpdate);
    }
    Init();
}

void CurrencyChecker::OnCurrencyUpdate(int /*soft*/, int /*hard*/) {}

void CurrencyChecker::OnDestroy() {
    if (CurrencySystem && !_systemLife.expired()) CurrencySystem->UpdateCurrency.RemoveTarget(this);
}
