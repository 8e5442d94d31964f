#include "bootstrap/ComponentInitializer.h"

#include <string>

#include "ai/CustomersController.h"
#include "ai/HelperController.h"
#include "ai/RoomQueueSystem.h"
#include "bootstrap/LevelManager.h"
#include "bootstrap/SceneSurvey.h"
#include "common/ITutorialDriver.h"
#include "economy/CurrencySystem.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TweenEngine.h"
#include "presentation/SoundSystem.h"
#include "ui/ScreenSpace.h"
#include "world/PointsSystem.h"
#include "world/PoolHandler.h"
#include "zones/StartZoneOpener.h"

void ComponentInitializer::Describe(eng::TypeBuilder<ComponentInitializer>& b) {
    b.Field("Root", &ComponentInitializer::Root)
        .Field("_soundSystem", &ComponentInitializer::_soundSystem)
        .Field("_screenSpaceCanvas", &ComponentInitializer::_screenSpaceCanvas)
        .Field("poolHandler", &ComponentInitializer::poolHandler)
        .Field("currencySystem", &ComponentInitializer::currencySystem)
        .Field("pointsSystem", &ComponentInitializer::pointsSystem)
        .Field("customersController", &ComponentInitializer::customersController)
        .Field("helperController", &ComponentInitializer::helperController)
        .Field("roomQueueSystem", &ComponentInitializer::roomQueueSystem)
        .Field("_upgradables", &ComponentInitializer::_upgradables);
}

void ComponentInitializer::Start() {
    Run();
}

bool ComponentInitializer::Require(bool present, int step, const char* field, const char* type) {
    if (present) return true;
    eng::Log::Error("ComponentInitializer: step " + std::to_string(step) + " needs " + field + " (" + type +
                    "), which the scene does not provide; the bootstrap stops here");
    return false;
}

void ComponentInitializer::Done(int step, const char* what) {
    _completed.push_back(step);
    eng::Log::Info("bootstrap step " + std::to_string(step) + ": " + what);
}

