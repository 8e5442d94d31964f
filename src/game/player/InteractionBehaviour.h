#pragma once
// Everything the worker does by walking into trigger volumes: stepping onto a machine's output pile picks
// items up into the carried stack, stepping into a drop zone unloads it, stepping onto a money pile collects
// the coins, standing still on a price pad pays into it. It also drives the feedback of those exchanges: the
// arms, the floating money counter, haptic pulses and pitched sounds.
//
// Components of the worker's own volume hear its trigger events, so this sits on the object that carries the
// worker's collider. The other side is recognised by the component on the collider's own object.
#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Collider;
}
class BaseMoneyDrawZone;
class Character;
class CharacterHandsController;
class Container;
class DrawContainer;
class ItemsPool;
class MoneyContainer;
class MoneyPickShow;
class PlayerContainer;
class PointView;
class ProductionContainer;
class UniversalDrawContainer;
class CollectableItem;

class InteractionBehaviour : public eng::Component,
                             public IPlayerInitializer,
                             public IPoolClaimer,
                             public ICurrencyComponent,
                             public ISoundPlayer {
  public:
    // Where collected coins fly to and paid coins start from.
    PointView* moneyPickPoint = nullptr;
    MoneyPickShow* moneyPick = nullptr;
    Character* character = nullptr;
    // The worker stands in a money pile's volume.
    bool stayed = false;

    static constexpr float kPulseInterval = 0.1f;
    static constexpr int kClosingPulses = 3;
    static constexpr float kCounterInterval = 0.1f;
    static constexpr float kCoinInterval = 0.05f;
    static constexpr float kFillPitchStep = 0.1f;

    InteractionBehaviour() = default;
    InteractionBehaviour(const InteractionBehaviour& o);
    ~InteractionBehaviour() override;

    static void Describe(eng::TypeBuilder<InteractionBehaviour>& b);

    // Hand-overs of the bootstrap.
    void GetPool(PoolHandler* pool) override;
    void SetCurrencySystem(CurrencySystem* currencySystem) override { _currencySystem = currencySystem; }
    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }
    // Sets up the carried stack and ties the arms to it.
    void InitializePlayerComponent() override;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnEngineDestroy() override;

    // A collected coin landed on the worker.
    void AddMoneyUnit(int count);
    // Unloads the stack into `zone` when the zone takes what it holds; false when nothing moves.
    bool DrawFromContainer(DrawContainer* zone);
    // Coin values of a payment of `amount`: 1 below 50, 5 below 100, 10 below 500, else 50.
    static int BatchSize(int amount);

    PlayerContainer* GetPlayerContainer() const { return _playerContainer; }
    BaseMoneyDrawZone* DrawZone() const { return _drawZone; }
    bool ComesToInteract() const { return _comesToInteract; }
    int Count() const { return _count; }

  private:
    bool EnterMoneyPile(MoneyContainer& pile);
    void EnterContainer(Container& container);
    void EnterPricePad(BaseMoneyDrawZone& zone);
    void EnterDropGroup(UniversalDrawContainer& group);
    // Whether the stack can take items from `pile` now: room left, something there, the same kind.
    bool CanTakeFrom(const Container& pile) const;
    // How many items an unload into `zone` moves.
    int DropCount(const Container& zone) const;

    void HandDown(Container* stack);
    void HandsUp(Container* stack);
    void OnEmptyContainer(Container* pile);

    eng::Routine MoneyAdd(MoneyContainer* pile);
    eng::Routine DrawRoutine(BaseMoneyDrawZone* zone, int session);
    eng::Routine VibrationRoutine(int n);
    eng::Routine Fill(int n);
    void SendCoin(PointView* target, int value, int session);
    void CoinArrived(CollectableItem* coin, int session, int value);
    void RemoveMoney(int value);
    void Unsubscribe();

    PlayerContainer* _playerContainer = nullptr;
    CurrencySystem* _currencySystem = nullptr;
    ItemsPool* _itemPool = nullptr;
    SoundSystem* _soundSystem = nullptr;
    BaseMoneyDrawZone* _drawZone = nullptr;
    CharacterHandsController* _characterHandsController = nullptr;
    int _count = 0;
    bool _comesToInteract = false;
    // Counts the visits to price pads: a coin pays only into the visit it was sent in.
    int _paySession = 0;
    eng::RoutineId _drawRoutine = 0;
};
