#include <numeric>
#include <vector>

#include "PlayerFixture.h"
#include "StandInWorker.h"
#include "Subscriptions.h"
#include "world/IWorker.h"
#include "world/IWorkerStation.h"
#include "world/MoneyContainer.h"
#include "zones/BaseMoneyDrawZone.h"

namespace {

using test_support::StandInWorker;

// A price pad that notes every payment it receives.
class RecordingPad : public BaseMoneyDrawZone {
  public:
    std::vector<int> paid;
    int opened = 0;
    void UpdatePrice(int count) override {
        paid.push_back(count);
        BaseMoneyDrawZone::UpdatePrice(count);
    }
    void Open() override {
        ++opened;
        BaseMoneyDrawZone::Open();
    }
    int Total() const { return std::accumulate(paid.begin(), paid.end(), 0); }
};

// A pad that notes the balance it sees whenever it is credited.
class BalanceWatchingPad : public RecordingPad {
  public:
    CurrencySystem* wallet = nullptr;
    std::vector<int> balanceAtCredit;
    void UpdatePrice(int count) override {
        balanceAtCredit.push_back(wallet->GetCurrency(CurrencyType::Soft));
        RecordingPad::UpdatePrice(count);
    }
};

class PaymentTest : public PlayerFixture {
  protected:
    RecordingPad* Pad(int price, eng::Vec3 at) {
        eng::GameObject* o = Volume("Pad", at);
        auto* pad = o->AddComponent<RecordingPad>();
        pad->currentPrice = price;
        pad->moneyPoint = scene->CreateObject("MoneyPoint", o)->AddComponent<PointView>();
        held += pad->OnEnter.Add([this] { ++enters; });
        held += pad->OnExit.Add([this] { ++exits; });
        return pad;
    }
    MoneyContainer* MoneyPile(int coins, eng::Vec3 at) {
        auto* pile = Place<MoneyContainer>("Money", ContainerType::Money, at, 1);
        pile->GetPool(handler);
        pile->Init();
        Fill(pile, ItemType::Money, coins);
        return pile;
    }
    int Soft() const { return currency->GetCurrency(CurrencyType::Soft); }
    int enters = 0, exits = 0;
};

}  // namespace

TEST_F(PaymentTest, CoinValuesGrowWithThePayment) {
    const std::pair<int, int> cases[] = {{1, 1}, {49, 1}, {50, 5}, {99, 5}, {100, 10}, {499, 10}, {500, 50}};
    for (auto [amount, value] : cases) EXPECT_EQ(BaseMoneyDrawZone::BatchSize(amount), value) << amount;
}

TEST_F(PaymentTest, Paying57IntoAThousandSendsElevenFivesAndATwo) {
    RecordingPad* pad = Pad(1000, {0, 0, 4});
    Bootstrap(57);
    MoveWorker({0, 0, 4});
    const std::vector<float> pitches = RunListening(2.5f);

    std::vector<int> expected(11, 5);
    expected.push_back(2);
    EXPECT_EQ(pad->paid, expected);
    EXPECT_EQ(pad->currentPrice, 943);
    EXPECT_EQ(Soft(), 0);
    EXPECT_EQ(pad->opened, 0);
    EXPECT_EQ(itemsPool->listOfItems.size(),
              static_cast<std::size_t>(itemsPool->CreatedCount()));  // coins are back
    // The fill sound rises with every pulse while coins go out, then falls over the last three.
    ASSERT_GE(pitches.size(), 5u);
    const std::size_t n = pitches.size();
    for (std::size_t i = 0; i + 3 < n; ++i) EXPECT_NEAR(pitches[i], 1 + 0.1f * static_cast<float>(i), 1e-5);
    for (std::size_t k = 1; k <= 3; ++k)
        EXPECT_NEAR(pitches[n - 4 + k], pitches[n - 4] - 0.1f * static_cast<float>(k), 1e-5);
}

