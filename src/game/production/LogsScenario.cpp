/*
 * Plays the log line's cycle in step with the production's cycle time. StartScenario sets the
 * lumberjacks chopping and launches AnimationsCycle, a routine that scrolls the belt, sends a
 * pooled log onto WorkPoint, moves WorkPoint along the belt and fells one tree visual. CycleDone
 * then undoes the ride, so the next cycle starts with WorkPoint back at the start and no log held
 * in _item.
 */
#include "production/LogsScenario.h"

#include <algorithm>

#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hash.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/AnimationsController.h"
#include "presentation/SoundSystem.h"
#include "world/CollectableItem.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"

namespace {
constexpr int kHit = eng::StableHash("Hit");
constexpr int kLumberIdle = eng::StableHash("Idle");
}  // namespace

void LogsScenario::Describe(eng::TypeBuilder<LogsScenario>& b) {
    b.Inherit<BaseScenario>()
        .Field("conveyor", &LogsScenario::conveyor)
        .Field("tree", &LogsScenario::tree)
        .Field("trees", &LogsScenario::trees)
        .Field("lumbers", &LogsScenario::lumbers)
        .Field("startPoint", &LogsScenario::startPoint)
        .Field("endPoint", &LogsScenario::endPoint)
        .Field("treeNumber", &LogsScenario::treeNumber)
        .Range(0, 10000);
}

void LogsScenario::Init() {
    BaseScenario::Init();
    for (AnimationsController* lumber : lumbers) {
        if (!lumber) continue;
        lumber->Setup();
        lumber->SetTarget(tree, [this] { PlayHit(); });
    }
}

void LogsScenario::SetSpeedConfig(::Upgradable* productionConfig, float productionSystemCycleTime) {
    // Level 0 already has one lumberjack and level 2 has three, capped at the number placed in the
    // scene.
    const int working = productionConfig ? productionConfig->Level + 1 : 1;
    const int n = std::min(working, static_cast<int>(lumbers.size()));
    for (int i = 0; i < n; ++i)
        if (lumbers[static_cast<std::size_t>(i)])
            lumbers[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
    BaseScenario::SetSpeedConfig(productionConfig, productionSystemCycleTime);
}

void LogsScenario::PlayHit() {
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::TreeHit, &gameObject());
}

void LogsScenario::StartScenario() {
    BaseScenario::StartScenario();

    // Faster lines chop faster: 1 at level 0.
    float speed = 1;
    // The speed is the current rate over the starting rate: a start of 2 with 0.5 per level at
    // level 2 gives 3 / 2 = 1.5. A starting rate of zero would divide by zero, so it keeps speed
    // 1.
    if (Upgradable && Upgradable->StartLevelCount != 0)
        speed = (Upgradable->StartLevelCount +
                 Upgradable->IncrementOnLevel * static_cast<float>(Upgradable->Level)) /
                Upgradable->StartLevelCount;
    for (std::size_t i = 0; i < lumbers.size(); ++i) {
        AnimationsController* lumber = lumbers[i];
        if (!lumber) continue;
        lumber->SetAnimatorSpeed(speed);
        // Staggered by index, the first three strike after 0, 0.5 and 1 second.
        if (lumber->gameObject().ActiveInHierarchy())
            lumber->Animate(kHit, static_cast<float>(i) * kStrikeInterval);
    }
    // The cycle time is passed by value, so a change to it affects the next cycle and not the one
    // running.
    StartRoutine(AnimationsCycle(cycleTime));
}

eng::Routine LogsScenario::AnimationsCycle(float cycle) {
    namespace tw = eng::tween;
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::Conveyor, &gameObject());
    if (WorkPoint && startPoint) WorkPoint->transform().SetPosition(startPoint->transform().Position());
    const float beltPart = kBeltShare * cycle;
    // Relative, so each cycle scrolls on from the offset where the last one stopped.
    tw::Vector2(
        eng::TweenEngine::Of(*this), [this] { return _beltOffset; }, [this](eng::Vec2 v) { _beltOffset = v; },
        kBeltScroll, cycle)
        .SetRelative()
        .SetEase(eng::Ease::Linear)
        .SetLink(gameObject());
    co_await eng::Wait(beltPart);

    float jump = 0;
    if (_itemsPool && WorkPoint) {
        _item = _itemsPool->GetItem(ItemType::Log);
        if (tree) _item->transform().SetPosition(tree->transform().Position());
        jump = _item->JumpTime();
        _item->MoveToFreePoint(WorkPoint, {}, 0, &WorkPoint->gameObject());
    }
    co_await eng::Wait(jump);

    // The ride takes what is left of the cycle: with 4 seconds in all, 2 go to the belt part and a
    // jump of 0.5 leaves 1.5. The clamp covers a jump longer than the remaining time. The tween
    // moves WorkPoint, not the log itself.
    if (WorkPoint && endPoint)
        _moveTween = tw::Move(WorkPoint->gameObject(), endPoint->transform().Position(),
                              std::max(0.0f, cycle - beltPart - jump))
                         .SetEase(eng::Ease::Linear);
    // An index outside the list fells nothing and stays as it is. An empty slot within it still
    // uses up its turn.
    if (treeNumber >= 0 && treeNumber < static_cast<int>(trees.size())) {
        if (eng::GameObject* felled = trees[static_cast<std::size_t>(treeNumber)])
            tw::Scale(*felled, 0.0f, kTreeFall).SetEase(eng::Ease::InSine);
        treeNumber += 1;
        if (treeNumber >= static_cast<int>(trees.size())) {
            RegrowTrees();
            // The lumberjacks rest while the trees regrow, until the next StartScenario sets them
            // chopping again.
            PauseScenario();
            treeNumber = 0;
        }
    }
}

void LogsScenario::RegrowTrees() {
    // The last visual comes back first, each earlier one 0.1 s after the one behind it.
    const int n = static_cast<int>(trees.size());
    for (int k = 0; k < n; ++k) {
        eng::GameObject* visual = trees[static_cast<std::size_t>(k)];
        if (!visual) continue;
        // With five trees the last waits 0.2 seconds and the first 0.6.
        eng::tween::Scale(*visual, 1.0f, kTreeFall)
            .SetEase(eng::Ease::OutBack)
            .SetDelay(static_cast<float>(n - k + 1) * 0.1f);
    }
}

void LogsScenario::PauseScenario() {
    // Inactive lumberjacks are not hired yet and are left alone.
    for (AnimationsController* lumber : lumbers)
        if (lumber && lumber->gameObject().ActiveInHierarchy()) lumber->Animate(kLumberIdle, 0);
}

void LogsScenario::CycleDone() {
    BaseScenario::CycleDone();
    // Killed before WorkPoint is put back, or a ride still running would drag it along the belt
    // again.
    _moveTween.Kill();
    _moveTween = {};
    if (WorkPoint && startPoint) WorkPoint->transform().SetPosition(startPoint->transform().Position());
    if (_item) {
        if (_itemsPool) _itemsPool->DeSpawn(_item);
        // Cleared so that the same log is not returned to the pool twice.
        _item = nullptr;
    }
}
