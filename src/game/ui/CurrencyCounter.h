#pragma once
// The soft-currency balance on screen, as a plain decimal number. Shown from the start.
#include <memory>

#include "common/Interfaces.h"
#include "ui/BaseWindow.h"

namespace eng {
class Text;
}

class CurrencyCounter : public BaseWindow, public ICurrencyComponent {
  public:
    eng::Text* text = nullptr;

    CurrencyCounter() = default;

    static void Describe(eng::TypeBuilder<CurrencyCounter>& b);

    // The window's own set-up, then it opens.
    void Init() override;
    // Shows the current soft balance and follows every change of it.
    void SetCurrencySystem(CurrencySystem* currencySystem) override;

  private:
    void UpdateCurrency(int soft, int hard);
    void Show(int amount);

    CurrencySystem* _currencySystem = nullptr;
    eng::Connection _balanceChanged;
};
