/*
 * Keeps both balances in memory, loaded by Initialize and changed by AddCurrency and
 * SpendCurrency. Both compute in 64 bits, clamp to the int range and finish in Changed, which
 * saves the one balance and tells listeners about both. Initialize has to run before the first
 * change, or that change would start from 0 and overwrite the saved balance.
 */
#include "economy/CurrencySystem.h"

#include <cstdint>
#include <limits>

#include "common/GameSession.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"

namespace {

// Balances saturate instead of wrapping around: a wrapped balance would turn a fortune into a debt.
int Clamped(std::int64_t value) {
    // A balance of 2147483000 plus 1000 makes 2147484000 and is held at 2147483647.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// Raises no event, so a view that needs the starting balance has to read it itself.
void CurrencySystem::Initialize() {
    _softCurrency = GameSave::Of(*this).GetCurrency(CurrencyType::Soft);
    _hardCurrency = GameSave::Of(*this).GetCurrency(CurrencyType::Hard);
}

int CurrencySystem::GetCurrency(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Soft:
            return _softCurrency;
        case CurrencyType::Hard:
            return _hardCurrency;
    }
    return 0;
}

void CurrencySystem::AddCurrency(CurrencyType type, int count) {
    // Widening before the multiplication keeps count times _incrementer from overflowing: 50 with
    // an incrementer of 3 adds 150 soft, but 50 hard stays 50. Any other type returns without
    // saving or raising.
    if (type == CurrencyType::Soft)
        _softCurrency = Clamped(std::int64_t{_softCurrency} + std::int64_t{count} * _incrementer);
    else if (type == CurrencyType::Hard)
        _hardCurrency = Clamped(std::int64_t{_hardCurrency} + count);
    else
        return;
    Changed(type);
}

void CurrencySystem::SpendCurrency(CurrencyType type, int price) {
    if (type == CurrencyType::Soft)
        _softCurrency = Clamped(std::int64_t{_softCurrency} - price);
    else if (type == CurrencyType::Hard)
        _hardCurrency = Clamped(std::int64_t{_hardCurrency} - price);
    else
        return;
    Changed(type);
}

bool CurrencySystem::IsEnoughCurrency(CurrencyType type, int price) const {
    // A balance equal to the price is enough.
    return GetCurrency(type) >= price;
}

std::string CurrencySystem::GetSoft() const {
    return std::to_string(_softCurrency);
}

void CurrencySystem::Changed(CurrencyType type) {
    // Saved before the event, so a listener that reads the saved state finds the new balance.
    GameSave::Of(*this).SaveCurrency(type, GetCurrency(type));
    UpdateCurrency.Raise(_softCurrency, _hardCurrency);
}

void CurrencySystem::Update(float /*dt*/) {
    if (!GameSession::Of(*this).developerKeys) return;
    const eng::InputState& input = RunningEngine().input();
    // Goes through AddCurrency, so the incrementer applies to the S key as well.
    if (input.GetKeyDown(eng::Key::S))
        AddCurrency(CurrencyType::Soft, kDeveloperAmount);
    else if (input.GetKeyDown(eng::Key::H))
        AddCurrency(CurrencyType::Hard, kDeveloperAmount);
}
