// Map 0's first level-up played headless: confetti burst over the worker as the level is gained, and the
// window opens with its cards while he waits; a tapped card raises that record by one, and closing the window
// gives the worker back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Scenario.h"
#include "common/GameSession.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/stores/GameStores.h"
#include "progress/LevelUpWindow.h"
#include "progress/ProgressController.h"
#include "progress/UpgradeItemUI.h"

namespace {
// How much play passes between looks at the window.
constexpr double kStep = 0.05;
}  // namespace

TEST(LevelUpScenarioTest, LevelTwoBurstsConfettiThenOpensTheWindowAPickRaisesItsRecordAndClosingResumes) {
    // The stick is pushed while the window is open, and again after it has closed.
    const std::string timeline =
        std::string(kMapZeroOpening) + R"({"t": 5.5, "wait_until": "open level_up_window"}
{"t": 6, "stick": [0, 1]}
{"t": 8, "stick": null}
{"t": 8.5, "tap_button": "level_up_speed"}
{"t": 9, "tap_button": "level_up_close"}
{"t": 9.5, "wait_until": "hidden level_up_window", "timeout": 5}
{"t": 10, "stick": [0, 1]}
{"t": 11, "stick": null}
)";
    Scenario s(1, timeline);
    auto* window = s.Find("level_up_window")->GetComponent<LevelUpWindow>();
    eng::GameObject* worker = s.Find("player");
    auto& prefs = eng::GameStores::Of(s.engine()).preferences();

    std::vector<eng::ParticleSystem*> confetti;
    worker->Find("Confetti")->GetComponentsInChildren(confetti, false);
    ASSERT_FALSE(confetti.empty());
    auto flying = [&] {
        int n = 0;
        for (eng::ParticleSystem* p : confetti) n += p->ParticleCount();
        return n;
    };
    ProgressController* levels = s.scene().FindAll<ProgressController>().at(0);
    int flyingBefore = 0;
    ASSERT_TRUE(s.StepUntil(
        [&] {
            if (levels->LevelUpPending()) return true;
            flyingBefore = std::max(flyingBefore, flying());
            return false;
        },
        60, kStep))
        << "the opening's purchases reach level 2";
    EXPECT_EQ(flyingBefore, 0) << "no confetti before the level is gained";
    s.RunUntil(s.Now() + 0.1);
    EXPECT_GT(flying(), 20) << "confetti burst over the worker while the bar fills";
    ASSERT_TRUE(s.StepUntil([&] { return window->Inited() && window->gameObject().ActiveSelf(); }, 60, kStep))
        << "reaching level 2 opens the level-up window";
    EXPECT_EQ(window->Level(), 2);
    EXPECT_EQ(window->Cards().size(), 6u);
    EXPECT_TRUE(GameSession::Of(s.engine()).inputBlocked);
    const eng::Vec3 frozen = worker->transform().Position();
    EXPECT_FALSE(prefs.HasKey("0WalkSpeedPlayerSpeed"));

    ASSERT_TRUE(s.StepUntil([&] { return prefs.HasKey("0WalkSpeedPlayerSpeed"); }, 90, kStep))
        << "a card was tapped";
    EXPECT_LT((worker->transform().Position() - frozen).Length(), 0.05f)
        << "the stick moved nothing meanwhile";
    EXPECT_EQ(prefs.GetInt("0WalkSpeedPlayerSpeed"), 1);
    EXPECT_FALSE(prefs.HasKey("0BackStackPlayerCapacity")) << "only the tapped card's record rose";

    ASSERT_TRUE(s.StepUntil([&] { return !window->gameObject().ActiveSelf(); }, 120, kStep));
    EXPECT_FALSE(GameSession::Of(s.engine()).inputBlocked) << "closing resumes play";
    const eng::Vec3 before = worker->transform().Position();
    s.RunUntil(s.Now() + 2);
    EXPECT_GT((worker->transform().Position() - before).Length(), 1.0f) << "the worker walks again";
}

// Map 1 shows the same windows over its own records, and has its own boost places and panel pools.
TEST(LevelUpScenarioTest, TheSecondMapsWindowsServeItsOwnRecords) {
    Scenario s(2);
    s.RunUntil(0.5);
    auto* window = s.Find("level_up_window")->GetComponent<LevelUpWindow>();
    ASSERT_EQ(window->Cards().size(), 6u);
    for (UpgradeItemUI* card : window->Cards()) {
        ASSERT_NE(card->Record(), nullptr);
        EXPECT_EQ(card->Record()->SaveKey().substr(0, 1), "1") << card->Record()->SaveKey();
    }
    for (const char* id : {"boost_speed", "boost_money", "boost_window_speed", "boost_window_money",
                           "boost_timer", "offline_reward_window", "player_scooter"})
        EXPECT_NE(s.Find(id), nullptr) << id;
}