void ComponentInitializer::Run() {
    if (!Require(Root != nullptr, 0, "Root", "scene object")) return;
    // Every step's search goes through one survey, which walks the scene again only after it changed.
    SceneSurvey survey(gameObject().GetScene(), Root, &gameObject(),
                       poolHandler ? &poolHandler->gameObject() : nullptr);
    using Place = SceneSurvey::Place;

    // 1. Level counters and time settings.
    auto* levelManager = gameObject().GetComponentInChildren<LevelManager>(true);
    if (!Require(levelManager != nullptr, 1, "a LevelManager under the bootstrap", "LevelManager")) return;
    levelManager->Initialize();
    Done(1, "LevelManager");

    // 2. The map id every saved key of this scene is built from.
    auto* saveSystem = gameObject().GetComponentInChildren<SaveSystem>(true);
    if (!Require(saveSystem != nullptr, 2, "a SaveSystem under the bootstrap", "SaveSystem")) return;
    saveSystem->Init();
    Done(2, "SaveSystem");

    // 3. Room for every tween the scene runs at once, so play allocates none.
    eng::TweenEngine::Of(*this).SetCapacity(kTweenCapacity, kSequenceCapacity);
    Done(3, "tween capacity");

    // 4. Stat records are shared assets that outlive scenes: load this map's levels. (The listeners of
    // earlier scenes went with them.)
    for (Upgradable* u : _upgradables)
        if (u) u->Init(RunningEngine(), GameSave::Of(*this).GetMapId());
    Done(4, "stat records");

    // 5, 6. The screen windows, then everything that claims the screen.
    if (!Require(_screenSpaceCanvas != nullptr, 5, "_screenSpaceCanvas", "ScreenSpace")) return;
    _screenSpaceCanvas->Init();
    Done(5, "ScreenSpace");
    for (auto* c : survey.Find<IScreenSpaceClaimer>(SceneSurvey::ScreenClaimer, Place::UnderRoot))
        c->ClaimScreenSpaceCanvas(_screenSpaceCanvas);
    Done(6, "screen claimers");

    // 7. The helper controller only keeps the points registry; it is filled in step 9.
    if (!Require(helperController != nullptr, 7, "helperController", "HelperController")) return;
    if (!Require(pointsSystem != nullptr, 7, "pointsSystem", "PointsSystem")) return;
    helperController->Initialize(pointsSystem, Root);
    Done(7, "HelperController");

    // 8. Every pool makes its first batch.
    if (!Require(poolHandler != nullptr, 8, "poolHandler", "PoolHandler")) return;
    poolHandler->Initialize();
    // Effects of what is switched off now (closed areas, idle copies, helpers not hired) make their
    // particle buffers here, not when a purchase first shows them.
    for (auto* effect : survey.Find<eng::ParticleSystem>(SceneSurvey::Effect, Place::WholeScene))
        if (!effect->gameObject().ActiveInHierarchy()) effect->Prepare();
    Done(8, "pools");

    // 9. The points registry.
    pointsSystem->Initialize(Root);
    Done(9, "points");

    // 10. Pools to every claimer, so every container knows them before any container is initialised.
    _poolClaimers = survey.Find<IPoolClaimer>(SceneSurvey::PoolClaimer, Place::UnderRoot);
    for (IPoolClaimer* c : _poolClaimers) c->GetPool(poolHandler);
    Done(10, "pool claimers");

    // 11. Productions (with their containers and scenarios), the player, drop groups, upgrades, boosts...
    // The tutorial's step comes first: the openers hide the pads it shows at a later step.
    for (auto* tutorial : survey.Find<ITutorialDriver>(SceneSurvey::TutorialDriver, Place::UnderRoot))
        tutorial->ResumeStep();
    _components = survey.Find<IComponentInitializer>(SceneSurvey::Initialisable, Place::UnderRoot);
    for (IComponentInitializer* c : _components) c->Initialize();
    Done(11, "initialisable components");

    // 12. Level-start components live beside the bootstrap, not under Root.
    _levelStartComponents =
        survey.Find<ILevelStartComponents>(SceneSurvey::LevelStart, Place::UnderBootstrap);
    for (ILevelStartComponents* c : _levelStartComponents) c->Initialize();
    Done(12, "level-start components");

    // 13, 14. The currency, then its listeners.
    if (!Require(currencySystem != nullptr, 13, "currencySystem", "CurrencySystem")) return;
    currencySystem->Initialize();
    Done(13, "currency");
    _currencyComponents = survey.Find<ICurrencyComponent>(SceneSurvey::CurrencyListener, Place::UnderRoot);
    for (ICurrencyComponent* c : _currencyComponents) c->SetCurrencySystem(currencySystem);
    Done(14, "currency listeners");

    // 15. The queues.
    if (!Require(roomQueueSystem != nullptr, 15, "roomQueueSystem", "RoomQueueSystem")) return;
    roomQueueSystem->Initialize();
    Done(15, "queues");

    // 16. Customers start coming.
    if (!Require(customersController != nullptr, 16, "customersController", "CustomersController")) return;
    customersController->Initialize(roomQueueSystem, poolHandler, pointsSystem, Root);
    Done(16, "customers");

    // 17. Sound: nothing could play before this step.
    if (!Require(_soundSystem != nullptr, 17, "_soundSystem", "SoundSystem")) return;
    _soundPlayers = survey.Find<ISoundPlayer>(SceneSurvey::SoundPlayer, Place::UnderRoot);
    // Pooled characters (the cars honk) live with their pools, outside the root.
    if (poolHandler && !poolHandler->gameObject().IsDescendantOf(*Root)) {
        std::vector<ISoundPlayer*> pooled =
            survey.Find<ISoundPlayer>(SceneSurvey::SoundPlayer, Place::UnderPools);
        _soundPlayers.insert(_soundPlayers.end(), pooled.begin(), pooled.end());
    }
    for (ISoundPlayer* p : _soundPlayers) p->InitSound(_soundSystem);
    Done(17, "sound players");

    // 18. The start pad, when the scene has an active one.
    StartZoneOpener* start = nullptr;
    for (auto* pad : survey.Find<StartZoneOpener>(SceneSurvey::StartPad, Place::UnderRoot))
        if (pad->gameObject().ActiveInHierarchy()) {
            start = pad;
            break;
        }
    if (start) {
        start->Init();
        Done(18, "start zone");
    }
    _finished = true;
}
