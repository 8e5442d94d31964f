#include "bootstrap/LevelManager.h"

#include <string>

#include "common/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"
#include "services/EventsAnalytics.h"

int LevelManager::NumberOfLevel = 0;
int LevelManager::PassedLevel = 1;

namespace {
eng::PreferenceStore& Prefs() {
    return eng::GameStores::Get().preferences();
}
constexpr const char* kLevelKey = "Level";
constexpr const char* kPassedKey = "LevelPassed";
constexpr int kLevelCount = 30;
constexpr int kSkippedLevel = 9;
}  // namespace

void LevelManager::Initialize() {
    eng::Time& time = eng::GameTime();
    time.timeScale = 1;
    time.targetFrameRate = 60;
    NumberOfLevel = Prefs().GetInt(kLevelKey, 0);
    PassedLevel = Prefs().GetInt(kPassedKey, 1);
    eng::Scene* active = eng::Engine::Get().ActiveScene();
    if (active && active->BuildIndex() >= 1) _fixedDeltaTime = time.fixedDeltaTime;
}

void LevelManager::LoadScene(int v) {
    eng::Engine::Get().LoadScene(v);
}

void LevelManager::LoadStartScene() {
    PassedLevel = Prefs().GetInt(kPassedKey, 1);
    LoadScene(PassedLevel);
}

void LevelManager::LoadNextLevel() {
    NumberOfLevel += 1;
    PassedLevel += 1;
    if (PassedLevel > kLevelCount) {
        do {
            NumberOfLevel = Random::Range(0, kLevelCount);
        } while (NumberOfLevel == kSkippedLevel);
    }
    Prefs().SetInt(kLevelKey, NumberOfLevel);
    Prefs().SetInt(kPassedKey, PassedLevel);
    LoadScene(NumberOfLevel + 1);
}

void LevelManager::RestartLevel() {
    EventsAnalytics::GameEvent(TypeOfEvent::Restart, std::to_string(PassedLevel));
    Reload();
}

void LevelManager::Reload() {
    eng::Scene* active = eng::Engine::Get().ActiveScene();
    if (active) LoadScene(active->BuildIndex());
}

void LevelManager::LevelComplete() {
    EventsAnalytics::GameEvent(TypeOfEvent::Complete, std::to_string(PassedLevel));
}

void LevelManager::Failed() {
    EventsAnalytics::GameEvent(TypeOfEvent::Fail, std::to_string(PassedLevel));
}

void LevelManager::Update(float) {
    eng::InputState& in = eng::GameInput();
    eng::Time& time = eng::GameTime();
    if (in.GetKeyDown(eng::Key::R)) RestartLevel();
    if (in.GetKeyDown(eng::Key::F12)) {
        time.timeScale = time.timeScale == 1.0f ? 0.3f : 1.0f;
        time.fixedDeltaTime = _fixedDeltaTime * time.timeScale;
    }
    if (in.GetKeyDown(eng::Key::F11)) {
        time.timeScale = time.timeScale == 1.0f ? 3.0f : 1.0f;
        time.fixedDeltaTime = _fixedDeltaTime * time.timeScale;
    }
}
