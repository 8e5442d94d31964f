#include "App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "Arrival.h"
#include "AutoPlayer.h"
#include "InputTimeline.h"
#include "PacingLog.h"
#include "PacingReport.h"
#include "TimelineGoalRunner.h"
#include "common/GameSession.h"
#include "common/Random.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Joystick.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/GameWindow.h"
#include "platform/render/ParticleFeed.h"
#include "platform/services/Network.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/stores/DataFolder.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UiSystem.h"
#include "services/GDPRInitializer.h"

namespace fs = std::filesystem;

std::string DefaultContentDir() {
    if (fs::exists("content/project.json")) return "content";
    return std::string(MILL_SOURCE_DIR) + "/content";
}

namespace {

// The interface sees the world through the main camera and owns the pointers pressed on it.
void ConnectInterface(eng::Engine& engine, eng::UiSystem& ui) {
    eng::Screen& screen = eng::Screen::Of(engine);
    ui.SetScreenSizeSource([&screen] {
        return eng::Vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    });
    ui.SetCamera(
        [&engine](eng::Vec3 w, eng::Vec3& screenPoint) {
            eng::Camera* c = eng::Camera::Main(engine);
            if (!c) return false;
            screenPoint = c->WorldToScreenPoint(w);
            return true;
        },
        [&engine] {
            eng::Camera* c = eng::Camera::Main(engine);
            return c ? c->transform().Rotation() : eng::Quat{};
        });
    eng::Joystick::SetInterfaceHitTest(
        engine, [&ui](const eng::PointerEvent& e) { return ui.IsPointerCaptured(e.id); });
}

int Validate(const CommandLine& cl) {
    RegisterAllTypes();
    eng::Content content;
    std::string dir = cl.contentDir.empty() ? DefaultContentDir() : cl.contentDir;
    try {
        content.Open(dir);
    } catch (const eng::ContentError& e) {
        std::fprintf(stderr, "mill validate: %s/%s\n", dir.c_str(), e.what());
        return 2;
    }
    auto errors = content.ValidateAll();
    for (auto& e : errors) std::fprintf(stderr, "mill validate: %s/%s\n", dir.c_str(), e.c_str());
    if (!errors.empty()) return 2;
    std::printf("mill validate: %s is valid (%zu scenes)\n", dir.c_str(), content.project().scenes.size());
    return 0;
}

}  // namespace

namespace {

// One run of the game. It lives on the heap: in the browser the page's animation frames call Frame long after
// RunApp has handed control back to the page.
class GameRun {
  public:
    explicit GameRun(const CommandLine& cl) : cl(cl) {}
    // Sets everything up; an exit code when the run cannot start.
    std::optional<int> Start();
    // One frame; false when the run is over.
    bool Frame();
    // After the last frame: writes the saves and reports.
    void Finish();
    int ExitCode() const { return exitCode; }
    eng::Engine& GetEngine() { return *engine; }

  private:
    // The autoplayer's figures: a summary line, and the report folder when asked for.
    void ReportSim();

