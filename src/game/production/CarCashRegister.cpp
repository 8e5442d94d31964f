/*
 * Serves a car's order at a window. SetupTask stores the order; once the player is in the zone,
 * HandOver draws the wanted items from the player's stack into the customer's container, and
 * Handed books what arrived and asks again while lines are open. Complete then starts a production
 * cycle, whose DrawItems turns the delivered items into money and whose callback finishes the
 * order. _handingOver keeps a second draw from starting during the first, and an empty _taskItem
 * means there is no order to serve.
 */
#include "production/CarCashRegister.h"

#include <cmath>

#include "common/GameLayers.h"
#include "common/OneTask.h"
#include "common/TasksOnLevel.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "production/Timer.h"
#include "world/CollectableItem.h"
#include "world/CollisionListener.h"
#include "world/PlayerContainer.h"

namespace {
bool IsPlayerAtWindow(const eng::Collider* other) {
    return other && other->gameObject().Layer() == GameLayers::PLAYER_LAYER;
}
}  // namespace

CarCashRegister::CarCashRegister() {
    productionType = ProductionType::CarCashRegister;
    productionSystem.itemFrom.ItemType = ItemType::Money;
}

void CarCashRegister::Describe(eng::TypeBuilder<CarCashRegister>& b) {
    b.Inherit<BaseProduction>()
        .Field("_listener", &CarCashRegister::_listener)
        .Field("income", &CarCashRegister::income)
        .Field("incomeIncrementer", &CarCashRegister::incomeIncrementer)
        .Range(0, 1000000)
        .Field("sprite", &CarCashRegister::sprite)
        .Field("spriteColor", &CarCashRegister::spriteColor)
        .Field("carArrivedTimer", &CarCashRegister::carArrivedTimer);
}

void CarCashRegister::Init() {
    BaseProduction::Init();
    if (_listener) {
        _zoneEntered = _listener->OnEnter.Add(this, &CarCashRegister::OnZoneEnter);
        _zoneLeft = _listener->OnExit.Add(this, &CarCashRegister::OnZoneExit);
    }
}

void CarCashRegister::Open() {
    BaseProduction::Open();
    if (carArrivedTimer) carArrivedTimer->gameObject().SetActive(false);
}

void CarCashRegister::OnDestroy() {
    // The countdown's callbacks use this object, so they must not outlive it.
    _countdown.Kill();
    BaseProduction::OnDestroy();
}

int CarCashRegister::IncomeBonus() const {
    if (!income) return 0;
    // The bonus for one item. With IncrementOnLevel 0.5, Level 3 and incomeIncrementer 5 it is 0.5
    // x 15 = 7.5, cut to 7.
    return static_cast<int>(
        std::trunc(income->IncrementOnLevel * static_cast<float>(income->Level * incomeIncrementer)));
}

void CarCashRegister::SetupTask(std::shared_ptr<TasksOnLevel> taskItem, Container* container) {
    _taskItem = std::move(taskItem);
    _botContainer = container;
    if (_taskItem)
        for (const auto& line : _taskItem->Tasks)
            if (line) _itemsCount += line->ItemsCount;
    // Never twice: each listener would start a hand-over of its own.
    _handOver = OnComes.Add(this, &CarCashRegister::HandOver);
    OnClientComes.Raise(this);
    // A player already standing in the zone causes no new entry, so the hand-over is set off here,
    // after HandOver has been connected.
    if (_isPlayerStays) OnComes.Raise();
}

bool CarCashRegister::AnyLineOpen() const {
    if (!_taskItem) return false;
    for (const auto& line : _taskItem->Tasks)
        if (line && line->ItemsCount > 0) return true;
    return false;
}

