/*
 * Serves one order at a time. A new order, a refilled shelf, the worker entering the zone and a
 * newly hired cashier all lead into TryServe, which decides whether goods can move, and Transfer
 * then moves them. A shelf that holds too little loops back through PartDone, while enough stock
 * starts the money cycle, which DrawItems prices and SaleDone closes. _isServing keeps those entry
 * points from starting a second hand-over, and _handed and _handedPrice carry the running sale
 * across its parts.
 */
#include "production/CashRegister.h"

#include <cmath>

#include "common/GameLayers.h"
#include "common/OneTask.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "production/BaseScenario.h"
#include "production/CashRegisterScenario.h"
#include "world/CollectableItem.h"
#include "world/CollisionListener.h"
#include "world/DrawContainer.h"

namespace {
bool IsPlayer(const eng::Collider* other) {
    return other && other->gameObject().Layer() == GameLayers::PLAYER_LAYER;
}
}  // namespace

CashRegister::CashRegister() {
    productionType = ProductionType::Kassa;
    productionSystem.itemFrom.ItemType = ItemType::Money;
}

void CashRegister::Describe(eng::TypeBuilder<CashRegister>& b) {
    b.Inherit<BaseProduction>()
        .Field("_listener", &CashRegister::_listener)
        .Field("income", &CashRegister::income)
        .Field("peoples", &CashRegister::peoples)
        .Field("incomeIncrementer", &CashRegister::incomeIncrementer)
        .Range(0, 1000000)
        .Field("sprite", &CashRegister::sprite)
        .Field("spriteColor", &CashRegister::spriteColor);
}

void CashRegister::Init() {
    BaseProduction::Init();
    // Read before anything calls SetCycleTime, which overwrites both places this value can come
    // from.
    _cashierCycleTime = scenario ? scenario->cycleTime : productionSystem.cycleTime;
    if (_listener) {
        _zoneEntered = _listener->OnEnter.Add(this, &CashRegister::OnZoneEnter);
        _zoneLeft = _listener->OnExit.Add(this, &CashRegister::OnZoneExit);
    }
    _containers.clear();
    gameObject().GetComponentsInChildren(_containers, false);
    for (DrawContainer* shelf : _containers) {
        shelf->IsOpened = IsOpened;
        // The till listens to an emptied shelf in play, beside the shelf's other listeners: their room is
        // made now, so the first wait for goods allocates nothing.
        shelf->OnAddItem.Reserve(static_cast<std::size_t>(shelf->OnAddItem.Count()) + 16);
    }
    if (peoples) _cashierHired = peoples->OnUpgrade.Add(this, &CashRegister::ApplyCashier);
    // A cashier hired before this start has to be applied here, as the subscription only reports
    // later upgrades.
    ApplyCashier();
}

void CashRegister::Open() {
    BaseProduction::Open();
    for (DrawContainer* shelf : _containers) shelf->IsOpened = true;
}

void CashRegister::SetupTask(std::shared_ptr<OneTask> taskItem, Container* container,
                             std::function<void()> onStart, std::function<void()> onEnd, bool special) {
    _taskItem = std::move(taskItem);
    _botContainer = container;
    _onStartCallback = std::move(onStart);
    OnEnd = std::move(onEnd);
    _isSpecial = special;
    _handed = 0;
    _handedPrice = 0;
    productionSystem.itemTo.Count = 1;
    // If nothing can move yet the order simply stays in _taskItem, and whichever event comes next
    // tries it again.
    if (_taskItem) TryServe(_taskItem->ItemsCount);
}

int CashRegister::IncomeBonus() const {
    if (!income) return 0;
    // Truncated after the whole product: 0.5 per level at level 3 with an incrementer of 1 gives
    // 1.5, so 1 coin.
    return static_cast<int>(
        std::trunc(income->IncrementOnLevel * static_cast<float>(income->Level * incomeIncrementer)));
}

DrawContainer* CashRegister::ShelfFor(ItemType type) const {
    for (DrawContainer* shelf : _containers)
        if (shelf && shelf->itemsType == type) return shelf;
    return nullptr;
}

void CashRegister::TryServe(int count) {
    if (!_taskItem) return;
    DrawContainer* shelf = ShelfFor(_taskItem->ItemType);
    if (!shelf) return;
    // Checked before the cashier and the worker, so a refill is listened for even when nobody is
    // at the till.
    if (shelf->IsEmpty()) {
        WaitForGoods(shelf);
        return;
    }
    if (count <= 0) return;
    if (_hasCashier) {
        // The scene gives the till no speed record: the cashier then keeps the designer's cycle.
        if (productionConfig)
            ChangeUpgradeDelay();
        else
            SetCycleTime(_cashierCycleTime);
    } else {
        // The order is kept, and OnZoneEnter serves it once the worker arrives.
        if (!_isReadyForServe) return;
        // Five items still wanted give 5 x 0.1 + 1.16 = 1.66 seconds.
        SetCycleTime(static_cast<float>(count) * kSaleTimePerItem + kBaseSaleTime);
    }
    Transfer(shelf, count);
}

