#include "services/LoadingCS.h"

#include <string>

#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"

void LoadingCS::Starting() {
    StartRoutine(TextRoutine());
}

eng::Routine LoadingCS::TextRoutine() {
    const int total = AdsManager::kStartupSteps;
    while (true) {
        co_await eng::Wait(kCheckInterval);
        ++_checks;
        // The running manager: on a second visit to this scene the scene's own manager has given way to it.
        ::AdsManager* running = AdsManager::Instance(RunningEngine());
        ::AdsManager* ads = running ? running : AdsManager;
        int done = ads ? ads->steps : 0;
        if (filler) {
            eng::Image* image = filler;
            eng::tween::Fill(
                eng::TweenEngine::Of(*this), [image] { return image->fillAmount; },
                [image](float v) { image->fillAmount = v; },
                static_cast<float>(done) / static_cast<float>(total), kFillSeconds)
                .SetLink(filler->gameObject());
        }
        if (done >= total) {
            // A saved index that is no map's would leave the game on this screen for good.
            int index = GameSave::Of(*this).GetCurrentMap(RunningEngine().SceneCount());
            eng::Log::Info("loading scene " + std::to_string(index));
            _loadStarted = true;
            RunningEngine().LoadSceneAsync(index);
            co_return;
        }
    }
}

void LoadingCS::Describe(eng::TypeBuilder<LoadingCS>& b) {
    b.Field("AdsManager", &LoadingCS::AdsManager).Field("filler", &LoadingCS::filler);
}
