#include "CurrensyChecker.h"

#include "CurrensySystem.h"
#include "platform/core/GameObject.h"

void CurrensyChecker::SetCurrencySystem(::CurrensySystem* currensySystem) {
    CurrensySystem = currensySystem;
    if (CurrensySystem) {
        _systemLife = CurrensySystem->gameObject().LifeToken();
        CurrensySystem->UpdateCurrency.Add(this, &CurrensyChecker::OnCurrencyUpdate);
    }
    Init();
}

void CurrensyChecker::OnCurrencyUpdate(int /*soft*/, int /*hard*/) {}

void CurrensyChecker::OnDestroy() {
    if (CurrensySystem && !_systemLife.expired()) CurrensySystem->UpdateCurrency.RemoveTarget(this);
}
