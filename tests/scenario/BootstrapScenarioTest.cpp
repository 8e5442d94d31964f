// The shipped map scene bootstraps completely, in order, and the developer keys reach the saved balance.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "bootstrap/ComponentInitializer.h"
#include "common/GameSession.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"

TEST(BootstrapScenarioTest, MapZeroRunsEveryRequiredStepInOrder) {
    eng::LogCapture log;
    Scenario s(1);
    s.RunUntil(0.5);
    auto* init = s.Find("bootstrap")->GetComponent<ComponentInitializer>();
    ASSERT_NE(init, nullptr);
    std::vector<int> expected;
    for (int i = 1; i <= 17; ++i) expected.push_back(i);
    std::vector<int> done = init->CompletedSteps();
    if (!done.empty() && done.back() == 18) done.pop_back();
    EXPECT_EQ(done, expected);
    EXPECT_TRUE(init->Finished());
    EXPECT_EQ(log.Count("the bootstrap stops here"), 0);
}

TEST(BootstrapScenarioTest, LoadingSceneOpensTheCurrentMap) {
    // First start: the consent button sits in the middle of the screen and is tapped; the ad network then
    // takes its start-up time before the map opens.
    Scenario s(0, "{\"t\": 0.2, \"tap\": [270, 480]}\n");
    s.RunUntil(0.15);
    EXPECT_EQ(s.scene().BuildIndex(), 0);
    s.RunUntil(3.0);
    EXPECT_EQ(s.scene().BuildIndex(), 1);
}

// The money and time keys answer only in a run started for development; in play, S only walks down.
TEST(BootstrapScenarioTest, DeveloperKeysAnswerOnlyInDevelopment) {
    for (bool dev : {false, true}) {
        Scenario s(1, R"({"t": 0.5, "key": "S"}
{"t": 1.0, "key": "S"}
{"t": 1.2, "key": "F12"}
{"t": 1.5, "key": "S", "down": true}
{"t": 2.5, "key": "S", "down": false}
)");
        GameSession::Of(s.engine()).developerKeys = dev;
        const float startZ = s.Find("player")->transform().Position().z;
        s.RunUntil(1.4);
        EXPECT_EQ(GameSave::Of(s.engine()).GetCurrency(CurrencyType::Soft), dev ? 2000 : 0) << dev;
        EXPECT_FLOAT_EQ(s.engine().time().timeScale, dev ? 0.3f : 1.0f) << dev;
        s.RunUntil(3);
        EXPECT_LT(s.Find("player")->transform().Position().z, startZ - 0.5f) << "S walks down";
        EXPECT_EQ(GameSave::Of(s.engine()).GetCurrency(CurrencyType::Soft), dev ? 3000 : 0) << dev;
        s.engine().NotifyQuit();
        EXPECT_EQ(eng::GameStores::Of(s.engine()).save().GetInt("CurrencySoft"), dev ? 3000 : 0)
            << "saved on quit";
    }
}

TEST(BootstrapScenarioTest, MapScreenIsHiddenOnTheFirstDrawnFrameOfTheMap) {
    // The map scene is authored with its map screen showing; its set-up hides it when the scene starts. A
    // window draws a frame only once the active scene has started, so that frame must not show it.
    Scenario s(0, "{\"t\": 0.2, \"tap\": [270, 480]}\n");
    int drawnMapFrames = 0;
    std::vector<std::string> shown;
    s.engine().AddPhaseHook(eng::Engine::Phase::Render, [&](float) {
        if (s.scene().BuildIndex() != 1 || !s.engine().ActiveSceneStarted() || drawnMapFrames++ > 0) return;
        for (const char* id : {"map_window", "map_controller", "map_popup"})
            if (eng::GameObject* o = s.Find(id); o && o->ActiveInHierarchy()) shown.push_back(id);
    });
    s.RunUntil(3.0);
    ASSERT_GT(drawnMapFrames, 0) << "the map never opened";
    EXPECT_TRUE(shown.empty()) << "shown on the first drawn frame: " << testing::PrintToString(shown);
}
