#include "App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "GameTypes.h"
#include "InputTimeline.h"
#include "bootstrap/Random.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/stores/DataFolder.h"
#include "platform/stores/GameStores.h"

namespace fs = std::filesystem;

std::string DefaultContentDir() {
    if (fs::exists("content/project.json")) return "content";
    return std::string(MILL_SOURCE_DIR) + "/content";
}

namespace {

int Validate(const CommandLine& cl) {
    RegisterGameTypes();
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

int RunApp(const CommandLine& cl) {
    if (!cl.logFile.empty() && !eng::Log::OpenFile(cl.logFile)) {
        std::fprintf(stderr, "mill: --log: cannot write '%s'\n", cl.logFile.c_str());
        return 2;
    }
    if (cl.mode == CommandLine::Mode::Validate) return Validate(cl);

    InputTimeline timeline;
    if (!cl.inputFile.empty()) {
        if (auto error = timeline.Load(cl.inputFile)) {
            std::fprintf(stderr, "mill: --input: %s\n", error->c_str());
            return 2;
        }
    }

    RegisterGameTypes();
    eng::Content content;
    std::string dir = cl.contentDir.empty() ? DefaultContentDir() : cl.contentDir;
    try {
        content.Open(dir);
    } catch (const eng::ContentError& e) {
        std::fprintf(stderr, "mill: %s/%s\n", dir.c_str(), e.what());
        return 2;
    }
    eng::Content::SetCurrent(&content);
    if (cl.seed) Random::Seed(*cl.seed);

    // The stores are read once, before the first scene (the loading scene reads the current map).
    std::string dataDir = eng::PrepareDataFolder(cl.dataDir);
    if (dataDir.empty()) {
        std::fprintf(stderr, "mill: --data-dir: cannot use '%s'\n", eng::DataFolderPath(cl.dataDir).c_str());
        return 2;
    }
    eng::GameStores::Open(dataDir);

    eng::Engine engine;
    eng::GameStores::WriteOnPauseAndQuit(engine);
    engine.time().fixedDeltaTime = content.project().fixedTimestep;
    bool contentFailed = false;
    engine.SetSceneFactory(
        [&content, &contentFailed, dir](int index) -> std::unique_ptr<eng::Scene> {
            try {
                return content.BuildScene(index);
            } catch (const eng::ContentError& e) {
                eng::Log::Error(dir + "/" + e.what());
                contentFailed = true;
                return nullptr;
            }
        },
        static_cast<int>(content.project().scenes.size()));

    double elapsed = 0;
    engine.AddPhaseHook(eng::Engine::Phase::Input, [&](float) { timeline.Apply(elapsed, engine); });

    int start = cl.scene.value_or(0);
    if (!engine.LoadSceneNow(start)) return 2;

    const double dt = cl.fixedDt;
    long frame = 0;
    while (!engine.QuitRequested()) {
        engine.Frame(static_cast<float>(dt));
        elapsed += dt;
        ++frame;
        if (contentFailed) return 2;
        if (cl.frames && frame >= *cl.frames) break;
        if (cl.seconds && elapsed + 1e-9 >= *cl.seconds) break;
    }
    engine.onQuit.Raise();
    eng::GameStores::Close();
    eng::Log::Info("mill: ran " + std::to_string(frame) + " frames (" + std::to_string(elapsed) + " s)");
    return 0;
}
