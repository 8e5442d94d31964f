#pragma once
// The customer till. Each customer in turn orders a number of items of one kind; the goods move from the
// shelf of that kind into the customer's load while the worker stands in the serve zone (or, once hired,
// while the cashier works the till), then coins fly onto the register's money pile: price plus the income
// bonus per item, doubled for a special customer.
//
// An order larger than the shelf's stock is served in parts: what lies there moves at once and the customer
// waits for the rest, which moves as soon as the shelf is refilled (and the worker is at the till). The
// money cycle starts with the last part and runs while those goods fly.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "production/BaseProduction.h"
#include "production/ICustomerRegister.h"

class CollisionListener;
class DrawContainer;
struct OneTask;
namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

class CashRegister : public BaseProduction, public ICustomerRegister {
  public:
    CashRegister();

    // The serve zone in front of the till.
    CollisionListener* _listener = nullptr;
    // The income record: bonus per item = IncrementOnLevel x Level x incomeIncrementer, truncated.
    Upgradable* income = nullptr;
    // The cashier record: a cashier works the till while its level is above 0.
    Upgradable* peoples = nullptr;
    int incomeIncrementer = 1;
    // The worker stands in the serve zone.
    bool _isReadyForServe = false;
    // Goods are moving from the shelf.
    bool _isServing = false;
    bool _hasCashier = false;
    // The current customer's end-of-sale callback.
    std::function<void()> OnEnd;
    // After every completed sale (the tutorial listens).
    eng::Event<CashRegister, CashRegister*> OnTutorialAction;
    // The shelves below the register, one per kind.
    std::vector<DrawContainer*> _containers;
    // The serve zone's floor marker: spriteColor while occupied, white when free.
    eng::MeshRenderer* sprite = nullptr;
    eng::Color spriteColor{0.35f, 0.85f, 0.4f, 1};
    // The current customer's order line, load and carry callback.
    std::shared_ptr<OneTask> _taskItem;
    Container* _botContainer = nullptr;
    std::function<void()> _onStartCallback;
    bool _isSpecial = false;

    static void Describe(eng::TypeBuilder<CashRegister>& b);

    void Init() override;
    void Open() override;
    // A customer reached the till with its order line and its own load; `onStart` makes it carry, `onEnd`
    // sends it on once the sale is done.
    void SetupTask(std::shared_ptr<OneTask> taskItem, Container* container, std::function<void()> onStart,
                   std::function<void()> onEnd, bool special) override;

    // Coins added per item sold on top of its price.
    int IncomeBonus() const;
    // The first shelf that holds `type`, or none.
    DrawContainer* ShelfFor(ItemType type) const;

    // Cycle length of a sale without a cashier: a base plus a little per item still to hand over.
    static constexpr float kBaseSaleTime = 1.16f;
    static constexpr float kSaleTimePerItem = 0.1f;

  protected:
    // The sale's cycle ended: the coins for what the customer was handed fly onto the money pile.
    void DrawItems() override;

  private:
    // Serves what the current order still wants, as far as the shelf, the worker and the cashier allow.
    void TryServe(int count);
    void Transfer(DrawContainer* shelf, int count);
    // One item left the shelf for the customer.
    void Handed(const std::shared_ptr<OneTask>& task);
    // A partial hand-over is over: the customer waits for the rest.
    void PartDone();
    void SaleDone();
    void SetCycleTime(float seconds);
    // Listens (once) for the next item put on an empty shelf.
    void WaitForGoods(DrawContainer* shelf);
    void OnShelfFilled(Container* shelf);
    void ApplyCashier();
    void OnZoneEnter(eng::Collider* other);
    void OnZoneExit(eng::Collider* other);

    // What the current customer has been handed: the count and the price of the first item.
    int _handed = 0;
    int _handedPrice = 0;
    DrawContainer* _waitingShelf = nullptr;
    // The scenario's cycle as set up, for a cashier at a till without a speed record.
    float _cashierCycleTime = 0;
    eng::Connection _zoneEntered, _zoneLeft, _cashierHired, _shelfFilled;
};