void CashRegister::Transfer(DrawContainer* shelf, int count) {
    // Transfer runs once per part, but the callback is taken out before it is called, so each
    // customer starts carrying only once.
    if (_onStartCallback) {
        std::function<void()> start = std::move(_onStartCallback);
        _onStartCallback = nullptr;
        start();
    }
    if (_isServing) return;
    _isServing = true;

    const int onShelf = shelf->GetItemsCount();
    // The price is read before the first item leaves and then holds for the whole sale, later
    // parts included.
    if (_handed == 0) {
        // The newest item leaves first.
        std::vector<CollectableItem*>* items = shelf->GetItems();
        if (items && !items->empty()) _handedPrice = items->back()->ItemConfig().Price;
    }
    // The hand-over callbacks share ownership of the order line, so it outlives the reset of
    // _taskItem in SaleDone.
    std::shared_ptr<OneTask> task = _taskItem;
    // With 5 wanted and 2 on the shelf, 2 move now and Handed counts the line down to 3. PartDone
    // then asks for those 3, finds the shelf empty and waits. No money cycle starts on this path.
    if (onShelf < count) {
        if (!_botContainer) {
            // Nothing was started, so the flag must be released or every later Transfer would
            // return early.
            _isServing = false;
            return;
        }
        shelf->DrawFromToWithCallback(
            onShelf, _botContainer, [this, task] { Handed(task); }, [this] { PartDone(); });
        return;
    }
    if (_botContainer)
        shelf->DrawFromToWithCallback(count, _botContainer, [this, task] { Handed(task); }, {});
    StartProduction([this] { SaleDone(); });
}

void CashRegister::Handed(const std::shared_ptr<OneTask>& task) {
    ++_handed;
    --task->ItemsCount;
    task->ReportProgress();
}

void CashRegister::PartDone() {
    // Cleared before TryServe, since Transfer would otherwise refuse the rest of the order.
    _isServing = false;
    if (_taskItem) TryServe(_taskItem->ItemsCount);
}

void CashRegister::DrawItems() {
    // Paid for what was handed over: a short cashier's cycle may end while the last goods still fly.
    int money = _handed * (_handedPrice + IncomeBonus());
    // The doubling covers price and bonus alike: 3 items at 10 with a bonus of 1 make 33 coins, or
    // 66 for a special customer.
    if (_isSpecial) money *= 2;
    ShowEarned(money);
    productionSystem.itemTo.Count = 1;
    productionSystem.itemFrom.Count = money;
    BaseProduction::DrawItems();
}

void CashRegister::SaleDone() {
    _isServing = false;
    // The sale is forgotten before the customer is sent on, so a next customer set up from inside the
    // callback keeps its own order.
    std::function<void()> end = std::move(OnEnd);
    OnEnd = nullptr;
    _taskItem.reset();
    _botContainer = nullptr;
    _onStartCallback = nullptr;
    _isSpecial = false;
    _handed = 0;
    _handedPrice = 0;
    if (end) end();
    // Raised last, so listeners may already find the next customer's order in place.
    OnTutorialAction.Raise(this);
}

void CashRegister::SetCycleTime(float seconds) {
    productionSystem.cycleTime = seconds;
    if (scenario) scenario->cycleTime = seconds;
}

void CashRegister::WaitForGoods(DrawContainer* shelf) {
    // Never twice: each listener would serve again.
    _waitingShelf = shelf;
    _shelfFilled = shelf->OnAddItem.Add(this, &CashRegister::OnShelfFilled);
}

void CashRegister::OnShelfFilled(Container*) {
    // Dropped before serving, because TryServe may find the shelf empty again and subscribe anew.
    _shelfFilled.Disconnect();
    _waitingShelf = nullptr;
    if (_taskItem) TryServe(_taskItem->ItemsCount);
}

// Runs at set-up and on every upgrade. Hiring is one-way here: nothing clears _hasCashier, and
// from then on the zone handlers do nothing.
void CashRegister::ApplyCashier() {
    if (!peoples || peoples->Level <= 0) return;
    if (sprite) sprite->gameObject().SetActive(false);
    if (auto* till = dynamic_cast<CashRegisterScenario*>(scenario)) till->ActivateCashier();
    _hasCashier = true;
    if (_taskItem) TryServe(_taskItem->ItemsCount);
}

void CashRegister::OnZoneEnter(eng::Collider* other) {
    if (_hasCashier) return;
    if (sprite) sprite->color = spriteColor;
    // Any collider colours the marker, but only one on the player layer makes the till ready.
    if (!IsPlayer(other)) return;
    _isReadyForServe = true;
    if (_taskItem) TryServe(_taskItem->ItemsCount);
}

void CashRegister::OnZoneExit(eng::Collider* other) {
    if (_hasCashier) return;
    if (sprite) sprite->color = eng::Color::White();
    if (IsPlayer(other)) _isReadyForServe = false;
}
