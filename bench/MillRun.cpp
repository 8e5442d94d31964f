/*
 * Builds a complete engine around the loaded content, then advances it in equal steps for a caller
 * that measures them. The constructor puts the project's settings and the services in place before
 * it loads the scene, and fails by exception if the timeline or the scene does not load. Its input
 * hook and Frame share one elapsed clock, which decides what the timeline applies.
 */
#include "MillRun.h"

#include <stdexcept>

#include "App.h"
#include "common/GameSession.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/UiSystem.h"

MillRun::MillRun(const std::string& timeline) {
    eng::Log::SetQuiet(true);
    RegisterAllTypes();
    _content.Open(DefaultContentDir());
    if (!timeline.empty())
        if (auto error = _timeline.Load(timeline)) throw std::runtime_error(*error);
    _engine = std::make_unique<eng::Engine>();
    // The busy timeline buys with the money key, as a developer's run does.
    GameSession::Of(*_engine).developerKeys = true;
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
    // Frame moves the clock on only after the engine's frame, so the first frame applies the
    // timeline at 0 and the second at 1/60 s.
    _engine->AddPhaseHook(eng::Engine::Phase::Input, [this](float) { _timeline.Apply(_elapsed, *_engine); });
    if (!_engine->LoadSceneNow(1)) throw std::runtime_error("map 0 did not load");
}

MillRun::~MillRun() {
    // Quit is announced while the interface and audio still exist; both were built on the engine,
    // so it goes last.
    _engine->NotifyQuit();
    _audio.reset();
    _ui.reset();
    _engine.reset();
}

void MillRun::Frame() {
    _engine->Frame(static_cast<float>(kFrameSeconds));
    _elapsed += kFrameSeconds;
}

std::string MillRun::BusyTimeline() {
    return std::string(MILL_SOURCE_DIR) + "/bench/timelines/busy_map0.jsonl";
}
