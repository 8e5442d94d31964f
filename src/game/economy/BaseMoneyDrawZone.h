#pragma once
// A price pad. While the worker stands still on it his money flies onto it and every landed payment lowers
// the price; once nothing is left to pay the pad opens what it sells. The kinds of pad (area openers,
// upgrade pads) derive from it and add what opening means for them.
#include "bootstrap/Enums.h"
#include "bootstrap/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "world/BaseView.h"

class PointView;
class SoundSystem;

class BaseMoneyDrawZone : public BaseView, public ISoundPlayer {
  public:
    // Raised when the pad opens (the tutorial listens).
    eng::Event<BaseMoneyDrawZone*> OnTutorialClick;
    eng::Event<> OnUpgrade;
    // Raised by the kinds when they open, with a count of their own.
    eng::Event<BaseMoneyDrawZone*, int> OnUpgradeToProcess;
    // The worker stepped onto / off the pad.
    eng::Event<> OnEnter;
    eng::Event<> OnExit;

    // What is still to pay.
    int currentPrice = 0;
    // Where paid money flies to.
    PointView* moneyPoint = nullptr;
    // The share already paid, 0 to 1 (the kinds compute it).
    float FillAmount = 0;

    static void Describe(eng::TypeBuilder<BaseMoneyDrawZone>& b);

    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }
    PointView* GetMoneyPoint() const { return moneyPoint; }
    // One landed payment of `count` units. A payment larger than what is left is taken whole; the pad opens
    // once, when the price first reaches 0 or less.
    virtual void UpdatePrice(int count);
    virtual void Open();

    bool IsOpened() const { return _opened; }

  protected:
    void PlaySound(GameSoundType type);

    SoundSystem* _soundSystem = nullptr;

  private:
    bool _opened = false;
};
