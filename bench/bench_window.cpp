// The whole windowed frame of map 0 with every area open, as the player sees it: simulation, shadow map,
// scene, interface, the resolve of the smoothed image and the swap, at 540 x 960. Each repetition is one
// frame (wall-clock time: the software rasteriser works on threads of its own); the report gives the median
// and the 99th percentile of the frame time. Needs a display: `./dev bench-window` runs it under a private
// Xvfb.
//
//   bench_window [--benchmark_enable_random_interleaving=true]
//       (300 measured frames per variant, after 180 warm-up frames; interleaved, the variants share the
//       machine's load and the worker's tour)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App.h"
#include "PlayerView.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPass.h"
#include "platform/render/ParticleFeed.h"
#include "platform/render/WindowedRuntime.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UiSystem.h"
#include "services/GDPRInitializer.h"
#include "zones/BaseMoneyDrawZone.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWarmUpFrames = 180;
constexpr int kSettleFrames = 3;
constexpr int kMapZeroAreas = 7;
constexpr int kTutorialSteps = 11;

struct Game {
    fs::path dir;
    eng::Content content;
    eng::WindowedRuntime window;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::UiSystem> ui;
    bool ok = false;
    long frame = 0;
    std::vector<eng::Vec3> tour;
    std::size_t stop = 0;
    eng::GameObject* worker = nullptr;
    // What AnswerWindows taps, found once when the map is loaded: the level-up cards' row and the buttons
    // that close a window. Its lists are kept, so a measured frame neither searches the scene nor allocates.
    eng::GameObject* cardRow = nullptr;
    std::vector<eng::GameObject*> closers;
    std::vector<eng::Button*> cards;
    std::vector<eng::GameObject*> choices;
    bool fingerDown = false;
    eng::Vec2 tapAt;
    int answered = 0;
    int variant = -1;    // samples and shadows of the frames drawn last
    std::set<int> shot;  // variants whose frame was saved

