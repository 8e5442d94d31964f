/*
 * Links a view to the currency system's balance event and then starts the view.
 */
#include "economy/CurrencyChecker.h"

#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"

void CurrencyChecker::SetCurrencySystem(::CurrencySystem* currencySystem) {
    CurrencySystem = currencySystem;
    _balanceChanged = CurrencySystem
                          ? CurrencySystem->UpdateCurrency.Add(this, &CurrencyChecker::OnCurrencyUpdate)
                          : eng::Connection{};
    // Runs last, so Init can already use CurrencySystem; it runs for a null system too.
    Init();
}

// Does nothing here; views that follow the balance override it.
void CurrencyChecker::OnCurrencyUpdate(int /*soft*/, int /*hard*/) {}
