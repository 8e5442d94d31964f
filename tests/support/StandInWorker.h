#pragma once
// A worker reduced to what the places he stands in see of him (IWorker), for tests of those places.
#include <vector>

#include "world/IWorker.h"
#include "world/IWorkerStation.h"

namespace test_support {

// The least a worker can be: a stack-less body with a wallet, the item pool for coins and a money point. No
// interaction component is involved, so what a pad does with him is the pad's own doing.
class StandInWorker : public IWorker {
  public:
    StandInWorker(eng::GameObject& body, CurrencySystem* wallet, ItemsPool* coins, PointView* point)
        : _body(body), _wallet(wallet), _coins(coins), _point(point) {}
    eng::GameObject& Body() override { return _body; }
    PlayerContainer* Stack() const override { return nullptr; }
    CurrencySystem* Wallet() const override { return _wallet; }
    ItemsPool* Coins() const override { return _coins; }
    PointView* MoneyPoint() const override { return _point; }
    bool IsStill() const override { return still; }
    void Exchanging(int) override {}
    void ExchangeOver() override { ++over; }
    void Paying(int amount) override { paying.push_back(amount); }
    void CountCoinsFrom(const Container&) override {}
    void StopCountingCoins() override {}
    void AddMoneyUnit(int) override {}
    void PayInto(IWorkerStation& payee) override {
        if (_payee && _payee != &payee) _payee->PaymentTaken();
        _payee = &payee;
    }
    void PaymentLeft(IWorkerStation& payee) override {
        if (_payee == &payee) _payee = nullptr;
    }
    IWorkerStation* Payee() const override { return _payee; }

    bool still = true;
    int over = 0;
    std::vector<int> paying;

  private:
    eng::GameObject& _body;
    CurrencySystem* _wallet;
    ItemsPool* _coins;
    PointView* _point;
    IWorkerStation* _payee = nullptr;
};

}  // namespace test_support
