#pragma once
// A price pad. While the worker stands still on it his money flies onto it and every landed payment lowers
// the price; once nothing is left to pay the pad opens what it sells. The kinds of pad (area openers,
// upgrade pads) derive from it and add what opening means for them.
//
// The pad runs the payment itself, one session per visit: a coin pays only if it lands during the visit it
// was sent in, and it is charged to the worker's balance before the pad counts it (a coin the balance can no
// longer cover pays nothing).
//
// Content lays a pad out as one object on the collectables' layer with a trigger volume and the pad's
// component (the worker finds the pad on the object whose volume he enters), and below it the frame that
// swells while he stands on it, the fill image and price text, the point paid money flies to, and the
// burst effect with the point where it plays.
#include "common/BaseView.h"
#include "common/Enums.h"
#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "world/IWorkerStation.h"

class CollectableItem;
class CurrencySystem;
class ItemsPool;
class PointView;
class SoundSystem;

namespace eng {
class Image;
class ParticleSystem;
class Text;
}  // namespace eng

class BaseMoneyDrawZone : public BaseView,
                          public ISoundPlayer,
                          public IWorkerStation,
                          public eng::EventOwner<BaseMoneyDrawZone> {
  public:
    // Raised when the pad opens (the tutorial listens).
    eng::Event<BaseMoneyDrawZone, BaseMoneyDrawZone*> OnTutorialClick;
    eng::Event<BaseMoneyDrawZone> OnUpgrade;
    // Raised by the kinds when they open, with a count of their own (0 for an opener, the purchases made
    // on an upgrade pad); upgrade controllers listen.
    eng::Event<BaseMoneyDrawZone, BaseMoneyDrawZone*, int> OnUpgradeToProcess;
    // The worker stepped onto / off the pad.
    eng::Event<BaseMoneyDrawZone> OnEnter;
    eng::Event<BaseMoneyDrawZone> OnExit;

    // What is still to pay.
    int currentPrice = 0;
    // Where paid money flies to.
    PointView* moneyPoint = nullptr;
    // The burst played when the pad opens, and where it plays.
    eng::ParticleSystem* fx = nullptr;
    eng::GameObject* fxPoint = nullptr;
    // Scaled up while the worker stands on the pad.
    eng::GameObject* frame = nullptr;
    eng::Text* priceText = nullptr;
    // Its fill amount shows the share already paid.
    eng::Image* fill = nullptr;
    // The share already paid, 0 to 1 (the kinds compute it).
    float FillAmount = 0;

    // Every completed purchase is worth this many level points.
    static constexpr int kPurchasePoints = 3;
    // Raised with the points of every completed purchase; the level progress of the scene listens.
    eng::Event<BaseMoneyDrawZone, int> OnAddPoints;

    static constexpr float kFrameScale = 1.3f;
    static constexpr float kFrameTime = 0.3f;
    static constexpr float kCoinInterval = 0.05f;
    // Room for the coins flying at once (a coin's flight over the interval, and some).
    static constexpr int kCoinsInFlight = 16;

    BaseMoneyDrawZone() = default;

    static void Describe(eng::TypeBuilder<BaseMoneyDrawZone>& b);

    // Shows the price and the fill; the frame follows the worker stepping on and off.
    void Init() override;
    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }
    PointView* GetMoneyPoint() const { return moneyPoint; }
    // One landed payment of `count` units. A payment larger than what is left is taken whole; the pad opens
    // once, when the price first reaches 0 or less.
    virtual void UpdatePrice(int count);
    // Burst, price, empty fill, the events, the level points. The kinds run their own steps first.
    virtual void Open();

    // The worker steps on (a payment starts once he stands still) and off (it ends).
    void WorkerEnter(IWorker& worker) override;
    void WorkerExit(IWorker& worker) override;
    void PaymentTaken() override;
    // Coin values of a payment of `amount`: 1 below 50, 5 below 100, 10 below 500, else 50.
    static int BatchSize(int amount);
    // Whether a visit's payment is running or its coins may still pay.
    bool IsPaying() const { return _paying; }
    // The pad looks as it does with nobody on it: its exit listeners hear it as the worker leaving.
    void ShowAsLeft() { OnExit.Raise(); }

  protected:
    // After every payment, before the pad may open: the kinds recompute the fill and save what is left.
    virtual void PriceChanged() {}
    void PlaySound(GameSoundType type);
    void ShowPrice();
    void ShowFill(float amount);
    // The share paid of `price`; nothing when the price is 0 or less.
    static float PaidShare(int price, int remaining);
    static void SetShown(eng::GameObject* object, bool shown);

    SoundSystem* _soundSystem = nullptr;
    eng::Tween _tween;
    // Counts the visits: a coin pays only into the visit it was sent in.
    int _session = 0;
    bool _paying = false;
    eng::RoutineId _payRoutine = 0;
    // The paying worker's balance and coins, for the coins in flight.
    CurrencySystem* _wallet = nullptr;
    ItemsPool* _coins = nullptr;
    eng::Connection _frameOut, _frameIn;

  private:
    eng::Routine PayRoutine(IWorker& worker, int session);
    void SendCoin(IWorker& worker, PointView* target, int value, int session);
    void CoinArrived(CollectableItem* coin, int session, int value);
    void EndPayment();
    void ScaleOut();
    void ScaleIn();
    void ScaleFrame(float to);
};
