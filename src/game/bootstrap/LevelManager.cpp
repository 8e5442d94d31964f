#include "bootstrap/LevelManager.h"

#include <string>

#include "common/GameSession.h"
#include "common/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"
#include "services/EventsAnalytics.h"

eng::PreferenceStore& LevelManager::Prefs() const {
    return eng::GameStores::Of(RunningEngine()).preferences();
}

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kPassedKey = "LevelPassed";
constexpr int kLevelCount = 30;
constexpr int kSkippedLevel = 9;
}  // namespace

void LevelManager::Initialize() {
    GameSession& session = GameSession::Of(*this);
    eng::Time& time = RunningEngine().time();
    time.timeScale = 1;
    time.targetFrameRate = 60;
    session.numberOfLevel = Prefs().GetInt(kLevelKey, 0);
    session.passedLevel = Prefs().GetInt(kPassedKey, 1);
    eng::Scene* active = RunningEngine().ActiveScene();
    if (active && active->BuildIndex() >= 1) _fixedDeltaTime = time.fixedDeltaTime;
}

void LevelManager::LoadScene(int v) {
    RunningEngine().LoadScene(v);
}

void LevelManager::LoadStartScene() {
    GameSession& session = GameSession::Of(*this);
    session.passedLevel = Prefs().GetInt(kPassedKey, 1);
    LoadScene(session.passedLevel);
}

void LevelManager::LoadNextLevel() {
    GameSession& session = GameSession::Of(*this);
    session.numberOfLevel += 1;
    session.passedLevel += 1;
    if (session.passedLevel > kLevelCount) {
        do {
            session.numberOfLevel = Random::Of(*this).Range(0, kLevelCount);
        } while (session.numberOfLevel == kSkippedLevel);
    }
    Prefs().SetInt(kLevelKey, session.numberOfLevel);
    Prefs().SetInt(kPassedKey, session.passedLevel);
    LoadScene(session.numberOfLevel + 1);
}

void LevelManager::RestartLevel() {
    EventsAnalytics::GameEvent(TypeOfEvent::Restart, std::to_string(GameSession::Of(*this).passedLevel));
    Reload();
}

void LevelManager::Reload() {
    eng::Scene* active = RunningEngine().ActiveScene();
    if (active) LoadScene(active->BuildIndex());
}

void LevelManager::LevelComplete() {
    EventsAnalytics::GameEvent(TypeOfEvent::Complete, std::to_string(GameSession::Of(*this).passedLevel));
}

void LevelManager::Failed() {
    EventsAnalytics::GameEvent(TypeOfEvent::Fail, std::to_string(GameSession::Of(*this).passedLevel));
}

void LevelManager::Update(float) {
    if (!GameSession::Of(*this).developerKeys) return;
    eng::InputState& in = RunningEngine().input();
    eng::Time& time = RunningEngine().time();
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
