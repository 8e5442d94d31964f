/*
 * Builds an engine around one map and steps it by a fixed frame length, while a second type
 * tallies what the scene's events report. Seeding, stores, screen size, layer matrix and scene
 * factory are all set before the scene loads, so its objects start with them in place. When an
 * autoplayer is asked for, it acts inside the engine's own frame, through a hook on the Input
 * phase.
 */
#include "MillRun.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "AllocationCounter.h"
#include "App.h"
#include "AutoPlayer.h"
#include "ContentTypes.h"
#include "common/Random.h"
#include "economy/CurrencySystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/UiSystem.h"
#include "production/CashRegister.h"
#include "zones/BaseMoneyDrawZone.h"

MillRun::MillRun(Play play) {
    eng::Log::SetQuiet(true);
    RegisterAllTypes();
    _content.Open(DefaultContentDir());
    _engine = std::make_unique<eng::Engine>();
    Random::Of(*_engine).Seed(kSeed);
    eng::GameStores::Of(*_engine).OpenInMemory();
    _engine->time().fixedDeltaTime = _content.project().fixedTimestep;
    eng::Screen::Of(*_engine).SetSize(540, 960);
    eng::PhysicsWorld::Of(*_engine).SetLayerMatrix(
        [this](int a, int b) { return _content.project().LayersCollide(a, b); });
    _ui = std::make_unique<eng::UiSystem>(*_engine);
    _ui->SetScreenSize({540, 960});
    _ui->SetBuildEveryFrame(false);
    _audio = std::make_unique<eng::AudioSystem>(_engine.get(), false);
    _engine->SetSceneFactory([this](int i) { return _content.BuildScene(i); },
                             static_cast<int>(_content.project().scenes.size()));
    if (play == Play::AutoPlayer) {
        AutoPlayer::Options options;
        options.maps = {0};
        options.seed = kSeed;
        _player = std::make_unique<AutoPlayer>(*_engine, options);
        // The hook runs inside the engine's frame, so the player's allocations also land in the
        // process-wide count; the differences summed here let a caller subtract them.
        _engine->AddPhaseHook(eng::Engine::Phase::Input, [this](float) {
            const std::size_t before = test_support::AllocationCount();
            const double started = WallMicros();
            _player->Frame(*_engine);
            _playerMicros += WallMicros() - started;
            _playerAllocations += test_support::AllocationCount() - before;
        });
    }
    if (!_engine->LoadSceneNow(1)) throw std::runtime_error("map 0 did not load");
}

// Whatever was built on the engine goes before it. The content, declared first, is destroyed last,
// since the engine's callbacks read it through this object.
MillRun::~MillRun() {
    _engine->NotifyQuit();
    _player.reset();
    _audio.reset();
    _ui.reset();
    _engine.reset();
}

double MillRun::WallMicros() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double MillRun::ThreadMicros() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// Game time advances by 1/60 s however long the frame really took, so 3600 calls make one game
// minute.
void MillRun::Frame() {
    _engine->Frame(static_cast<float>(kFrameSeconds));
    _elapsed += kFrameSeconds;
}

Takings::Takings(MillRun& run) {
    eng::Scene& scene = run.scene();
    for (CurrencySystem* currency : scene.FindAll<CurrencySystem>(true)) {
        _balance = currency->GetCurrency(CurrencyType::Soft);
        _watch.push_back(currency->UpdateCurrency.Add([this](int soft, int) {
            // Only rises count: going 20, 50, 10, 15 adds 30, nothing, then 5. The balance is
            // updated on falls too, or earnings after a purchase would be missed.
            if (soft > _balance) _coins += soft - _balance;
            _balance = soft;
        }));
    }
    for (CashRegister* till : scene.FindAll<CashRegister>(true))
        _watch.push_back(till->OnTutorialAction.Add([this](CashRegister*) { ++_sales; }));
    for (BaseMoneyDrawZone* pad : scene.FindAll<BaseMoneyDrawZone>(true))
        _watch.push_back(pad->OnUpgrade.Add([this] { ++_purchases; }));
}
