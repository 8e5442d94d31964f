#include "services/LoadingCS.h"

#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void LoadingCS::Start() {
    if (autoStart) Starting();
}

void LoadingCS::Starting() {
    StartRoutine(TextRoutine());
}

int LoadingCS::StepsDone() const {
    // The ad facade's start-up is the one step; until the facade is part of the game, nothing holds it back.
    return 1;
}

eng::Routine LoadingCS::TextRoutine() {
    const int total = StepsTotal();
    while (true) {
        co_await eng::Wait(0.1f);
        _fill = static_cast<float>(StepsDone()) / static_cast<float>(total);
        if (StepsDone() >= total) {
            int index = SaveSystem::GetCurrentMap();
            eng::Log::Info("loading scene " + std::to_string(index));
            _loadStarted = true;
            eng::Engine::Get().LoadSceneAsync(index);
            co_return;
        }
    }
}
