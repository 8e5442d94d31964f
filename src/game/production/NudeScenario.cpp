/*
 * Plays the stripping of one log per StartScenario call and settles the leftovers once the run is
 * over. NudeProduction drives it: StartActivate shows the two logs on the machine, StartScenario
 * launches NudeRoutine for one cycle, EndAllCycle leaves the trash and empties the cache, and
 * ResetCycle restores the starting state a moment later. _items and _pointNum carry the progress
 * of a run from cycle to cycle: the first decides how much trash is left, the second which cache
 * place comes next. EndAllCycle has to come before ResetCycle, because it moves the work point
 * that ResetCycle puts back.
 */
#include "production/NudeScenario.h"

#include <algorithm>

#include "common/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundSystem.h"
#include "world/CollectableItem.h"
#include "world/ItemsPool.h"
#include "world/MoneyContainer.h"
#include "world/PointView.h"
#include "world/ProductionContainer.h"

namespace {
// Presence-only: written once, as 1, by the first run of a game.
constexpr const char* kFirstTimeTrash = "FirstTimeTrash";
}  // namespace

void NudeScenario::Describe(eng::TypeBuilder<NudeScenario>& b) {
    b.Inherit<BaseScenario>()
        .Field("scaleInObject", &NudeScenario::scaleInObject)
        .Field("scaleOutObject", &NudeScenario::scaleOutObject)
        .Field("rotator", &NudeScenario::rotator)
        .Field("fx", &NudeScenario::fx)
        .Field("trashContainer", &NudeScenario::trashContainer)
        .Field("moneyContainer", &NudeScenario::moneyContainer)
        .Field("cachePoints", &NudeScenario::cachePoints)
        .Field("outPoint", &NudeScenario::outPoint);
}

void NudeScenario::Init() {
    BaseView::Init();
    // Taken before any run has moved the point; ResetCycle relies on it to undo the move made by
    // EndAllCycle.
    if (WorkPoint) _startPosition = WorkPoint->transform().Position();
    _pointNum = 0;
    if (scaleInObject) scaleInObject->SetActive(false);
    if (scaleOutObject) {
        scaleOutObject->SetActive(false);
        // Zero length along X is the state from which NudeRoutine grows the stripped log to 1.
        scaleOutObject->transform().SetLocalScale(eng::Vec3{0, 1, 1});
    }
}

void NudeScenario::StartScenario() {
    BaseScenario::StartScenario();
    StartRoutine(NudeRoutine(cycleTime));
}

void NudeScenario::StartActivate() {
    if (fx) fx->Play();
    if (scaleInObject) scaleInObject->SetActive(true);
    if (scaleOutObject) scaleOutObject->SetActive(true);
}

PointView* NudeScenario::NextCachePoint() const {
    // Without cache places the logs wait at outPoint, which may itself be null, so the caller
    // checks the result. With three places the fourth log has _pointNum 3, and 3 % 3 = 0 leads
    // back to the first.
    if (cachePoints.empty()) return outPoint;
    // More logs than places stack up on the last ones again rather than vanish.
    return cachePoints[static_cast<std::size_t>(_pointNum) % cachePoints.size()];
}

