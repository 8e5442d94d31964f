#include "bootstrap/ComponentInitializer.h"

#include <string>

#include "bootstrap/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "world/PointsSystem.h"

void ComponentInitializer::Describe(eng::TypeBuilder<ComponentInitializer>& b) {
    b.Field("Root", &ComponentInitializer::Root).Field("pointsSystem", &ComponentInitializer::pointsSystem);
}

void ComponentInitializer::Start() {
    Run();
}

template <class I>
std::vector<I*> ComponentInitializer::FindUnderRoot() const {
    std::vector<I*> found;
    Root->GetComponentsInChildren(found, true);
    return found;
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

    // 1. Level counters and time settings.
    auto* levelManager = gameObject().GetComponentInChildren<LevelManager>(true);
    if (!Require(levelManager != nullptr, 1, "a LevelManager under the bootstrap", "LevelManager")) return;
    levelManager->Initialize();
    Done(1, "LevelManager");

    // 2. The map id every saved key of this scene is built from.
    if (!Require(false, 2, "a SaveSystem under the bootstrap", "SaveSystem")) return;
    _finished = true;
}
