#pragma once
// A money pile: coins on a tall grid. Standing in it collects one coin per physics step; stepping into it
// collects the whole pile, nearest coins first, in batches of one physics step each (1 coin per step below
// 50 coins, 5 below 100, else 10).
#include <functional>
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "world/Container.h"

class MoneyContainer : public Container, public ISoundPlayer {
  public:
    MoneyContainer() { containerType = ContainerType::Money; }

    eng::Vec2 Row{-3, 4};
    eng::Vec2 Column{-1, 1};
    // A full collection is running.
    bool picked = false;

    static constexpr int kLayers = 99;
    static constexpr float kColumnSpacing = 0.55f;
    static constexpr float kUpSpacing = 0.15f;
    static constexpr float kRowSpacing = 0.27f;

    static void Describe(eng::TypeBuilder<MoneyContainer>& b);

    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }
    void Init() override;
    // One coin flies to `moneyPickPoint`; on landing it goes back to the pool and addMoneyUnit(1) is called.
    // Ignored during a full collection or when the pile is empty.
    void DrawMoney(PointView* moneyPickPoint, std::function<void(int)> addMoneyUnit, eng::GameObject* t);
    // Collects the whole pile toward `t` (the worker), one unit per landed coin.
    void DrawAllMoney(PointView* moneyPickPoint, std::function<void(int)> addMoneyUnit, eng::GameObject* t);
    // `count` coins from the pool fly into the pile from its own position (a map's start money).
    void SpawnMoney(int count);

    // Coins per physics step for a collection of `coins`.
    static int BatchSize(int coins) { return coins < 50 ? 1 : (coins < 100 ? 5 : 10); }

    // The worker steps in: every coin comes to him and his counter shows them; standing there he takes the
    // coins that land meanwhile, one per physics step; leaving stops the counting.
    void WorkerEnter(IWorker& worker) override;
    void WorkerStay(IWorker& worker) override;
    void WorkerExit(IWorker& worker) override;

  private:
    eng::Routine Collect(PointView* moneyPickPoint, eng::GameObject* t);
    // The coins a collection sends, copied (landing coins change the pile's list meanwhile): one list reused
    // by the usual single collection; one that overlaps it copies its own.
    std::vector<CollectableItem*> _sending;
    bool _sendingBusy = false;
    void CoinLanded(CollectableItem* coin);

    // Where landed coins are credited. The pile serves one worker, so the latest receiver stands for all
    // coins in flight, which keeps a coin's landing free of captured callbacks.
    std::function<void(int)> _addMoneyUnit;
    SoundSystem* _soundSystem = nullptr;
    // Ends the worker's exchange once the pile runs dry.
    eng::Connection _emptied;
};
