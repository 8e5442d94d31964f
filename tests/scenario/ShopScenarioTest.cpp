// Map 0's shop played headless: logs carried to the shelf, a queued customer served at the till while the
// worker stands there, and the coins of the sale collected into the balance.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "production/CashRegister.h"
#include "world/Container.h"

TEST(ShopScenarioTest, ACustomerBuysLogsFromTheShelfAndThePayIsCollected) {
    // Positions: worker (0,-6), start money (2,-6), log yard pad (-3,-3), shop pad (-3,-8), log pile
    // (-3.1,2), shelves (-11.2,-9.2), till serve zone (-8,-10.5), till money (-5.4,-9.9).
    const std::string timeline =
        std::string(kMapZeroOpening) + kMapZeroLevelUp + R"({"t": 20, "stick": [0, 1]}
{"t": 22.22, "stick": null}
{"t": 32, "stick": [-0.586, -0.81]}
{"t": 35.07, "stick": null}
{"t": 38, "stick": [0.927, -0.377]}
{"t": 38.77, "stick": null}
{"t": 50, "stick": [0.974, 0.225]}
{"t": 50.59, "stick": null}
)";
    Scenario s(1, timeline);
    auto* till = s.Find("register")->GetComponent<CashRegister>();
    auto* pay = s.Find("register_money_pile")->GetComponent<Container>();

    s.RunUntil(24);
    ASSERT_TRUE(till->IsOpened) << "the shop pad opened the till";
    s.RunUntil(37);
    EXPECT_GT(s.Find("shelf_logs")->GetComponent<Container>()->GetItemsCount(), 0)
        << "logs went onto the shelf";

    // At the till a customer is served from the shelf and pays into the till's money pile.
    int paid = 0;
    while (s.Now() < 49.5) {
        s.RunUntil(s.Now() + 0.1);
        paid = std::max(paid, pay->GetItemsCount());
    }
    EXPECT_GT(paid, 0) << "the sale put coins on the till's pile";

    // Walking onto the pile collects them.
    const int before = GameSave::Of(s.engine()).GetCurrency(CurrencyType::Soft);
    s.RunUntil(56);
    EXPECT_GT(GameSave::Of(s.engine()).GetCurrency(CurrencyType::Soft), before);
}