TEST_F(PaymentTest, WalkingAcrossAPadWithoutStoppingPaysNothing) {
    RecordingPad* pad = Pad(100, {0, 0, 3});
    Bootstrap(500);
    Stick(0, 1);
    const std::vector<float> sounds = RunListening(1.5f);  // 7.5 units: over the pad and past it
    ASSERT_GT(worker->transform().Position().z, 5);
    // Not a coin set off, not a fill sound.
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(itemsPool->listOfItems.size(), static_cast<std::size_t>(itemsPool->CreatedCount()));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(pad->paid.empty());
    EXPECT_EQ(Soft(), 500);
    EXPECT_EQ(interaction->DrawZone(), nullptr);
}

TEST_F(PaymentTest, StoppingOnThePadPaysItOffAndOpensItOnce) {
    RecordingPad* pad = Pad(30, {0, 0, 3});
    Bootstrap(100);
    Stick(0, 1);
    Run(0.6f);  // on the pad, still walking
    ASSERT_EQ(interaction->DrawZone(), pad);
    Run(0.1f);
    EXPECT_TRUE(pad->paid.empty());
    ReleaseStick();
    Run(3);
    EXPECT_EQ(pad->paid, std::vector<int>(30, 1));
    EXPECT_EQ(pad->opened, 1);
    EXPECT_EQ(Soft(), 70);
}

TEST_F(PaymentTest, APaymentOverThePriceOpensThePadOnce) {
    RecordingPad* pad = Pad(5, {0, 0, 3});
    pad->UpdatePrice(10);
    EXPECT_EQ(pad->currentPrice, -5);
    pad->UpdatePrice(1);
    EXPECT_EQ(pad->opened, 1);
}

TEST_F(PaymentTest, CoinsInFlightWhenLeavingPayNothingAnywhere) {
    RecordingPad* first = Pad(1000, {0, 0, 4});
    RecordingPad* second = Pad(40, {6, 0, 4});
    Bootstrap(200);
    MoveWorker({0, 0, 4});
    Run(0.3f);  // coins of 10 are on their way, none has landed
    ASSERT_TRUE(first->paid.empty());
    MoveWorker({6, 0, 4});
    Run(4);
    EXPECT_TRUE(first->paid.empty());
    EXPECT_EQ(first->currentPrice, 1000);
    // The second pad got its own coins only, and only they were charged.
    EXPECT_EQ(second->paid, std::vector<int>(40, 1));
    EXPECT_EQ(Soft(), 160);
}

TEST_F(PaymentTest, SteppingOntoAMoneyPileCollectsEveryCoin) {
    MoneyContainer* pile = MoneyPile(30, {-6, 0, 0});
    Bootstrap();
    MoveWorker({-6, 0, 0});
    Run(0.3f);
    EXPECT_TRUE(counter->gameObject().ActiveSelf());
    Run(1.5f);
    EXPECT_EQ(Soft(), 30);
    EXPECT_EQ(interaction->Count(), 30);
    EXPECT_EQ(counterText->text, "$30");
    EXPECT_TRUE(pile->IsEmpty());
    EXPECT_FALSE(interaction->ComesToInteract());
    // The counter hides a while after the pile ran dry, though the worker still stands there.
    Run(1);
    EXPECT_FALSE(counter->gameObject().ActiveSelf());

    // Coins that land in the pile while he stands there come to him one per step.
    Fill(pile, ItemType::Money, 5);
    Run(1.5f);
    EXPECT_EQ(Soft(), 35);
    EXPECT_TRUE(pile->IsEmpty());
}

TEST_F(PaymentTest, LeavingAMoneyPileWhileCoinsFlyStillCreditsThem) {
    MoneyContainer* pile = MoneyPile(30, {-6, 0, 0});
    Bootstrap();
    MoveWorker({-6, 0, 0});
    Run(0.2f);
    MoveWorker({0, 0, 0});
    Run(0.1f);
    EXPECT_FALSE(interaction->stayed);
    EXPECT_LT(Soft(), 30);
    Run(2);
    EXPECT_EQ(Soft(), 30);
    EXPECT_TRUE(pile->IsEmpty());
    EXPECT_FALSE(counter->gameObject().ActiveSelf());
}

TEST_F(PaymentTest, AnEmptyMoneyPileDoesNothing) {
    MoneyPile(0, {-6, 0, 0});
    Bootstrap();
    MoveWorker({-6, 0, 0});
    Run(0.5f);
    EXPECT_FALSE(interaction->stayed);
    EXPECT_FALSE(counter->gameObject().ActiveSelf());
    EXPECT_EQ(eng::Haptics::Of(engine).PulseCount(), 0);
}

