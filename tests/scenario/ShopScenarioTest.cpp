// Map 0's shop played headless from a first start, with nothing but the start money: the log yard and the
// shop bought, logs carried to the shelf, a queued customer served at the till while the worker stands
// there, and the coins of the sale collected into the balance.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "economy/GameSave.h"
#include "production/CashRegister.h"
#include "world/Container.h"

TEST(ShopScenarioTest, ACustomerBuysLogsFromTheShelfAndThePayIsCollected) {
    const std::string timeline = std::string(kMapZeroOpening) + kMapZeroLevelUp + kMapZeroFirstSale +
                                 R"({"t": 16, "walk_to": "register_money"}
{"t": 17, "wait_until": "count register_money <= 0", "timeout": 20}
)";
    Scenario s(1, timeline);
    auto* till = s.Find("register")->GetComponent<CashRegister>();
    GameSave& save = GameSave::Of(s.engine());

    s.RunUntil(1);
    EXPECT_FALSE(till->IsOpened);
    int paid = 0;
    int balanceAtTill = -1;
    while (!s.Finished()) {
        s.RunUntil(s.Now() + 0.1);
        ASSERT_LT(s.Now(), 400) << "the round took too long";
        paid = std::max(paid, s.Find("register_money")->GetComponent<Container>()->GetItemsCount());
        if (paid > 0 && balanceAtTill < 0) balanceAtTill = save.GetCurrency(CurrencyType::Soft);
    }
    EXPECT_TRUE(till->IsOpened) << "the shop pad opened the till";
    EXPECT_TRUE(save.LoadZoneKey(1));
    EXPECT_TRUE(save.LoadZoneKey(2));
    EXPECT_GT(paid, 0) << "the sale put coins on the till's pile";
    // The start money paid for both pads exactly as priced: 180 - 100 - 60.
    EXPECT_EQ(balanceAtTill, 20);
    EXPECT_EQ(save.GetCurrency(CurrencyType::Soft), 20 + paid) << "walking onto the pile collected the pay";
}
