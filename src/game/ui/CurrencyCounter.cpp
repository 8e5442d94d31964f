/*
 * Keeps a label equal to the soft balance. SetCurrencySystem subscribes to the system's change
 * event and writes the present amount; later changes arrive through UpdateCurrency, which ignores
 * the hard balance.
 */
#include "ui/CurrencyCounter.h"

#include <string>

#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

void CurrencyCounter::Describe(eng::TypeBuilder<CurrencyCounter>& b) {
    b.Inherit<BaseWindow>().Field("text", &CurrencyCounter::text);
}

void CurrencyCounter::Init() {
    BaseWindow::Init();
    Open({});
}

void CurrencyCounter::SetCurrencySystem(CurrencySystem* currencySystem) {
    _currencySystem = currencySystem;
    _balanceChanged = {};
    // A null system leaves the label at its last number.
    if (!_currencySystem) return;
    _balanceChanged = _currencySystem->UpdateCurrency.Add(this, &CurrencyCounter::UpdateCurrency);
    // Written at once, so the label need not wait for the next change.
    Show(_currencySystem->GetCurrency(CurrencyType::Soft));
}

void CurrencyCounter::UpdateCurrency(int soft, int /*hard*/) {
    Show(soft);
}

void CurrencyCounter::Show(int amount) {
    if (text) text->SetText(std::to_string(amount));
}
