// The mill program in the browser: the page passes its arguments (the data folder it persists), the phone's
// vibration is opened, and the page can read a few values of the running game (its own tests do).
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "App.h"
#include "CommandLine.h"
#include "economy/GameSave.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Haptics.h"
#include "platform/stores/GameStores.h"
#include "player/Character.h"

namespace {
// The engine of the page's run, for the page's questions: the page calls in without any context of ours.
eng::Engine*& PageRun() {
    static eng::Engine* engine = nullptr;
    return engine;
}
}  // namespace

// {"frame": N, "scene": I, "worker": [x, y, z] or null, "soft": N}: the frame count, the active scene's
// build index, where the worker stands and the soft currency balance. The text stays valid until the next
// call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mill_test_state() {
    static std::string text;
    text = "{\"frame\": ";
    if (!PageRun()) return (text += "0, \"scene\": -1, \"worker\": null, \"soft\": 0}").c_str();
    eng::Engine& engine = *PageRun();
    eng::Scene* scene = engine.ActiveScene();
    text += std::to_string(engine.time().frameCount);
    text += ", \"scene\": " + std::to_string(scene ? scene->BuildIndex() : -1) + ", \"worker\": ";
    std::vector<Character*> workers;
    if (scene) workers = scene->FindAll<Character>(false);
    if (workers.empty()) {
        text += "null";
    } else {
        eng::Vec3 p = workers.front()->transform().Position();
        char buf[96];
        std::snprintf(buf, sizeof buf, "[%.4f, %.4f, %.4f]", static_cast<double>(p.x),
                      static_cast<double>(p.y), static_cast<double>(p.z));
        text += buf;
    }
    // After the last frame the stores are closed, and asking them would open empty ones.
    const eng::GameStores* stores = eng::GameStores::Find(engine);
    int soft = stores && stores->IsOpen() ? GameSave::Of(engine).GetCurrency(CurrencyType::Soft) : 0;
    text += ", \"soft\": " + std::to_string(soft) + "}";
    return text.c_str();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl;
    if (auto error = ParseCommandLine(args, cl)) {
        std::fprintf(stderr, "mill: %s\n%s", error->c_str(), UsageText());
        return 2;
    }
    eng::Haptics::OpenDevice();
    return RunApp(cl, [](eng::Engine& engine) { PageRun() = &engine; });
}
