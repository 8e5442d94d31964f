#pragma once
// Everything the worker does by walking into trigger volumes: each place he stands in (a pile, a drop zone,
// a money pile, a price pad, a door, a boost place) answers for itself through IWorkerStation, and this
// component is the worker it answers: it holds his stack, wallet and coins, and drives the feedback of the
// exchanges (the arms, the floating money counter, haptic pulses and pitched sounds).
//
// Components of the worker's own volume hear its trigger events, so this sits on the object that carries the
// worker's collider. The other side is found as the station on the collider's own object.
#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "world/IWorker.h"

namespace eng {
class Collider;
}
class Character;
class CharacterHandsController;
class Container;
class ItemsPool;
class MoneyPickShow;
class PlayerContainer;
class PointView;

class InteractionBehaviour : public eng::Component,
                             public IPlayerInitializer,
                             public IPoolClaimer,
                             public ICurrencyComponent,
                             public ISoundPlayer,
                             public IWorker {
  public:
    // Where collected coins fly to and paid coins start from.
    PointView* moneyPickPoint = nullptr;
    MoneyPickShow* moneyPick = nullptr;
    Character* character = nullptr;
    // Squashes and springs back as an exchange starts (the worker's figure); null: none.
    eng::GameObject* squashTarget = nullptr;
    // The worker stands in a money pile's volume.
    bool stayed = false;

    static constexpr float kPulseInterval = 0.1f;
    static constexpr int kClosingPulses = 3;
    static constexpr float kCounterInterval = 0.1f;
    static constexpr float kFillPitchStep = 0.1f;
    static constexpr float kSquashAmount = 0.12f;
    static constexpr float kSquashSeconds = 0.3f;

    InteractionBehaviour() = default;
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

    // The worker as the stations see him.
    eng::GameObject& Body() override { return gameObject(); }
    PlayerContainer* Stack() const override { return _playerContainer; }
    CurrencySystem* Wallet() const override { return _currencySystem; }
    ItemsPool* Coins() const override { return _itemPool; }
    PointView* MoneyPoint() const override { return moneyPickPoint; }
    bool IsStill() const override;
    void Exchanging(int pulses) override;
    void ExchangeOver() override { _comesToInteract = false; }
    void Paying(int amount) override;
    void CountCoinsFrom(const Container& pile) override;
    void StopCountingCoins() override { stayed = false; }
    // A collected coin landed on the worker.
    void AddMoneyUnit(int count) override;
    void PayInto(IWorkerStation& payee) override;
    void PaymentLeft(IWorkerStation& payee) override;
    IWorkerStation* Payee() const override { return _payee; }

    PlayerContainer* GetPlayerContainer() const { return _playerContainer; }
    // The price pad paid into now, or none.
    IWorkerStation* DrawZone() const { return _payee; }
    bool ComesToInteract() const { return _comesToInteract; }
    int Count() const { return _count; }

  private:
    void Squash();
    void HandDown(Container* stack);
    void HandsUp(Container* stack);

    eng::Routine MoneyAdd(const Container* pile);
    eng::Routine VibrationRoutine(int n);
    eng::Routine Fill(int n);

    PlayerContainer* _playerContainer = nullptr;
    CurrencySystem* _currencySystem = nullptr;
    ItemsPool* _itemPool = nullptr;
    SoundSystem* _soundSystem = nullptr;
    IWorkerStation* _payee = nullptr;
    CharacterHandsController* _characterHandsController = nullptr;
    int _count = 0;
    bool _comesToInteract = false;
    eng::Connection _handsDown, _handsUp;
    eng::Tween _squash;
    eng::Vec3 _squashRest = eng::Vec3::One();
};
