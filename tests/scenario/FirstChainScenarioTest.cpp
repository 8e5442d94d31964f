// Map 0 played headless with a scripted walk: money, the log yard and the saw bought, logs carried to the
// saw, boards cut and carried; the log line waits while its pile is full and resumes at the first log taken.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "production/BaseProduction.h"
#include "world/CollectableItem.h"
#include "world/PlayerContainer.h"

namespace {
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
    // Positions: worker (0,-6), start money (2,-6), log yard pad (-3,-3), shop pad (-3,-8), saw pad (3,-1),
    // log pile (-3.1,2),
    // saw drop zone (1.6,6), board pile (9.7,6); the worker walks 4.5 units a second.
    const std::string timeline =
        std::string(kMapZeroOpening) + kMapZeroLevelUp + R"({"t": 20, "stick": [0.651, 0.759]}
{"t": 22.05, "stick": null}
{"t": 54, "stick": [-0.897, 0.441]}
{"t": 55.51, "stick": null}
{"t": 58, "stick": [0.762, 0.648]}
{"t": 59.37, "stick": null}
{"t": 62, "stick": [0, -1]}
{"t": 62.49, "stick": [1, 0]}
{"t": 64.29, "stick": [0, 1]}
{"t": 64.78, "stick": null}
)";
    Scenario s(1, timeline);
    auto* logLine = s.Find("log_line")->GetComponent<BaseProduction>();
    auto* saw = s.Find("saw")->GetComponent<BaseProduction>();

    s.RunUntil(34);
    EXPECT_TRUE(logLine->IsOpened) << "the log yard pad was paid";
    EXPECT_TRUE(saw->IsOpened) << "the saw pad was paid";
    EXPECT_TRUE(GameSave::Of(s.engine()).LoadZoneKey(1));
    EXPECT_TRUE(GameSave::Of(s.engine()).LoadZoneKey(2));
    EXPECT_TRUE(GameSave::Of(s.engine()).LoadZoneKey(3));
    EXPECT_TRUE(s.Find("shop_area")->ActiveInHierarchy()) << "the shop pad opened the shop";

    // The pile holds 12 logs; with it full the line stops and waits.
    s.RunUntil(53);
    EXPECT_EQ(Held(s, "log_pile"), 12);
    EXPECT_FALSE(logLine->IsStarted) << "the log line waits while its pile is full";

    // The worker steps onto the pile: logs hop onto his back, and the first one taken restarts the line.
    bool resumed = false;
    while (s.Now() < 57.5) {
        s.RunUntil(s.Now() + 0.05);
        if (Held(s, "log_pile") < 12 && logLine->IsStarted) resumed = true;
    }
    EXPECT_TRUE(resumed) << "the line started again once a log was taken";
    EXPECT_EQ(Carried(s, ItemType::Log), 4) << "the back holds four logs at the first level";

    // Into the saw's drop zone: the stack empties into it.
    s.RunUntil(61.5);
    EXPECT_EQ(Carried(s, ItemType::Log), 0);

    // Onto the board pile while the saw works: boards land in the pile and come onto the back.
    s.RunUntil(84);
    EXPECT_GT(Carried(s, ItemType::Board), 0) << "boards were cut and carried";
    EXPECT_EQ(Carried(s, ItemType::Log), 0) << "a board pile gives only boards";
}
