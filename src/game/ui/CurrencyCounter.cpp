#include "ui/CurrencyCounter.h"

#include <string>

#include "economy/CurrensySystem.h"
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

void CurrencyCounter::SetCurrencySystem(CurrensySystem* currensySystem) {
    if (_currensySystem && !_systemLife.expired()) _currensySystem->UpdateCurrency.RemoveTarget(this);
    _currensySystem = currensySystem;
    if (!_currensySystem) return;
    _systemLife = _currensySystem->gameObject().LifeToken();
    _currensySystem->UpdateCurrency.Add(this, &CurrencyCounter::UpdateCurrency);
    Show(_currensySystem->GetCurrency(CurrencyType::Soft));
}

void CurrencyCounter::UpdateCurrency(int soft, int /*hard*/) {
    Show(soft);
}

void CurrencyCounter::Show(int amount) {
    if (text) text->SetText(std::to_string(amount));
}

void CurrencyCounter::OnDestroy() {
    // The currency holder may outlive this counter, or be gone already when the scene is torn down.
    if (_currensySystem && !_systemLife.expired()) _currensySystem->UpdateCurrency.RemoveTarget(this);
    _currensySystem = nullptr;
    BaseWindow::OnDestroy();
}
