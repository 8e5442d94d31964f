/*
 * Holds a pile of coins and sends them to the worker who steps in. On entry the whole pile goes,
 * nearest coins first; while he stays, DrawMoney sends single coins that have landed since. Either
 * way a sent coin moves from Count to inFlight, and CoinLanded takes it off inFlight and pays one
 * unit. The `picked` flag keeps the single draw out while the whole pile is being sent.
 */
#include "world/MoneyContainer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "presentation/SoundSystem.h"
#include "world/CollectableItem.h"
#include "world/ItemsPool.h"

void MoneyContainer::Describe(eng::TypeBuilder<MoneyContainer>& b) {
    b.Inherit<Container>()
        .Field("Row", &MoneyContainer::Row)
        .Range(-20, 20)
        .Field("Column", &MoneyContainer::Column)
        .Range(-20, 20);
}

void MoneyContainer::Init() {
    // Laid out before the base Init, which then works on the finished grid, and MostItems is asked
    // only after both.
    LayoutGrid(Row, Column, kColumnSpacing, kUpSpacing, kRowSpacing, kLayers);
    Container::Init();
    _sending.reserve(static_cast<std::size_t>(MostItems()));
}

void MoneyContainer::CoinLanded(CollectableItem* coin) {
    ReturnToPool(coin);
    // The coin stops being the pile's as it becomes the worker's.
    if (NeedItems* coins = Record(ItemType::Money)) --coins->inFlight;
    Save();
    // The callback is read on landing, not at takeoff, so coins still flying pay through whichever
    // one was set last.
    if (_addMoneyUnit) _addMoneyUnit(1);
}

void MoneyContainer::WorkerEnter(IWorker& worker) {
    if (!IsAnyItem(ItemType::Money)) return;
    // The callback keeps a reference to the worker, so he has to outlive the flights and the
    // OnEmpty subscription below.
    DrawAllMoney(
        worker.MoneyPoint(), [&worker](int count) { worker.AddMoneyUnit(count); }, &worker.Body());
    worker.CountCoinsFrom(*this);
    const NeedItems* coins = Record(ItemType::Money);
    const int n = coins ? coins->Count : 0;
    // Ends the exchange when the pile runs dry; the subscription drops itself on the first call,
    // so a later emptying does not end it again.
    _emptied = OnEmpty.Add([this, &worker](Container*) {
        _emptied.Disconnect();
        worker.ExchangeOver();
    });
    worker.Exchanging(n);
}

// Called once per physics step, so coins arriving under a standing worker leave at most one per
// step.
void MoneyContainer::WorkerStay(IWorker& worker) {
    if (IsAnyItem(ItemType::Money))
        DrawMoney(
            worker.MoneyPoint(), [&worker](int count) { worker.AddMoneyUnit(count); }, &worker.Body());
}

void MoneyContainer::WorkerExit(IWorker& worker) {
    worker.StopCountingCoins();
    worker.ExchangeOver();
}

void MoneyContainer::DrawMoney(PointView* moneyPickPoint, std::function<void(int)> addMoneyUnit,
                               eng::GameObject* t) {
    if (picked) return;
    NeedItems* coins = Record(ItemType::Money);
    if (!coins || coins->items.empty() || coins->Count <= 0) return;
    _addMoneyUnit = std::move(addMoneyUnit);
    CollectableItem* coin = coins->items.front();
    coin->MoveTo(
        moneyPickPoint, [this, coin] { CoinLanded(coin); }, t);
    coins->items.erase(coins->items.begin());
    --coins->Count;
    ++coins->inFlight;
    // Coins that landed while the worker stood here can be the last ones: the tutorial's step that waits for
    // the pile to be emptied hears it this way too.
    if (coins->Count == 0) Raise(OnTutorialEmptyAction, this);
    Save();
}

// Checks that the money record exists and has coins before starting Collect, which uses the record
// without a check of its own.
void MoneyContainer::DrawAllMoney(PointView* moneyPickPoint, std::function<void(int)> addMoneyUnit,
                                  eng::GameObject* t) {
    NeedItems* coins = Record(ItemType::Money);
    if (!coins || coins->items.empty()) return;
    _addMoneyUnit = std::move(addMoneyUnit);
    StartRoutine(Collect(moneyPickPoint, t));
}

eng::Routine MoneyContainer::Collect(PointView* moneyPickPoint, eng::GameObject* t) {
    picked = true;
    NeedItems& coins = *Record(ItemType::Money);
    // The target's position is read once, so the order is not redone if the worker walks on while
    // coins leave. Squared lengths sort the same as distances, without the root.
    const eng::Vec3 to = t ? t->transform().Position() : transform().Position();
    std::sort(coins.items.begin(), coins.items.end(), [&to](CollectableItem* a, CollectableItem* b) {
        return (a->transform().Position() - to).SqrLength() < (b->transform().Position() - to).SqrLength();
    });
    std::vector<CollectableItem*> own;
    // Lends the member buffer to one run at a time. A second run that starts during the first
    // one's pauses finds it busy and uses its own vector. The destructor frees the buffer when the
    // routine's frame goes, however it ends, and leaves it alone if this run never held it.
    struct Lease {
        bool* busy;
        ~Lease() {
            if (busy) *busy = false;
        }
    } lease{_sendingBusy ? nullptr : &_sendingBusy};
    std::vector<CollectableItem*>& sending = lease.busy ? _sending : own;
    _sendingBusy = true;
    // The loop walks a copy, because the pile's list may gain coins during the pauses, which could
    // invalidate its iterators.
    sending.assign(coins.items.begin(), coins.items.end());
    const int n = static_cast<int>(sending.size());
    const int batch = BatchSize(n);
    int sent = 0;
    for (CollectableItem* coin : sending) {
        coin->MoveTo(
            moneyPickPoint, [this, coin] { CoinLanded(coin); }, t);
        ++sent;
        // Spreads the sending over physics steps. With 7 coins and a batch of 3 it pauses after
        // the 3rd and 6th; with 6 coins just after the 3rd, as nothing follows the last.
        if (sent % batch == 0 && sent < n) co_await eng::NextFixedStep();
    }
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::MoneyPick, &gameObject());
    // Counters are settled in one go after the sending: 10 sent with a Count of 12 leaves 2 and
    // adds 10 to inFlight. Coins that landed earlier have already lowered inFlight, and this
    // addition evens it out.
    const int removed = std::min(sent, coins.Count);
    coins.Count -= removed;
    coins.inFlight += removed;
    coins.items.erase(coins.items.begin(),
                      coins.items.begin() + std::min<std::ptrdiff_t>(removed, std::ssize(coins.items)));
    if (coins.Count == 0) {
        Raise(OnTutorialEmptyAction, this);
        Raise(OnEmpty, this);
    }
    Save();
    // Lowered after the events and the save, so a DrawMoney call from a listener does nothing.
    picked = false;
}

void MoneyContainer::SpawnMoney(int count) {
    if (!ItemsPool()) return;
    for (int c = 0; c < count; ++c) {
        CollectableItem* coin = ItemsPool()->GetItem(ItemType::Money);
        if (!coin) return;
        // Each coin starts at the pile's own position and moves to its place from there.
        coin->transform().SetPosition(transform().Position());
        TryMoveToContainer(coin, {}, 0, 1);
    }
}
