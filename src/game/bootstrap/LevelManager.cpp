/*
 * Applies the time settings, restores the two stored level counters into the shared session and
 * loads scenes from them. passedLevel keeps counting up and labels the analytics events, while
 * numberOfLevel picks the next scene, whose build index is one higher. Initialize has to run
 * before Update, because the speed keys multiply the physics step it records.
 */
#include "bootstrap/LevelManager.h"

#include <string>

#include "common/GamePause.h"
#include "common/GameSession.h"
#include "common/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"
#include "presentation/GameSettings.h"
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
    // Through the pause, which also starts listening for the application going to the background.
    GamePause::Of(*this).SetTimeScale(1);
    GameSettings::Of(RunningEngine()).Apply();
    time.targetFrameRate = 60;
    // With nothing stored yet the counters start at 0 and 1, which both lead to scene 1.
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
    // Up to a passedLevel of 30 the levels follow in order. From 31 on the level is drawn from 0
    // to 29 and drawn again if it is 9, so a draw of 4 loads scene 5.
    if (session.passedLevel > kLevelCount) {
        do {
            session.numberOfLevel = Random::Of(*this).Range(0, kLevelCount);
        } while (session.numberOfLevel == kSkippedLevel);
    }
    // Both counters are stored before the load, since Initialize reads them back from the
    // preferences.
    Prefs().SetInt(kLevelKey, session.numberOfLevel);
    Prefs().SetInt(kPassedKey, session.passedLevel);
    LoadScene(session.numberOfLevel + 1);
}

void LevelManager::RestartLevel() {
    EventsAnalytics::GameEvent(TypeOfEvent::Restart, std::to_string(GameSession::Of(*this).passedLevel));
    Reload();
}

// Loads the active scene again without touching the counters; with no active scene it does
// nothing.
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
    // The speed keys change the scale the game runs at; while it is paused they take effect on the release.
    GamePause& pause = GamePause::Of(*this);
    // Any scale other than 1 goes back to 1 first, so F11 pressed during 0.3 speed restores normal
    // speed and a second press gives 3. The physics step is scaled by the same factor, which keeps
    // the number of steps per real second unchanged.
    auto toggle = [&](float other) {
        float scale = pause.TimeScale() == 1.0f ? other : 1.0f;
        pause.SetTimeScale(scale);
        time.fixedDeltaTime = _fixedDeltaTime * scale;
    };
    if (in.GetKeyDown(eng::Key::F12)) toggle(0.3f);
    if (in.GetKeyDown(eng::Key::F11)) toggle(3.0f);
}
