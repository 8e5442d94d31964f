#pragma once
// The player's two balances, soft (the money of the game) and hard (kept and saved, earned by nothing but a
// developer key). Every change is saved at once and reported with both new balances. Balances are not
// scoped to a map.
#include <string>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class CurrencySystem : public eng::Component {
  public:
    // (soft, hard), raised once after every change.
    eng::Event<CurrencySystem, int, int> UpdateCurrency;

    static void Describe(eng::TypeBuilder<CurrencySystem>& b) {
        b.Field("_incrementer", &CurrencySystem::_incrementer).Range(0, 1000000);
    }

    // Reads both balances from the saved state (0 when absent).
    void Initialize();

    int GetCurrency(CurrencyType type) const;
    // Soft additions are multiplied by the incrementer. Saves, then raises UpdateCurrency.
    void AddCurrency(CurrencyType type, int count);
    // Does not check the balance: callers ask IsEnoughCurrency first. Saves, then raises UpdateCurrency.
    void SpendCurrency(CurrencyType type, int price);
    bool IsEnoughCurrency(CurrencyType type, int price) const;
    // The soft balance in decimal.
    std::string GetSoft() const;

    // Developer keys: S adds 1000 soft, otherwise H adds 1000 hard; one per frame.
    void Update(float dt) override;

    static constexpr int kDeveloperAmount = 1000;

  private:
    void Changed(CurrencyType type);

    int _softCurrency = 0;
    int _hardCurrency = 0;
    int _incrementer = 1;
};
