#pragma once
// One boost offered from time to time on its pad: a speed boost (the worker rides a scooter 1.8 times as
// fast for BoostTime seconds) or a lump of money. The boost window grants it after a rewarded video or
// dismisses it; the offers themselves are timed by BoostsController.
#include "common/Enums.h"
#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

class BoostPlacer;
class CurrencySystem;

class Boost : public eng::Component, public ICurrencyComponent, public eng::EventOwner<Boost> {
  public:
    ::BoostType BoostType = ::BoostType::SpeedUp;
    float BoostTime = 30;
    // The money boost's amount, set at every offer by the map's level.
    int BoostMoney = 0;
    eng::Event<Boost> OnBoostPicked;
    // Its window opened (true) or closed (false).
    eng::Event<Boost, bool> OnBoostOpened;
    eng::Event<Boost, Boost*> OnBoostEndTime;
    eng::Event<Boost, Boost*> OnBoostCanceled;
    // Seconds left, once a second while the speed boost runs.
    eng::Event<Boost, float> OnBoostUpdated;
    BoostPlacer* BoostPickZone = nullptr;

    static void Describe(eng::TypeBuilder<Boost>& b);

    // The money lump at map level `level`: 150 below 5, 300 at 5 and 6, 500 from 7.
    static int MoneyAtLevel(int level);

    void SetCurrencySystem(CurrencySystem* currencySystem) override;
    // The pad listens to its trigger; granting the boost starts it and dismissing it hides the pad.
    void SetupBoostPlacer();
    // Offers the boost: the money lump by the map's level, then the pad pops up.
    void ActivateBoostToPick();
    // Hides the pad.
    void CloseBoost(Boost* boost);

    // What the window and the pad report.
    void Pick() { Raise(OnBoostPicked); }
    void Cancel() { Raise(OnBoostCanceled, this); }
    void WindowOpened(bool opened) { Raise(OnBoostOpened, opened); }

    float SecondsLeft() const { return _boostTime; }
    bool Running() const { return _running; }

  private:
    void StartBoost();
    eng::Routine TimerBoostRoutine();

    float _boostTime = 0;
    bool _running = false;
    CurrencySystem* _currencySystem = nullptr;
    eng::Connection _picked, _canceled;
};
