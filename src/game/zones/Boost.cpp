/*
 * Carries a boost from offer to end: a pick pays the money lump or starts a countdown, and a
 * cancel just hides the pad. SetupBoostPlacer must run first, since it connects both events.
 */
#include "zones/Boost.h"

#include "economy/CurrencySystem.h"
#include "economy/GameSave.h"
#include "platform/core/GameObject.h"
#include "zones/BoostPlacer.h"

void Boost::Describe(eng::TypeBuilder<Boost>& b) {
    b.Field("BoostType", &Boost::BoostType)
        .Field("BoostTime", &Boost::BoostTime)
        .Range(1, 3599)
        .Field("BoostPickZone", &Boost::BoostPickZone);
}

int Boost::MoneyAtLevel(int level) {
    if (level < 5) return 150;
    if (level < 7) return 300;
    return 500;
}

void Boost::SetCurrencySystem(CurrencySystem* currencySystem) {
    _currencySystem = currencySystem;
}

void Boost::SetupBoostPlacer() {
    if (BoostPickZone) BoostPickZone->SetupBoostZone(this);
    _picked = OnBoostPicked.Add(this, &Boost::StartBoost);
    _canceled = OnBoostCanceled.Add(this, &Boost::CloseBoost);
}

void Boost::ActivateBoostToPick() {
    // Set before the pad is enabled, because the pad copies BoostMoney into its text at that
    // moment.
    BoostMoney = MoneyAtLevel(GameSave::Of(*this).GetLevel());
    if (BoostPickZone) BoostPickZone->EnableBoostZone();
}

void Boost::CloseBoost(Boost*) {
    if (BoostPickZone) BoostPickZone->Hide();
}

void Boost::StartBoost() {
    CloseBoost(this);
    if (BoostType == ::BoostType::Money) {
        if (_currencySystem) _currencySystem->AddCurrency(CurrencyType::Soft, BoostMoney);
        // Money is paid at once and starts no timer, so OnBoostUpdated and OnBoostEndTime stay
        // silent.
        return;
    }
    _boostTime = BoostTime;
    _running = true;
    StartRoutine(TimerBoostRoutine());
}

eng::Routine Boost::TimerBoostRoutine() {
    while (_boostTime > 0) {
        // Counts before waiting: a BoostTime of 30 reports 29 at once and 0 after 29 seconds, and
        // the end follows a second later.
        _boostTime -= 1;
        Raise(OnBoostUpdated, _boostTime);
        co_await eng::Wait(1.0f);
    }
    _running = false;
    Raise(OnBoostEndTime, this);
    CloseBoost(this);
}
