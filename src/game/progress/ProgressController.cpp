/*
 * Turns purchases into points and points into levels, and blocks input while a level-up is shown.
 * A pad's event reaches AddPoints, which plays the stars and later calls DelayAddPoint; CheckLevel
 * then saves the total and moves the bar. A level-up continues through the filled bar, the window
 * and the bar's OnAddLevel to AddRest, which clears _levelUpPending and releases the input.
 * Initialize must run first, because it loads the map id, level and points that the other steps
 * use.
 */
#include "progress/ProgressController.h"

#include <memory>

#include "common/GameSession.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/Tweens.h"
#include "progress/LevelProgressBar.h"
#include "progress/LevelUpWindow.h"
#include "progress/ProgressConfig.h"
#include "progress/ProgressParticleController.h"
#include "progress/ProgressWindow.h"
#include "ui/MapOpenButton.h"
#include "ui/ScreenSpace.h"
#include "zones/BaseMoneyDrawZone.h"
#include "zones/ZoneOpener.h"

void ProgressController::Describe(eng::TypeBuilder<ProgressController>& b) {
    b.Field("config", &ProgressController::config)
        .Field("screenSpace", &ProgressController::screenSpace)
        .Field("followTarget", &ProgressController::followTarget)
        .Field("opener", &ProgressController::opener);
}

void ProgressController::Initialize() {
    // Every purchase on a price pad of the scene earns level points.
    _purchases.clear();
    // The list has just been emptied, so initializing again does not leave a pad connected twice.
    if (eng::Scene* owner = scene())
        for (BaseMoneyDrawZone* pad : owner->FindAll<BaseMoneyDrawZone>(true))
            _purchases.push_back(pad->OnAddPoints.Add(this, &ProgressController::AddPoints));
    _mapID = GameSave::Of(*this).GetMapId();

    _particleController = nullptr;
    if (eng::Scene* owner = scene()) {
        // Only an emitter aimed at the stars will do, and the first one is taken. Without one,
        // _lifeTime keeps its initial 0 and points are counted with no wait for a flight.
        for (ProgressParticleController* c : owner->FindAll<ProgressParticleController>(false))
            if (c->targetType == UITargetType::Stars) {
                _particleController = c;
                break;
            }
    }
    if (_particleController) {
        _particleController->Init();
        _lifeTime = _particleController->GetLifeTime();
    }

    if (config) {
        // Held to the map's table, so every later reader of the saved level (the orders) sees one it has.
        config->currentLevel =
            GameSave::Of(*this).GetLevel(_mapID, config->MaxLevel(_mapID, GameSave::kMaxLevel));
        config->currentPoints = GameSave::Of(*this).GetLevelProgress();
    }

    // Bar() goes through this window, so the window has to be found before the bar can be set up.
    _progressWindow = screenSpace ? screenSpace->GetWindow<ProgressWindow>() : nullptr;
    if (_progressWindow) _progressWindow->Open({});
    if (LevelProgressBar* bar = Bar()) {
        const int need = NeedPoints();
        // A threshold of 0 means there is no further level, so the bar is shown full and the
        // division is skipped. Points are running totals: with thresholds 10 and 30, level 2
        // begins at 10 / 30, not at an empty bar.
        const float fill = need > 0 ? static_cast<float>(Points()) / static_cast<float>(need) : 1.0f;
        bar->StartSetup(Points(), need, fill, Level());
    }

    // A zone that is already bought shows the button right away; otherwise its unlock event is
    // awaited.
    if (opener && opener->openZone.bought) {
        ActivateMapButton();
    } else if (opener) {
        _openerUnlocked = opener->OnUnlock.Add(this, &ProgressController::OnOpenerUnlocked);
    }
}

void ProgressController::AddPoints(int points) {
    if (_particleController) {
        if (followTarget) {
            // The position is read once per purchase, so the burst starts where the target stood
            // at that moment.
            eng::Vec3 at = followTarget->transform().Position();
            at.y += kStarsHeight;
            _particleController->gameObject().transform().SetPosition(at);
        }
        _particleController->Play();
    }
    // Real time: the award lands even while the game is paused or slowed. Tied to this object so a delayed
    // award never reaches a controller that is gone.
    std::weak_ptr<const void> alive = gameObject().LifeToken();
    // Each purchase gets its own delayed call with its own copy of the points, so several awards
    // can be in flight at once.
    eng::tween::DelayedCall(
        eng::TweenEngine::Of(*this), _lifeTime,
        [this, alive, points] {
            if (!alive.expired()) DelayAddPoint(points);
        },
        true);
}

int ProgressController::Level() const {
    return config ? config->currentLevel : 1;
}

int ProgressController::Points() const {
    return config ? config->currentPoints : 0;
}

int ProgressController::NeedPoints() const {
    return config ? config->NeedPoints(_mapID) : 0;
}