TEST_F(PaymentTest, APadRunsItsOwnPaymentSessionForWhoeverStandsOnIt) {
    RecordingPad* first = Pad(100, {0, 0, 20});
    RecordingPad* second = Pad(100, {10, 0, 20});
    Bootstrap(30);
    eng::GameObject* body = scene->CreateObject("StandIn");
    auto* point = scene->CreateObject("Point", body)->AddComponent<PointView>();
    StandInWorker standIn(*body, currency, itemsPool, point);

    standIn.still = false;
    first->WorkerEnter(standIn);
    Run(0.5f);
    EXPECT_TRUE(standIn.paying.empty()) << "nothing is sent while he walks";
    standIn.still = true;
    Run(0.2f);
    ASSERT_EQ(standIn.paying, std::vector<int>{30});
    // Half the coins are out when he steps onto the second pad: the first pad's session ends there, so its
    // coins still flying pay nothing and are not charged.
    second->WorkerEnter(standIn);
    EXPECT_FALSE(first->IsPaying());
    EXPECT_TRUE(second->IsPaying());
    Run(3);
    const int intoFirst = first->Total();
    EXPECT_LT(intoFirst, 30);
    EXPECT_EQ(intoFirst + second->Total() + currency->GetCurrency(CurrencyType::Soft), 30)
        << "every unit is either still owned or paid into exactly one pad";
    EXPECT_EQ(second->Total(), 30 - intoFirst) << "the second pad took what was left";
    second->WorkerExit(standIn);
    EXPECT_FALSE(second->IsPaying());
    EXPECT_EQ(standIn.Payee(), nullptr);
}

TEST_F(PaymentTest, EachCoinIsChargedBeforeThePadCountsItAndAnUncoveredCoinPaysNothing) {
    eng::GameObject* o = Volume("Pad", {0, 0, 4});
    auto* pad = o->AddComponent<BalanceWatchingPad>();
    pad->currentPrice = 1000;
    pad->moneyPoint = scene->CreateObject("MoneyPoint", o)->AddComponent<PointView>();
    pad->wallet = currency;
    Bootstrap(40);
    MoveWorker({0, 0, 4});
    Run(0.9f);  // the first coins have landed
    const std::size_t before = pad->paid.size();
    ASSERT_GT(before, 0u);
    int expected = 40;
    for (std::size_t i = 0; i < before; ++i) {
        expected -= pad->paid[i];
        EXPECT_EQ(pad->balanceAtCredit[i], expected) << "coin " << i << " was charged before it was counted";
    }
    // The balance is spent elsewhere while coins still fly: those it no longer covers pay nothing.
    currency->SpendCurrency(CurrencyType::Soft, Soft() - 5);
    Run(3);
    expected = 5;
    for (std::size_t i = before; i < pad->paid.size(); ++i) {
        expected -= pad->paid[i];
        EXPECT_EQ(pad->balanceAtCredit[i], expected) << "coin " << i << " was charged before it was counted";
    }
    EXPECT_EQ(Soft(), 0);
    // Coins of 1 each: those landed before the spending, then the 5 the balance still covered.
    EXPECT_EQ(pad->Total(), static_cast<int>(before) + 5) << "only what was charged is counted";
}

TEST_F(PaymentTest, CoinsOnTheirWayToTheWorkerAreSavedByThePileUntilTheyLand) {
    MoneyContainer* pile = MoneyPile(30, {-6, 0, 0});
    Bootstrap();
    const std::string key = "0SaveResources" + pile->Key + "Money";
    auto& store = eng::GameStores::Of(engine).save();
    ASSERT_EQ(store.GetInt(key, -1), 30);
    MoveWorker({-6, 0, 0});
    bool flying = false;
    for (int frame = 0; frame < 200; ++frame) {
        engine.Frame(kDt);
        flying = flying || pile->InFlight(ItemType::Money) > 0;
        ASSERT_EQ(store.GetInt(key, -1) + Soft(), 30) << "at frame " << frame;
    }
    EXPECT_TRUE(flying);
    EXPECT_EQ(Soft(), 30);
    EXPECT_EQ(store.GetInt(key, -1), 0);
}