    const CommandLine cl;
    InputTimeline timeline;
    eng::Content content;
    std::string dir;
    std::unique_ptr<eng::GameWindow> window;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::UiSystem> ui;
    std::unique_ptr<eng::AudioSystem> audio;
    std::unique_ptr<TimelineGoalRunner> goals;
    std::unique_ptr<AutoPlayer> player;
    std::unique_ptr<PacingLog> pacing;
    bool contentFailed = false;
    bool goalFailed = false;
    bool shotAtQuit = false;
    double elapsed = 0;
    std::chrono::steady_clock::time_point last;
    long frame = 0;
    int exitCode = 0;
};

std::optional<int> GameRun::Start() {
    if (!cl.inputFile.empty()) {
        if (auto error = timeline.Load(cl.inputFile)) {
            std::fprintf(stderr, "mill: --input: %s\n", error->c_str());
            return 2;
        }
    }

    RegisterAllTypes();
    dir = cl.contentDir.empty() ? DefaultContentDir() : cl.contentDir;
    try {
        content.Open(dir);
    } catch (const eng::ContentError& e) {
        std::fprintf(stderr, "mill: %s/%s\n", dir.c_str(), e.what());
        return 2;
    }

    // The window first: without a display there is nothing to play in, and the player should hear why.
    if (!cl.headless) {
        window = std::make_unique<eng::GameWindow>();
        std::string error;
        if (!window->Open(540, 960, error)) {
            std::fprintf(stderr, "mill: cannot open the game window: %s\n", error.c_str());
            std::fprintf(stderr, "mill: to play without a window, add --headless\n");
            return 1;
        }
        // Only a window draws text; a font that cannot be used leaves the game running without it.
        eng::FontCache::Instance().LoadSystemFonts();
    }
    // A sim run without --data-dir keeps nothing: its stores live in memory.
    const bool sim = cl.mode == CommandLine::Mode::Sim;
    const bool inMemory = sim && cl.dataDir.empty();
    std::string dataDir;
    if (!inMemory) {
        dataDir = eng::PrepareDataFolder(cl.dataDir);
        if (dataDir.empty()) {
            std::fprintf(stderr, "mill: --data-dir: cannot use '%s'\n",
                         eng::DataFolderPath(cl.dataDir).c_str());
            return 2;
        }
    }

    // Everything of the run belongs to its engine.
    engine = std::make_unique<eng::Engine>();
    if (cl.seed) Random::Of(*engine).Seed(*cl.seed);
    GameSession::Of(*engine).developerKeys = cl.dev;
    auto network = std::make_unique<eng::RealNetwork>();
    network->SetOffline(cl.offline);
    engine->AddService<eng::Network>(std::move(network));
    // Headless runs have nobody to answer the consent screen or close an ad: both answer themselves there.
    GDPRInitializer::SetAcceptOnStart(*engine, cl.headless);
    auto ads = std::make_unique<eng::SimulatedAdNetwork>(*engine);
    if (!cl.headless) {
        eng::SimulatedAdSettings settings;
        settings.autoClose = false;
        ads->Configure(settings);
    }
    engine->AddService<eng::AdNetwork>(std::move(ads));

    // The stores are read once, before the first scene (the loading scene reads the current map).
    eng::GameStores& stores = eng::GameStores::Of(*engine);
    if (inMemory) {
        stores.OpenInMemory();
    } else {
        // Nobody plays on from a balancing run's folder after a power cut: its writes need not wait for the
        // disk, which would take a third of a long run.
        stores.SetSynchronous(!sim);
        stores.Open(dataDir);
    }
    stores.WriteOnPauseAndQuit();
    eng::PhysicsWorld::Of(*engine).SetLayerMatrix(
        [this](int a, int b) { return content.project().LayersCollide(a, b); });
    ui = std::make_unique<eng::UiSystem>(*engine);
    ConnectInterface(*engine, *ui);
    // Headless nothing draws the interface: it is laid out every frame but never turned into a draw list.
    ui->SetBuildEveryFrame(window != nullptr);
    audio = std::make_unique<eng::AudioSystem>(engine.get(), !cl.headless);
    if (window) {
        window->Install(*engine);
        window->renderer().SetInterfaceSource([this] { return &ui->GetDrawList(); });
        window->renderer().SetParticleSource(
            [e = engine.get()](std::vector<eng::ParticleBillboard>& out) { eng::FeedParticles(*e, out); });
        if (!cl.screenshotFile.empty()) window->RequestScreenshot(cl.screenshotFile, *cl.frames);
    }
    engine->time().fixedDeltaTime = content.project().fixedTimestep;
    engine->SetSceneFactory(
        [this](int index) -> std::unique_ptr<eng::Scene> {
            try {
                return content.BuildScene(index);
            } catch (const eng::ContentError& e) {
                eng::Log::Error(dir + "/" + e.what());
                contentFailed = true;
                return nullptr;
            } catch (const std::exception& e) {
                eng::Log::Error(dir + ": scene " + std::to_string(index) + " cannot be built (" + e.what() +
                                ")");
                contentFailed = true;
                return nullptr;
            }
        },
        static_cast<int>(content.project().scenes.size()));

    goals = std::make_unique<TimelineGoalRunner>(*engine);
    timeline.SetGoals(goals.get());
    engine->AddPhaseHook(eng::Engine::Phase::Input, [this](float) {
        timeline.Apply(elapsed, *engine);
        // A timeline that quits before the picture's frame means "this is the view": the frame now being
        // drawn is the picture, so a script of goals need not guess how many frames its walks take.
        if (window && !cl.screenshotFile.empty() && engine->QuitRequested() && !window->ScreenshotResult() &&
            !shotAtQuit) {
            window->RequestScreenshot(cl.screenshotFile, 0);
            shotAtQuit = true;
        }
    });
    if (cl.mode == CommandLine::Mode::Sim) {
        // A list that starts past map 0 starts there, as a player who has just travelled.
        if (cl.maps.front() != 0)
            if (auto refused = ArriveOnMap(*engine, cl.maps.front(), dataDir)) {
                std::fprintf(stderr, "mill sim: %s\n", refused->c_str());
                return 2;
            }
        AutoPlayer::Options options;
        options.maps = cl.maps;
        options.acceptVideos = cl.acceptVideos;
        options.seed = cl.seed.value_or(0);
        player = std::make_unique<AutoPlayer>(*engine, options);
        pacing = std::make_unique<PacingLog>(*engine);
        engine->AddPhaseHook(eng::Engine::Phase::Input, [this](float) { player->Frame(*engine); });
    }

    int start = cl.scene.value_or(0);
    if (!engine->LoadSceneNow(start)) return 2;
    last = std::chrono::steady_clock::now();
    return std::nullopt;
}

void GameRun::ReportSim() {
    const PacingData& d = pacing->Data();
    auto at = [](double t) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f s", t);
        return std::string(text);
    };
    const int level = d.samples.empty() ? 0 : d.samples.back().level;
    std::printf(
        "mill sim: %s of play, %zu purchases (first at %s), %zu level-ups (first at %s), last map %d at "
        "level %d, longest wait %s%s\n",
        at(d.seconds).c_str(), d.purchases.size(), d.purchases.empty() ? "-" : at(d.purchases[0].t).c_str(),
        d.levelUps.size(), d.levelUps.empty() ? "-" : at(d.levelUps[0].t).c_str(),
        d.samples.empty() ? -1 : d.samples.back().map, level, at(d.longestWait).c_str(),
        player->Finished() ? ", nothing more to buy" : "");
    if (cl.reportDir.empty()) return;
    PacingRun run{cl.seed.value_or(0), cl.mapsText, player->Finished()};
    if (auto error = WritePacingReport(cl.reportDir, d, run)) {
        std::fprintf(stderr, "mill sim: --report: %s\n", error->c_str());
        exitCode = 2;
        return;
    }
    std::printf("mill sim: report in %s (pacing.json, balance.svg, level.svg, purchases.svg)\n",
                cl.reportDir.c_str());
}

