#pragma once
// The in-game panel, shown from the start, with the currency counters beside it.
#include <vector>

#include "ui/BaseWindow.h"

class CurrencyCounter;

class GamePanel : public BaseWindow {
  public:
    GamePanel() = default;

    static void Describe(eng::TypeBuilder<GamePanel>& b);

    // Sets up every active counter under the panel's parent (its siblings included), then itself, and opens.
    void Init() override;

    const std::vector<CurrencyCounter*>& Counters() const { return _counters; }

  private:
    std::vector<CurrencyCounter*> _counters;
};
