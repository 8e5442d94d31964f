#include "bootstrap/ComponentInitializer.h"

#include <string>

#include "bootstrap/LevelManager.h"
#include "economy/CurrensySystem.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"
#include "world/PointsSystem.h"

void ComponentInitializer::Describe(eng::TypeBuilder<ComponentInitializer>& b) {
    b.Field("Root", &ComponentInitializer::Root)
        .Field("pointsSystem", &ComponentInitializer::pointsSystem)
        .Field("currensySystem", &ComponentInitializer::currensySystem)
        .Field("_upgradables", &ComponentInitializer::_upgradables);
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
    auto* saveSystem = gameObject().GetComponentInChildren<SaveSystem>(true);
    if (!Require(saveSystem != nullptr, 2, "a SaveSystem under the bootstrap", "SaveSystem")) return;
    saveSystem->Init();
    Done(2, "SaveSystem");

    // 3. Room for every tween the scene runs at once, so play allocates none.
    eng::TweenEngine::Get().SetCapacity(kTweenCapacity, kSequenceCapacity);
    Done(3, "tween capacity");

    // 4. Stat records are shared assets that outlive scenes: drop old listeners, load this map's levels.
    for (Upgradable* u : _upgradables) {
        if (!u) continue;
        u->OnUpgrade.Clear();
        u->Init(SaveSystem::GetMapId());
    }
    Done(4, "stat records");

    // 5. The screen windows. The interface registry is not part of the game yet, so a scene cannot name one.
    if (!Require(false, 5, "_screenSpaceCanvas", "ScreenSpace")) return;
}
