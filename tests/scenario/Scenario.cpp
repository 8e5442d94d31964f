/*
 * Builds a whole game in a throwaway folder and steps it by hand, so that a test can look at the
 * scene between frames. The constructor copies the saved files before the stores open on them, and
 * loads the scene last, after the factory, interface and input hook are set. Each step runs a
 * frame, in which the hook applies the timeline at the elapsed time, then advances that time and
 * throws if a goal has failed.
 */
#include "Scenario.h"

#include <stdexcept>

#include "App.h"
#include "platform/core/Screen.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/stores/GameStores.h"

Scenario::Scenario(int scene, const std::string& timeline, const std::filesystem::path& savedData)
    : _dir(_folder.Path()) {
    if (!savedData.empty())
        for (const auto& file : std::filesystem::directory_iterator(savedData))
            std::filesystem::copy_file(file.path(), _dir / file.path().filename());
    RegisterAllTypes();
    _content.Open(std::string(MILL_SOURCE_DIR) + "/content");
    if (auto error = _timeline.LoadText(timeline, "scenario")) throw std::runtime_error(*error);
    _engine = std::make_unique<eng::Engine>();
    _engine->time().fixedDeltaTime = _content.project().fixedTimestep;
    eng::GameStores& stores = eng::GameStores::Of(*_engine);
    // A folder thrown away afterwards: its writes need not wait for the disk.
    stores.SetSynchronous(false);
    stores.Open(_dir.string());
    stores.WriteOnPauseAndQuit();
    eng::Screen::Of(*_engine).SetSize(540, 960);
    eng::PhysicsWorld::Of(*_engine).SetLayerMatrix(
        [this](int a, int b) { return _content.project().LayersCollide(a, b); });
    _ui = std::make_unique<eng::UiSystem>(*_engine);
    _ui->SetScreenSize({540, 960});
    _engine->SetSceneFactory([this](int i) { return _content.BuildScene(i); },
                             static_cast<int>(_content.project().scenes.size()));
    _goals = std::make_unique<TimelineGoalRunner>(*_engine);
    _timeline.SetGoals(_goals.get());
    _engine->AddPhaseHook(eng::Engine::Phase::Input, [this](float) { _timeline.Apply(_elapsed, *_engine); });
    if (!_engine->LoadSceneNow(scene)) throw std::runtime_error("scene did not load");
}

// Quit is announced while the engine and its stores still exist, so the data can be written. The
// goal runner goes before the engine it was built on.
Scenario::~Scenario() {
    _engine->NotifyQuit();
    _goals.reset();
    _ui.reset();
    _engine.reset();
}

void Scenario::Fail() const {
    if (_timeline.Failure()) throw std::runtime_error(*_timeline.Failure());
}

void Scenario::RunUntil(double seconds) {
    const double dt = _frameTime;
    // The margin absorbs rounding: sixty sums of 1/60 may end a hair below 1, and RunUntil(1)
    // would then run a 61st frame.
    while (_elapsed + 1e-9 < seconds) {
        _engine->Frame(static_cast<float>(dt));
        _elapsed += dt;
        Fail();
    }
}

// The limit is play time since the start, not since the call. A condition that already holds costs
// no frame.
bool Scenario::StepUntil(const std::function<bool()>& done, double limit, double step) {
    while (!done()) {
        if (_elapsed > limit) return false;
        RunUntil(_elapsed + step);
    }
    return true;
}

double Scenario::RunTimeline(double limit) {
    const double dt = _frameTime;
    while (!_timeline.Finished()) {
        if (_elapsed > limit)
            throw std::runtime_error("the timeline was still running after " + std::to_string(limit) + " s");
        _engine->Frame(static_cast<float>(dt));
        _elapsed += dt;
        Fail();
    }
    return _elapsed;
}
