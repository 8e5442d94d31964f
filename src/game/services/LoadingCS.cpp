#include "services/LoadingCS.h"

#include <algorithm>
#include <string>

#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Ads.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"

void LoadingCS::Starting() {
    StartRoutine(TextRoutine());
}

float LoadingCS::Progress(int done, int total, float startup) {
    if (total <= 0 || done >= total) return 1;
    // The step under way counts for as far as the network says it has come.
    float current = std::clamp(startup, 0.0f, 1.0f);
    return (static_cast<float>(done) + current) / static_cast<float>(total);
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
        float startup = ads ? eng::AdNetwork::Of(RunningEngine()).StartupProgress() : 0;
        if (filler && done >= total) {
            // Full at once: the map replaces this scene within two frames.
            filler->fillAmount = 1;
        } else if (filler) {
            // Over the time to the next check, so the bar moves on smoothly instead of in jumps.
            eng::Image* image = filler;
            float target = std::max(image->fillAmount, Progress(done, total, startup));
            eng::tween::Fill(
                eng::TweenEngine::Of(*this), [image] { return image->fillAmount; },
                [image](float v) { image->fillAmount = v; }, target, kCheckInterval)
                .SetEase(eng::Ease::Linear)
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