// Headless runs step a fixed frame time; windowed runs follow the clock (the renderer paces frames).
bool GameRun::Frame() {
    if (engine->QuitRequested()) return false;
    double dt = cl.fixedDt;
    if (window && cl.screenshotFile.empty()) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (frame == 0) dt = cl.fixedDt;
    }
    engine->Frame(static_cast<float>(dt));
    elapsed += dt;
    ++frame;
    if (contentFailed) return false;
    if (pacing) {
        pacing->Frame(*engine, player->Waiting());
        if (player->Finished()) return false;
    }
    if (timeline.Failure()) {
        std::fprintf(stderr, "mill: --input: %s\n", timeline.Failure()->c_str());
        goalFailed = true;
        return false;
    }
    if (cl.frames && frame >= *cl.frames) return false;
    if (cl.seconds && elapsed + 1e-9 >= *cl.seconds) return false;
    return true;
}

void GameRun::Finish() {
    if (contentFailed) {
        exitCode = 2;
        return;
    }
    engine->NotifyQuit();
    eng::GameStores::Of(*engine).Close();
    // What was played is saved; the script did not get where it meant to.
    if (goalFailed) exitCode = 3;
    if (pacing) ReportSim();
    if (window && !cl.screenshotFile.empty()) {
        auto written = window->ScreenshotResult();
        if (!written || !*written) {
            std::fprintf(stderr, "mill: --screenshot: %s\n",
                         written ? window->ScreenshotError().c_str() : "no frame was drawn");
            exitCode = 1;
            return;
        }
    }
    eng::Log::Info("mill: ran " + std::to_string(frame) + " frames (" + std::to_string(elapsed) + " s)");
}

}  // namespace

int RunApp(const CommandLine& cl, std::function<void(eng::Engine&)> started) {
    std::string logError;
    if (!cl.logFile.empty() && !eng::Log::OpenFile(cl.logFile, &logError)) {
        std::fprintf(stderr, "mill: --log: cannot write '%s' (%s)\n", cl.logFile.c_str(), logError.c_str());
        return 2;
    }
    if (cl.mode == CommandLine::Mode::Validate) return Validate(cl);

    auto run = std::make_unique<GameRun>(cl);
    if (auto code = run->Start()) return *code;
    if (started) started(run->GetEngine());
    // In the browser the page's animation frames run the frames and RunFrames does not return: the run is
    // kept for as long as the page shows it.
    GameRun* running = run.release();
    eng::RunFrames([running] { return running->Frame(); }, [running] { running->Finish(); });
    std::unique_ptr<GameRun> finished(running);
    return finished->ExitCode();
}
