// Map 0 played headless by goals, from a returning player's save (the log yard and the shop bought, 1010
// coins, the tutorial at its saw step): the saw bought, the log line waiting while its pile is full and
// resuming at the first log taken, logs carried into the saw, boards cut and carried.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scenario.h"
#include "TempFolder.h"
#include "economy/GameSave.h"
#include "platform/stores/GameStores.h"
#include "production/BaseProduction.h"
#include "tutorial/TutorialMain.h"
#include "world/CollectableItem.h"
#include "world/PlayerContainer.h"

namespace {
// How much play passes between looks at the piles.
constexpr double kStep = 0.05;
const std::string kReturningPlayer = std::string(MILL_SOURCE_DIR) + "/tests/fixtures/map0-save";

// The returning player's save as the game keeps it now: with the log yard and the shop bought, the tutorial
// stands at its saw step, which shows the saw's pad.
TempFolder AtTheSawStep() {
    TempFolder dir("mill-saw-step");
    for (const auto& file : std::filesystem::directory_iterator(kReturningPlayer))
        std::filesystem::copy_file(file.path(), dir.File(file.path().filename().string()));
    eng::Engine engine;
    eng::GameStores& stores = eng::GameStores::Of(engine);
    stores.Open(dir.Path());
    stores.preferences().SetInt(TutorialMain::TutorialName, 7);
    stores.Close();
    return dir;
}

int Carried(Scenario& s, ItemType type) {
    auto* stack = s.Find("player")->GetComponentInChildren<PlayerContainer>(true);
    int n = 0;
    for (CollectableItem* item : stack->GetAllItems())
        if (item->ItemConfig().ItemType == type) ++n;
    return n;
}
int Held(Scenario& s, const char* id) {
    return s.Find(id)->GetComponent<Container>()->GetItemsCount();
}
}  // namespace

TEST(FirstChainScenarioTest, LogsToTheSawAndBoardsOnTheBack) {
    // Back after a break, the player first claims the offline reward; then the tutorial shows the saw's pad.
    Scenario s(1, R"({"t": 0.2, "wait_until": "open offline_reward_window", "timeout": 10}
{"t": 0.3, "tap_button": "offline_reward_claim"}
{"t": 0.4, "wait_until": "shown pad_saw", "timeout": 10}
{"t": 0.5, "walk_to": "pad_saw"}
{"t": 1, "wait_until": "bought pad_saw", "timeout": 30}
{"t": 2, "wait_until": "count log_pile >= 12", "timeout": 120}
{"t": 5, "walk_to": "log_pile"}
{"t": 6, "wait_until": "count player >= 4", "timeout": 20}
{"t": 7, "walk_to": "saw_input"}
{"t": 8, "wait_until": "count player <= 0", "timeout": 20}
{"t": 9, "walk_to": "board_pile"}
{"t": 10, "wait_until": "count player >= 1", "timeout": 60}
)",
               AtTheSawStep().Path());
    auto* logLine = s.Find("log_line")->GetComponent<BaseProduction>();
    auto* saw = s.Find("saw")->GetComponent<BaseProduction>();
    s.RunUntil(0.3);
    ASSERT_TRUE(logLine->IsOpened) << "the save has the log yard";
    ASSERT_FALSE(saw->IsOpened) << "the saw is still to buy";

    ASSERT_TRUE(s.StepUntil([&] { return saw->IsOpened; }, 40, kStep)) << "the saw pad was paid";
    EXPECT_TRUE(GameSave::Of(s.engine()).LoadZoneKey(3));

    // The pile holds 12 logs; with it full the line stops and waits.
    ASSERT_TRUE(s.StepUntil([&] { return Held(s, "log_pile") == 12; }, 160, kStep));
    s.RunUntil(s.Now() + 2);
    EXPECT_FALSE(logLine->IsStarted) << "the log line waits while its pile is full";

    // The worker steps onto the pile: logs hop onto his back, and the first one taken restarts the line.
    bool resumed = false;
    ASSERT_TRUE(s.StepUntil(
        [&] {
            if (Held(s, "log_pile") < 12 && logLine->IsStarted) resumed = true;
            return Carried(s, ItemType::Log) == 4;
        },
        200, kStep));
    EXPECT_TRUE(resumed) << "the line started again once a log was taken";

    // Into the saw's drop zone: the stack empties into it. Onto the board pile while the saw works: boards
    // land in the pile and come onto the back.
    s.RunTimeline(300);
    EXPECT_GT(Carried(s, ItemType::Board), 0) << "boards were cut and carried";
    EXPECT_EQ(Carried(s, ItemType::Log), 0) << "a board pile gives only boards";
}