eng::Routine NudeScenario::NudeRoutine(float cycle) {
    namespace tw = eng::tween;
    // The stripping takes the cycle less its tail, but at least 0.35 s, so the scale tweens below
    // keep a positive length. A 3 s cycle gives 2.5 s of stripping and 2.2 s of scaling; a 0.6 s
    // cycle would give 0.1, so 0.35 is used and scaling lasts 0.05 s.
    const float strip = std::max(cycle - kTail, kScaleDelay + 0.05f);
    if (rotator)
        _drum = tw::LocalRotate(*rotator, eng::Vec3{kDrumTurn, 0, 0}, strip, eng::RotateMode::LocalAxisAdd)
                    .SetEase(eng::Ease::InSine);
    if (scaleInObject)
        _shrink = tw::ScaleX(*scaleInObject, 0, strip - kScaleDelay)
                      .SetDelay(kScaleDelay)
                      .SetEase(eng::Ease::Linear);
    if (scaleOutObject)
        _grow = tw::ScaleX(*scaleOutObject, 1, strip - kScaleDelay)
                    .SetDelay(kScaleDelay)
                    .SetEase(eng::Ease::Linear);
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::Saw, &gameObject());
    co_await eng::Wait(strip);

    if (_itemsPool) {
        CollectableItem* stripped = _itemsPool->GetItem(ItemType::NudeLog);
        _items.push_back(stripped);
        if (outPoint) stripped->transform().SetPosition(outPoint->transform().Position());
        stripped->gameObject().SetActive(true);
        if (PointView* cache = NextCachePoint()) {
            // A place that is already taken still receives the log, only without a second claim;
            // EndAllCycle frees each place once.
            if (cache->IsFree())
                stripped->MoveToFreePoint(cache, {}, 0, &cache->gameObject());
            else
                stripped->MoveToFreePointNotClaim(cache, {}, 0);
        }

        if (moneyContainer) {
            // The upper bound is exclusive, hence the + 1: Range(1, 5) draws 1, 2, 3 or 4.
            const int coins = Random::Of(*this).Range(kMinCoins, kMaxCoins + 1);
            const eng::Vec3 at = WorkPoint ? WorkPoint->transform().Position() : transform().Position();
            for (int c = 0; c < coins; ++c) {
                CollectableItem* coin = _itemsPool->GetItem(ItemType::Money);
                coin->transform().SetPosition(at);
                coin->gameObject().SetActive(true);
                moneyContainer->TryMoveToContainer(coin, {}, 0, c);
            }
        }
    }
    // The growing model gives way to the pooled log that has just appeared at outPoint.
    if (scaleOutObject) scaleOutObject->SetActive(false);
    if (fx) fx->Stop();
    co_await eng::Wait(kTail);

    if (scaleInObject) {
        scaleInObject->SetActive(false);
        scaleInObject->transform().SetLocalScale(eng::Vec3{1, 1, 1});
    }
    if (scaleOutObject) scaleOutObject->transform().SetLocalScale(eng::Vec3{0, 1, 1});
    // Counted up last, so NextCachePoint above still saw this log's own number, which starts at 0.
    ++_pointNum;
}

void NudeScenario::EndAllCycle() {
    if (_itemsPool && trashContainer) {
        auto& preferences = eng::GameStores::Of(RunningEngine()).preferences();
        // One piece of trash per log stripped, so this must be read before _items is cleared
        // below: five logs leave five pieces. The first run of a game leaves kFirstTrash instead,
        // even if no log was stripped.
        int trash = static_cast<int>(_items.size());
        if (!preferences.HasKey(kFirstTimeTrash)) {
            preferences.SetInt(kFirstTimeTrash, 1);
            trash = kFirstTrash;
        }
        const eng::Vec3 at = WorkPoint ? WorkPoint->transform().Position() : transform().Position();
        for (int i = 0; i < trash; ++i) {
            CollectableItem* item = _itemsPool->GetItem(ItemType::Trash);
            item->transform().SetPosition(at);
            item->gameObject().SetActive(true);
            // A full waste stack takes nothing; the item goes straight back.
            if (trashContainer->IsFull()) {
                _itemsPool->DeSpawn(item);
                continue;
            }
            trashContainer->ForceMoveToContainer(item);
        }
    }
    for (PointView* p : cachePoints)
        if (p) p->FreePoint();
    // Moved only after the trash was placed, so the trash starts from where the point stood during
    // the run.
    if (WorkPoint && !cachePoints.empty() && cachePoints.front())
        WorkPoint->transform().SetPosition(cachePoints.front()->transform().Position());
    // The cached logs are only for show. NudeProduction::EndRun draws the customers' logs from its
    // pool after this call.
    if (_itemsPool)
        for (CollectableItem* item : _items) _itemsPool->DeSpawn(item);
    _items.clear();
}

void NudeScenario::ResetCycle() {
    if (WorkPoint) WorkPoint->transform().SetPosition(_startPosition);
    _pointNum = 0;
}