void CarCashRegister::HandOver() {
    if (!_taskItem || _handingOver) return;
    // Lines may ask for nothing at all; an order of such lines is filled as it stands.
    if (!AnyLineOpen()) {
        Complete();
        return;
    }
    if (!_drawContainer || !_botContainer) return;
    _feed.clear();
    bool holds = false;
    for (const auto& line : _taskItem->Tasks) {
        if (!line) continue;
        NeedItems wanted;
        wanted.ItemType = line->ItemType;
        wanted.Count = line->ItemsCount;
        _feed.push_back(wanted);
        const NeedItems* held = _drawContainer->Record(line->ItemType);
        // Filled lines go into the feed with a count of zero, but only an open line whose items
        // the player holds makes a draw worth starting.
        if (line->ItemsCount > 0 && held && !held->items.empty()) holds = true;
    }
    // Nothing the car wants: the draw would report nothing, so none is started and the next entry retries.
    if (!holds) return;
    // Set before the draw, so that a report arriving during the call can clear it again.
    _handingOver = true;
    _drawContainer->DrawFromContainer(_feed, _botContainer, [this](NeedItems served) { Handed(served); });
}

void CarCashRegister::Handed(NeedItems served) {
    // Cleared first, because the HandOver calls below would otherwise return at once.
    _handingOver = false;
    if (!_taskItem) return;
    std::shared_ptr<TasksOnLevel> order = _taskItem;
    std::shared_ptr<OneTask> line;
    for (const auto& t : order->Tasks)
        if (t && t->ItemType == served.ItemType && t->ItemsCount > 0) {
            line = t;
            break;
        }
    if (line) {
        // If 5 were wanted and 3 served, 2 remain and another draw is tried; with all 5 served the
        // line is completed.
        line->ItemsCount -= served.Count;
        line->ReportProgress();
        if (line->ItemsCount > 0) {
            HandOver();
            return;
        }
        // The car takes the line out of its order here; `line` keeps it alive.
        line->Complete();
    }
    if (AnyLineOpen()) {
        HandOver();
        return;
    }
    Complete();
}

void CarCashRegister::Complete() {
    _itemsCount = 0;
    _handOver.Disconnect();
    // Moved out of the member before the cycle starts, so the next order can be stored while the
    // callback still holds this one.
    std::shared_ptr<TasksOnLevel> order = std::move(_taskItem);
    _taskItem.reset();
    StartProduction([this, order] {
        if (order) order->CompletePart();
        OnTutorialAction.Raise(this);
    });
}

void CarCashRegister::DrawItems() {
    const int bonus = IncomeBonus();
    int money = 0;
    // Items priced 10 and 20 with a bonus of 7 bring 17 + 27 = 44; without a container the sum
    // stays 0.
    if (_botContainer)
        for (CollectableItem* item : _botContainer->GetAllItems()) money += item->ItemConfig().Price + bonus;
    // The counts are set before the base call, which asks productionSystem how much to put out.
    productionSystem.itemTo.Count = 1;
    productionSystem.itemFrom.Count = money;
    ShowEarned(money);
    BaseProduction::DrawItems();
}

void CarCashRegister::StartDelayTimer(float secondsToSpawnCar) {
    if (carArrivedTimer) carArrivedTimer->StartTimer(secondsToSpawnCar);
    // Ends a countdown still under way, so that only the newest one raises OnTimerEnds.
    _countdown.Kill();
    // The value falls evenly from the full time to 0 over that same time, so it equals the seconds
    // left: 3 seconds into 10 it is 7.
    _countdown = eng::tween::Value(eng::TweenEngine::Of(*this), secondsToSpawnCar, 0.0f, secondsToSpawnCar,
                                   [this](float left) {
                                       if (carArrivedTimer) carArrivedTimer->UpdateTime(left);
                                   })
                     .SetEase(eng::Ease::Linear)
                     .SetLink(gameObject())
                     .OnComplete([this] { Raise(OnTimerEnds, nullptr); });
}

void CarCashRegister::OnZoneEnter(eng::Collider* other) {
    // The tint answers to whatever enters; only a collider on the player's layer goes on to the
    // hand-over.
    if (sprite) sprite->color = spriteColor;
    if (!IsPlayerAtWindow(other)) return;
    _isPlayerStays = true;
    // When no stack is found below the collider, the one from an earlier visit stays in use.
    if (auto* stack = other->gameObject().GetComponentInChildren<PlayerContainer>(true))
        _drawContainer = stack;
    OnComes.Raise();
}

void CarCashRegister::OnZoneExit(eng::Collider* other) {
    if (sprite) sprite->color = eng::Color::White();
    // Leaving stops no draw already under way; it clears the flag that SetupTask looks at.
    if (IsPlayerAtWindow(other)) _isPlayerStays = false;
}
