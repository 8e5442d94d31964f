// Map 0's first level-up played headless: the window opens with its cards and the worker waits; a pick
// raises that record by one, and closing the window gives the worker back.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "common/GameSession.h"
#include "platform/core/GameObject.h"
#include "platform/stores/GameStores.h"
#include "progress/LevelUpWindow.h"
#include "progress/UpgradeItemUI.h"
#include "ui/BaseButton.h"

TEST(LevelUpScenarioTest, LevelTwoOpensTheWindowAPickRaisesItsRecordAndClosingResumes) {
    // After the opening purchases (level 2) the worker is told to walk north for two seconds.
    const std::string timeline = std::string(kMapZeroOpening) + R"({"t": 14, "stick": [0, 1]}
{"t": 16, "stick": null}
{"t": 22, "stick": [0, 1]}
{"t": 23, "stick": null}
)";
    Scenario s(1, timeline);
    auto* window = s.Find("level_up_window")->GetComponent<LevelUpWindow>();
    eng::GameObject* worker = s.Find("player");
    double opened = -1;
    while (s.Now() < 20 && opened < 0) {
        s.RunUntil(s.Now() + 0.1);
        if (window->gameObject().ActiveSelf()) opened = s.Now();
    }
    ASSERT_GT(opened, 0) << "reaching level 2 opens the level-up window";
    EXPECT_EQ(window->Level(), 2);
    EXPECT_EQ(window->Cards().size(), 6u);
    EXPECT_TRUE(GameSession::Of(s.engine()).inputBlocked);
    const eng::Vec3 frozen = worker->transform().Position();
    s.RunUntil(17);
    EXPECT_LT((worker->transform().Position() - frozen).Length(), 0.05f) << "the worker waits";

    auto& prefs = eng::GameStores::Of(s.engine()).preferences();
    EXPECT_FALSE(prefs.HasKey("0WalkSpeedPlayerSpeed"));
    UpgradeItemUI* speed = nullptr;
    for (UpgradeItemUI* card : window->Cards())
        if (card->UpgradeItem() == UpgradeType::PlayerSpeed) speed = card;
    ASSERT_NE(speed, nullptr);
    speed->BuyButton()->SimulateClick();
    EXPECT_EQ(prefs.GetInt("0WalkSpeedPlayerSpeed"), 1);
    s.RunUntil(20);
    ASSERT_NE(window->CloseButton(), nullptr);
    window->CloseButton()->SimulateClick();
    s.RunUntil(21.5);
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_FALSE(GameSession::Of(s.engine()).inputBlocked) << "closing resumes play";
    const eng::Vec3 before = worker->transform().Position();
    s.RunUntil(24);
    EXPECT_GT((worker->transform().Position() - before).Length(), 1.0f) << "the worker walks again";
}
