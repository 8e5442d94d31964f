#pragma once
// The worker as the places he stands in see him (IWorkerStation): his carried stack and his wallet, the
// point on him where coins meet him, whether he stands still, and the feedback he gives while an exchange
// lasts (haptic pulses, the pitched fill sound of a payment, the floating money counter).
class CollectableItem;
class Container;
class CurrencySystem;
class ItemsPool;
class IWorkerStation;
class PlayerContainer;
class PointView;

namespace eng {
class GameObject;
}

class IWorker {
  public:
    virtual ~IWorker() = default;

    // The worker's object: collected coins turn toward it, paid coins set off from it.
    virtual eng::GameObject& Body() = 0;
    virtual PlayerContainer* Stack() const = 0;
    // The soft balance paid from and collected into.
    virtual CurrencySystem* Wallet() const = 0;
    // Where the coins of a payment come from.
    virtual ItemsPool* Coins() const = 0;
    // Where collected coins fly to and paid coins start from.
    virtual PointView* MoneyPoint() const = 0;
    virtual bool IsStill() const = 0;

    // An exchange started: `pulses` haptic pulses follow while it lasts (none for 0).
    virtual void Exchanging(int pulses) = 0;
    // The exchange in progress is over: the volume was left, the pile ran dry or the payment is sent.
    virtual void ExchangeOver() = 0;
    // A payment of `amount` started: the fill pulses and their rising pitch.
    virtual void Paying(int amount) = 0;

    // Coins of a money pile: the counter shows what lands while he stands in `pile`.
    virtual void CountCoinsFrom(const Container& pile) = 0;
    virtual void StopCountingCoins() = 0;
    // A collected coin worth `count` landed on him.
    virtual void AddMoneyUnit(int count) = 0;

    // He pays into one station at a time: `payee` takes his payment over, and the station paid before (if
    // another) is told that its payment has ended.
    virtual void PayInto(IWorkerStation& payee) = 0;
    // `payee` was left: he pays into nothing.
    virtual void PaymentLeft(IWorkerStation& payee) = 0;
    virtual IWorkerStation* Payee() const = 0;
};
