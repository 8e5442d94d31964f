// The customer till: goods move from the shelf into the customer's load while the worker stands at the till
// (or the cashier works it), partly stocked orders wait for the shelf, and coins for the sale fly onto the
// money pile before the customer is sent on.
#include <gtest/gtest.h>

#include <vector>

#include "RegisterFixture.h"
#include "Subscriptions.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

constexpr eng::Vec3 kServeZone{0, 0, -3};

class CashRegisterTest : public RegisterFixture {
  protected:
    CashRegister* OpenTill(Upgradable* income = nullptr, Upgradable* cashier = nullptr) {
        CashRegister* till = MakeTill(income, cashier);
        Bootstrap();
        till->Open();
        held += till->OnTutorialAction.Add([this](CashRegister*) { ++sales; });
        return till;
    }
    int Coins(CashRegister* till) const { return Count(till->productionContainer, ItemType::Money); }

    int sales = 0;
};

TEST_F(CashRegisterTest, AnOrderLargerThanTheShelfIsServedInPartsAndPaidOnce) {
    CashRegister* till = OpenTill();
    Fill(boards, ItemType::Board, 3);
    WalkTo(kServeZone);
    auto buyer = MakeBuyer(ItemType::Board, 5);
    Order(till, *buyer);

    Run(1.5f);
    EXPECT_EQ(buyer->starts, 1);
    EXPECT_EQ(buyer->updates, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(Count(buyer->load, ItemType::Board), 3);
    EXPECT_TRUE(boards->IsEmpty());
    // The customer waits for the rest: no money cycle yet.
    EXPECT_FALSE(till->IsStarted);
    Run(3);
    EXPECT_EQ(buyer->ends, 0);
    EXPECT_EQ(Coins(till), 0);

    // The next boards put on the shelf go straight to the waiting customer.
    Fill(boards, ItemType::Board, 2);
    ASSERT_TRUE(RunUntil([&] { return buyer->ends == 1; }, 5));
    EXPECT_EQ(buyer->starts, 1);
    EXPECT_EQ(buyer->updates, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(Count(buyer->load, ItemType::Board), 5);
    EXPECT_EQ(sales, 1);
    // Five boards at the content's price of 5, no income bonus.
    ASSERT_TRUE(RunUntil([&] { return Coins(till) == 25; }, 3));
    Run(1);
    EXPECT_EQ(Coins(till), 25);
    EXPECT_EQ(buyer->ends, 1);
    EXPECT_EQ(till->_taskItem, nullptr);
}

TEST_F(CashRegisterTest, TheWorkerMustStandAtTheTillUntilACashierIsHired) {
    CashRegister* till = OpenTill();
    Fill(boards, ItemType::Board, 10);
    auto first = MakeBuyer(ItemType::Board, 6);
    Order(till, *first);
    Run(1);
    EXPECT_EQ(first->starts, 0);
    EXPECT_EQ(Count(first->load, ItemType::Board), 0);
    EXPECT_EQ(marker->color, eng::Color::White());

    // Another body in the zone lights the marker but sells nothing.
    eng::GameObject* passer = Object("Passer", root, kServeZone);
    passer->SetLayer(GameLayers::AI_LAYER);
    auto* body = passer->AddComponent<eng::CapsuleCollider>();
    body->isTrigger = true;
    body->center = {0, 1, 0};
    Run(0.1f);
    EXPECT_EQ(marker->color, till->spriteColor);
    Run(1);
    EXPECT_EQ(Count(first->load, ItemType::Board), 0);
    passer->transform().SetPosition({-20, 0, -20});
    Run(0.1f);
    EXPECT_EQ(marker->color, eng::Color::White());

    WalkTo(kServeZone);
    EXPECT_EQ(marker->color, till->spriteColor);
    EXPECT_EQ(first->starts, 1);
    // Leaving while the goods move does not stop them.
    WalkAway();
    EXPECT_EQ(marker->color, eng::Color::White());
    EXPECT_TRUE(till->_isServing);
    EXPECT_LT(first->updates.size(), 6u);
    ASSERT_TRUE(RunUntil([&] { return first->ends == 1; }, 5));
    EXPECT_EQ(Count(first->load, ItemType::Board), 6);

    // The next customer waits until the worker is back.
    auto second = MakeBuyer(ItemType::Board, 2);
    Order(till, *second);
    Run(3);
    EXPECT_EQ(second->starts, 0);
    EXPECT_EQ(Count(second->load, ItemType::Board), 0);
    WalkTo(kServeZone);
    ASSERT_TRUE(RunUntil([&] { return second->ends == 1; }, 5));
    EXPECT_EQ(Count(second->load, ItemType::Board), 2);
    EXPECT_EQ(sales, 2);
    ASSERT_TRUE(RunUntil([&] { return Coins(till) == 40; }, 3));
}

TEST_F(CashRegisterTest, AHiredCashierServesWithoutTheWorkerAsSoonAsGoodsAreThere) {
    Upgradable* cashier = Record("Cashier", UpgradeType::Income, 0, 0, 0);
    CashRegister* till = OpenTill(nullptr, cashier);
    auto* scenario = static_cast<CashRegisterScenario*>(till->scenario);
    EXPECT_FALSE(scenario->cashier->gameObject().ActiveSelf());
    EXPECT_TRUE(marker->gameObject().ActiveSelf());
    Fill(boards, ItemType::Board, 4);
    auto first = MakeBuyer(ItemType::Board, 2);
    Order(till, *first);
    Run(1);
    EXPECT_EQ(first->starts, 0);

    // Hiring serves the customer already waiting.
    cashier->Upgrade();
    EXPECT_TRUE(till->_hasCashier);
    EXPECT_TRUE(scenario->cashier->gameObject().ActiveSelf());
    EXPECT_FALSE(marker->gameObject().ActiveSelf());
    EXPECT_EQ(first->starts, 1);
    ASSERT_TRUE(RunUntil([&] { return first->ends == 1; }, 5));
    EXPECT_EQ(Count(first->load, ItemType::Board), 2);

    // The zone is ignored from now on: the worker's visit changes nothing.
    WalkTo(kServeZone);
    EXPECT_EQ(marker->color, eng::Color::White());
    WalkAway();

    // Two boards left for an order of three: two move, the third as soon as it is put on the shelf.
    auto second = MakeBuyer(ItemType::Board, 3);
    Order(till, *second);
    Run(1);
    EXPECT_EQ(Count(second->load, ItemType::Board), 2);
    EXPECT_EQ(second->ends, 0);
    Fill(boards, ItemType::Board, 1);
    ASSERT_TRUE(RunUntil([&] { return second->ends == 1; }, 5));
    EXPECT_EQ(Count(second->load, ItemType::Board), 3);
    ASSERT_TRUE(RunUntil([&] { return Coins(till) == 25; }, 3));
}

TEST_F(CashRegisterTest, ACashierHiredOnAnEarlierVisitWorksFromTheStart) {
    CashRegister* till = OpenTill(nullptr, Record("Cashier", UpgradeType::Income, 0, 0, 1));
    EXPECT_TRUE(static_cast<CashRegisterScenario*>(till->scenario)->cashier->gameObject().ActiveSelf());
    EXPECT_FALSE(marker->gameObject().ActiveSelf());
    // An order for a bare shelf waits for goods, then goes at once.
    auto buyer = MakeBuyer(ItemType::Log, 2);
    Order(till, *buyer);
    Run(1);
    EXPECT_EQ(buyer->starts, 0);
    Fill(logs, ItemType::Log, 2);
    ASSERT_TRUE(RunUntil([&] { return buyer->ends == 1; }, 5));
    EXPECT_EQ(Count(buyer->load, ItemType::Log), 2);
    EXPECT_EQ(Count(boards, ItemType::Board), 0);
}

// ---- What a sale pays ---------------------------------------------------------------------------------

struct MoneyCase {
    const char* name;
    ItemType kind;
    int count;
    bool special;
    float bonusPerLevel;
    int incomeLevel;
    int incrementer;
    int coins;
};

class SaleMoneyTest : public CashRegisterTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(SaleMoneyTest, CoinsArePricePlusIncomeBonusPerItemDoubledForASpecialCustomer) {
    const MoneyCase& c = GetParam();
    Upgradable* income = Record("ShopIncome", UpgradeType::Income, 0, c.bonusPerLevel, c.incomeLevel);
    CashRegister* till = OpenTill(income);
    till->incomeIncrementer = c.incrementer;
    Fill(c.kind == ItemType::Log ? logs : boards, c.kind, c.count);
    WalkTo(kServeZone);
    auto buyer = MakeBuyer(c.kind, c.count);
    Order(till, *buyer, c.special);
    ASSERT_TRUE(RunUntil([&] { return buyer->ends == 1; }, 5));
    ASSERT_TRUE(RunUntil([&] { return Coins(till) >= c.coins; }, 4));
    Run(1);
    EXPECT_EQ(Coins(till), c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Sales, SaleMoneyTest,
    ::testing::Values(MoneyCase{"ThreeBoards", ItemType::Board, 3, false, 1, 0, 1, 15},
                      // 2 x 4 x (5 + 2)
                      MoneyCase{"SpecialFourBoardsBonusTwo", ItemType::Board, 4, true, 1, 2, 1, 56},
                      // bonus 0.5 x 3 = 1.5, cut to 1
                      MoneyCase{"FractionalBonusIsCut", ItemType::Board, 2, false, 0.5f, 3, 1, 12},
                      // bonus 0.5 x 3 x 2 = 3 on logs of price 2
                      MoneyCase{"IncrementerScalesBonus", ItemType::Log, 2, false, 0.5f, 3, 2, 10}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

// ---- How long a sale lasts ----------------------------------------------------------------------------

struct CycleCase {
    const char* name;
    bool cashier;
    bool speedRecord;
    int count;
    float seconds;
};

class SaleCycleTest : public CashRegisterTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(SaleCycleTest, TheMoneyCycleRunsFromTheStartOfTheHandOver) {
    const CycleCase& c = GetParam();
    Upgradable* cashier = Record("Cashier", UpgradeType::Income, 0, 0, c.cashier ? 1 : 0);
    CashRegister* till = MakeTill(nullptr, cashier);
    if (c.speedRecord) till->productionConfig = Record("TillSpeed", UpgradeType::ProductionSpeed, 3, 0.5f, 2);
    Bootstrap();
    till->Open();
    Fill(boards, ItemType::Board, c.count);
    WalkTo(kServeZone);
    auto buyer = MakeBuyer(ItemType::Board, c.count);
    Order(till, *buyer);
    ASSERT_EQ(buyer->starts, 1);
    ASSERT_TRUE(RunUntil([&] { return buyer->ends == 1; }, 6));
    EXPECT_NEAR(buyer->endTime - buyer->startTime, c.seconds, 1.5 * kDt);
}

INSTANTIATE_TEST_SUITE_P(
    Sales, SaleCycleTest,
    ::testing::Values(CycleCase{"WorkerTenItems", false, false, 10, 2.16f},
                      CycleCase{"WorkerOneItem", false, false, 1, 1.26f},
                      // The worker's rule ignores the speed record.
                      CycleCase{"WorkerWithSpeedRecord", false, true, 10, 2.16f},
                      // 3 - 0.5 x 2
                      CycleCase{"CashierSpeedRecord", true, true, 10, 2.0f},
                      CycleCase{"CashierWithoutRecordKeepsDesignedCycle", true, false, 10, 1.5f}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

}  // namespace