LevelProgressBar* ProgressController::Bar() const {
    return _progressWindow ? _progressWindow->GetProgressBar<LevelProgressBar>() : nullptr;
}

void ProgressController::DelayAddPoint(int points) {
    if (!config || NeedPoints() == 0) return;  // maximum level: nothing more is counted
    config->currentPoints += points;
    if (_levelUpPending) {
        // The bar is busy with the level-up; the window's closing shows the new total.
        GameSave::Of(*this).SaveLevelProgress(config->currentPoints);
        return;
    }
    CheckLevel();
}

void ProgressController::CheckLevel() {
    // Here `need` is the total collected so far and `all` is the threshold, in the order the bar's
    // AddProgress takes them.
    const int need = config->currentPoints;
    const int all = NeedPoints();
    LevelProgressBar* bar = Bar();
    // Saved before the comparison, so the total is stored whether or not the level ends.
    GameSave::Of(*this).SaveLevelProgress(need);
    if (need < all) {
        if (bar) bar->AddProgress(need, all, static_cast<float>(need) / static_cast<float>(all), nullptr);
        return;
    }
    // Reaching the threshold exactly is enough: 30 points end a level whose threshold is 30. Input
    // stays blocked until AddRest releases it.
    GameSession::Of(*this).inputBlocked = true;
    config->currentLevel += 1;
    GameSave::Of(*this).SaveLevel(config->currentLevel);
    // Must be set before AddRest can run, since AddRest returns at once when no level-up is
    // pending.
    _levelUpPending = true;
    // Celebrated now, while the bar fills: the window that opens once it is full covers the worker.
    Raise(OnLevelGained, config->currentLevel);
    if (!bar) {
        // With no bar to fill there is no event to wait for, so the level-up is finished on the
        // spot; null tells AddRest to skip the bar.
        AddRest(nullptr);
        return;
    }
    bar->SetLevel(config->currentLevel);
    // Copied for the callback, which runs later and must report the level of this level-up.
    const int level = config->currentLevel;
    std::weak_ptr<const void> alive = gameObject().LifeToken();
    // The threshold in `all` was read before the level went up, so the bar fills to the end of the
    // level just finished.
    bar->AddProgress(all, all, 1, [this, alive, bar, level] {
        if (alive.expired()) return;
        LevelUpWindow* window = screenSpace ? screenSpace->GetWindow<LevelUpWindow>() : nullptr;
        // With no window and no listener, nobody else would raise the bar's event, and input would
        // stay blocked; the bar raises it itself.
        if (!window && OnLevelUpWindow.Empty()) {
            bar->LevelAdded();
            return;
        }
        OnLevelUpWindow.Raise(level, bar);
        // The window's closing raises the bar's OnAddLevel, which resumes play.
        if (window) window->Open(WindowArgs{level});
    });
    _levelAdded = bar->OnAddLevel.Add(this, &ProgressController::AddRest);
}

void ProgressController::AddRest(ProgressBarView* bar) {
    if (!_levelUpPending) return;  // a stray raise of the bar's event
    _levelUpPending = false;
    GameSession::Of(*this).inputBlocked = false;
    auto& prefs = eng::GameStores::Of(RunningEngine()).preferences();
    // The stored key makes this happen once across maps: if map 0 reaches level 6 first, map 1 is
    // unlocked, and a later level 6 on another map skips the block.
    if (config->currentLevel == MAP_UNLOCK_LEVEL && !prefs.HasKey(MAP_TUTORIAL_KEY)) {
        prefs.SetInt(MAP_TUTORIAL_KEY, 1);
        if (MapOpenButton* button = screenSpace ? screenSpace->GetButton<MapOpenButton>() : nullptr)
            button->ActivateActive();
        GameSave::Of(*this).SaveMap(_mapID + 1);
    }
    if (!bar) return;
    // CheckLevel connects anew at each level-up, so this connection is dropped once it has served.
    _levelAdded.Disconnect();
    const int all = NeedPoints();
    // The level has already gone up, so 0 here means the last threshold is behind; returning also
    // avoids dividing by zero below.
    if (all == 0) {
        bar->SetMaxProgress();
        return;
    }
    // Points that landed during the level-up are included: a level-up at 12 plus 3 more, with the
    // next threshold at 30, moves the bar to 15 / 30, or 0.5.
    const int need = config->currentPoints;
    bar->AddProgress(need, all, static_cast<float>(need) / static_cast<float>(all), nullptr);
}

void ProgressController::OnOpenerUnlocked(ZoneOpener*) {
    // One unlock is enough to reveal the button, so the controller stops listening.
    _openerUnlocked.Disconnect();
    ActivateMapButton();
}

void ProgressController::ActivateMapButton() {
    if (!screenSpace) return;
    if (MapOpenButton* button = screenSpace->GetButton<MapOpenButton>()) button->gameObject().SetActive(true);
}