    Game() {
        eng::Log::SetQuiet(true);
        dir = fs::temp_directory_path() / ("mill-bench-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        RegisterAllTypes();
        content.Open(std::string(MILL_SOURCE_DIR) + "/content");
        std::string error;
        eng::WindowOptions options;
        options.adaptiveSmoothing = false;  // each variant keeps the smoothing it asks for
        if (!window.Open(540, 960, error, options)) {
            std::fprintf(stderr, "bench_window: %s\n", error.c_str());
            return;
        }
        // The interface's texts are part of the frame, as in the game.
        eng::FontCache::Instance().LoadSystemFonts();
        engine = std::make_unique<eng::Engine>();
        eng::GameStores& stores = eng::GameStores::Of(*engine);
        stores.Open(dir.string());
        // A player who has bought every area of map 0 and finished the tutorial: the pads the tutorial
        // reveals step by step are all there to be paid.
        for (int zone = 1; zone <= kMapZeroAreas; ++zone)
            stores.save().SetBool("0SaveZONE" + std::to_string(zone), true);
        stores.preferences().SetInt("TutorialID", kTutorialSteps);
        GDPRInitializer::SetAcceptOnStart(*engine, true);
        engine->time().fixedDeltaTime = content.project().fixedTimestep;
        eng::PhysicsWorld::Of(*engine).SetLayerMatrix(
            [this](int a, int b) { return content.project().LayersCollide(a, b); });
        ui = std::make_unique<eng::UiSystem>(*engine);
        ui->SetScreenSizeSource([] { return eng::Vec2(540, 960); });
        ui->SetCamera(
            [this](eng::Vec3 w, eng::Vec3& screen) {
                eng::Camera* c = eng::Camera::Main(*engine);
                if (!c) return false;
                screen = c->WorldToScreenPoint(w);
                return true;
            },
            [this] {
                eng::Camera* c = eng::Camera::Main(*engine);
                return c ? c->transform().Rotation() : eng::Quat{};
            });
        window.Install(*engine);
        engine->AddPhaseHook(eng::Engine::Phase::Input, [this](float) { Steer(); });
        window.renderer().SetInterfaceSource([this] { return &ui->GetDrawList(); });
        window.renderer().SetParticleSource(
            [this](std::vector<eng::ParticleBillboard>& out) { eng::FeedParticles(*engine, out); });
        engine->SetSceneFactory([this](int i) { return content.BuildScene(i); },
                                static_cast<int>(content.project().scenes.size()));
        if (!engine->LoadSceneNow(1)) return;
        FindWindows();
        Step(10);
        OpenEveryArea();
        // Frames as fast as they come: the window would otherwise wait for the next 1/60 s.
        engine->time().targetFrameRate = 1000000;
        Step(kWarmUpFrames);
        ok = true;
    }
    ~Game() {
        if (engine) {
            engine->NotifyQuit();
            eng::GameStores::Of(*engine).Close();
        }
        ui.reset();
        engine.reset();
        window.Close();
        fs::remove_all(dir);
    }

    // Pays every price pad in view of the map until none is left: each purchase may show the next pad. The
    // pads, one per area, are the stops of the worker's tour.
    void OpenEveryArea() {
        for (int round = 0; round < 64; ++round) {
            std::vector<BaseMoneyDrawZone*> pads;
            for (auto& root : engine->ActiveScene()->Roots()) root->GetComponentsInChildren(pads, false);
            bool paid = false;
            for (BaseMoneyDrawZone* pad : pads)
                if (pad->currentPrice > 0) {
                    tour.push_back(pad->transform().Position());
                    pad->UpdatePrice(pad->currentPrice);
                    paid = true;
                }
            Step(30);
            if (!paid) break;
        }
        worker = engine->ActiveScene()->FindById("player");
    }

    // A window that waits for a finger (a level-up after the purchases, a boost offer on the way) is
    // answered as a player would: a level-up card, then the close button; an offer is declined. The finger
    // lifts the frame after it went down. True while a window holds the worker.
    bool AnswerWindows() {
        eng::InputState& input = engine->input();
        if (fingerDown) {
            input.PushPointer({eng::PointerPhase::Up, tapAt, 0});
            input.SetPointerPosition(std::nullopt);
            fingerDown = false;
            return true;
        }
        choices.clear();
        cards.clear();
        if (cardRow) cardRow->GetComponentsInChildren(cards, false);
        for (eng::Button* b : cards) choices.push_back(&b->gameObject());
        choices.insert(choices.end(), closers.begin(), closers.end());
        for (eng::GameObject* o : choices) {
            auto rect = view::Tappable(*engine, *o);
            if (!rect) continue;
            tapAt = rect->Center();
            input.SetExternalStick(std::nullopt);
            input.PushPointer({eng::PointerPhase::Down, tapAt, 0});
            input.SetPointerPosition(tapAt);
            fingerDown = true;
            ++answered;
            return true;
        }
        return false;
    }

    void FindWindows() {
        eng::Scene& scene = *engine->ActiveScene();
        eng::GameObject* window = scene.FindById("level_up_window");
        cardRow = window ? window->Find("Window/Middle") : nullptr;
        closers.clear();
        for (const char* id :
             {"level_up_close", "boost_speed_cancel", "boost_money_cancel", "offline_reward_claim"})
            if (eng::GameObject* o = scene.FindById(id)) closers.push_back(o);
    }

    // The worker walks from area to area, so the camera, his stack and the crowd move as in play.
    void Steer() {
        if (AnswerWindows()) return;
        if (!worker || tour.empty()) return;
        eng::Vec3 to = tour[stop % tour.size()] - worker->transform().Position();
        to.y = 0;
        if (to.Length() < 1.2f) ++stop;
        eng::Vec3 d = to.Normalized();
        engine->input().SetExternalStick(eng::Vec2{d.x, d.z});
    }

    // One frame of 1/60 s of play; the worker walks a slow circle so the camera, the stack and the crowd
    // move.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Frame(1.0f / 60);
            ++frame;
        }
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

// Arguments: samples per pixel (1: no smoothing), shadow map on (1) or blobs (0).
void BM_WindowedFrameMapZero(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("no window (run it under a display: ./dev bench-window)");
        return;
    }
    auto samples = static_cast<int>(state.range(0));
    bool shadows = state.range(1) != 0;
    int variant = samples * 2 + (shadows ? 1 : 0);
    if (game.variant != variant) {
        // Frames of another variant came before (always, with the cases interleaved): the first frames
        // after a switch make the smoothed image again, which is no frame of this variant's.
        game.variant = variant;
        game.window.renderer().SetSamples(samples);
        for (eng::Light* light : {eng::Light::Main(*game.engine)})
            if (light) light->shadows = shadows;
        game.Step(kSettleFrames);
    }
    for (auto _ : state) game.Step();
    // BENCH_WINDOW_SHOT=PREFIX writes a measured frame of each variant to PREFIX<samples>-<shadows>.png, to
    // see what was measured.
    const char* shot = std::getenv("BENCH_WINDOW_SHOT");
    if (shot && *shot && game.shot.insert(variant).second) {
        game.window.RequestScreenshot(
            std::string(shot) + std::to_string(samples) + "-" + std::to_string(shadows) + ".png", 0);
        game.Step();
    }
    const eng::MeshPassStats& stats = game.window.renderer().SceneStats();
    state.counters["shapes"] = stats.drawn;
    state.counters["culled"] = stats.culled;
    state.counters["casters"] = stats.shadowCasters;
    state.counters["blobs"] = stats.blobs;
    state.counters["triangles"] = stats.triangles;
    state.counters["samples"] = game.window.renderer().Samples();
    state.counters["answered"] = game.answered;
}
BENCHMARK(BM_WindowedFrameMapZero)
    ->ArgNames({"samples", "shadows"})
    ->Args({4, 1})
    ->Args({1, 1})
    ->Args({4, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(300)
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return Percentile(v, 1.0); })
    ->ReportAggregatesOnly(true);

}  // namespace
