/*
 * Checks how LevelManager sets up a session, chooses the next level and changes the time scale.
 * Initialize fills the session's level numbers and resets the time settings; LoadNextLevel then
 * writes the new numbers to the preferences and asks for a scene, which becomes active in the next
 * engine frame. The scene's build index is the level number plus one. The fixture uses in-memory
 * stores and empty scenes, so each test starts without saved progress.
 */
#include <gtest/gtest.h>

#include "bootstrap/LevelManager.h"
#include "common/GameSession.h"
#include "common/Random.h"
#include "platform/core/Engine.h"
#include "platform/stores/GameStores.h"

namespace {
class LevelManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::GameStores::Of(engine).OpenInMemory();
        engine.SetSceneFactory([](int i) { return std::make_unique<eng::Scene>("s", i); }, 40);
        engine.LoadSceneNow(1);
        manager = engine.ActiveScene()->CreateObject("lm")->AddComponent<LevelManager>();
    }
    void TearDown() override { eng::GameStores::Of(engine).Close(); }
    eng::PreferenceStore& prefs() { return eng::GameStores::Of(engine).preferences(); }
    eng::Engine engine;
    LevelManager* manager = nullptr;
};
}  // namespace

TEST_F(LevelManagerTest, FirstStartDefaultsAndTimeSettings) {
    // Starts from a value other than 1, so the check below proves that Initialize resets the
    // scale.
    engine.time().timeScale = 0.5f;
    manager->Initialize();
    EXPECT_EQ(GameSession::Of(engine).numberOfLevel, 0);
    EXPECT_EQ(GameSession::Of(engine).passedLevel, 1);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(engine.time().targetFrameRate, 60);
}

TEST_F(LevelManagerTest, NextLevelIsSequentialThenRedrawsAndNeverNine) {
    manager->Initialize();
    manager->LoadNextLevel();
    EXPECT_EQ(prefs().GetInt("Level"), 1);
    EXPECT_EQ(prefs().GetInt("LevelPassed"), 2);
    engine.Frame(0.016f);
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 2);

    prefs().SetInt("Level", 28);
    prefs().SetInt("LevelPassed", 30);
    Random::Of(engine).Seed(1);
    for (int i = 0; i < 300; ++i) {
        // Each frame replaces the active scene, so every pass needs a new manager; it carries on
        // from the numbers the previous pass saved.
        auto* lm = engine.ActiveScene()->CreateObject("lm")->AddComponent<LevelManager>();
        lm->Initialize();
        lm->LoadNextLevel();
        EXPECT_GT(GameSession::Of(engine).passedLevel, 30);
        EXPECT_NE(GameSession::Of(engine).numberOfLevel, 9);
        EXPECT_GE(GameSession::Of(engine).numberOfLevel, 0);
        EXPECT_LT(GameSession::Of(engine).numberOfLevel, 30);
        engine.Frame(0.016f);
        EXPECT_EQ(engine.ActiveScene()->BuildIndex(), GameSession::Of(engine).numberOfLevel + 1);
    }
}

TEST_F(LevelManagerTest, TimeScaleKeysToggleAndScaleThePhysicsStep) {
    GameSession::Of(engine).developerKeys = true;  // a run started with --dev
    manager->Initialize();
    engine.Frame(0.016f);  // Start
    engine.input().TapKey(eng::Key::F12);
    manager->Update(0);
    // F12 slows the game from 1 to 0.3, and the physics step shrinks with it from 0.02 to 0.006.
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.3f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f * 0.3f);
    // Moves the input on past the previous tap before the next key is pressed.
    engine.input().BeginFrame();
    engine.input().BeginFrame();
    engine.input().TapKey(eng::Key::F11);
    manager->Update(0);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);  // not exactly 1 before: back to 1
    engine.input().BeginFrame();
    engine.input().BeginFrame();
    engine.input().TapKey(eng::Key::F11);
    manager->Update(0);
    // From exactly 1 the same key goes to 3, so the physics step becomes 0.02 * 3 = 0.06.
    EXPECT_FLOAT_EQ(engine.time().timeScale, 3.0f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.06f);
}
