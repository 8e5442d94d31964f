/*
 * Checks the soft and hard money balances of a game scene, and the icon that lights up while an
 * upgrade can be paid for. The base fixture records each balance report together with what the
 * save store held at that moment, and hands queued key presses to the engine's input phase. The
 * derived fixture adds two upgrade records and an indicator, so a test changes a balance or a
 * level and then reads whether the icon object is active. The indicator reacts only after a test
 * has connected it to the currency component.
 */
#include <climits>

#include "EconomyFixture.h"
#include "Subscriptions.h"
#include "common/GameSession.h"
#include "economy/CurrencySystem.h"
#include "economy/Upgradable.h"
#include "economy/VisualCheckerForUpgrade.h"

namespace {

class CurrencyTest : public EconomyFixture {
  protected:
    // The base SetUp has to run first, since it makes the engine and the scene used here. The
    // listener is added before any test calls Initialize, so a report raised by Initialize itself
    // would be recorded too.
    void SetUp() override {
        EconomyFixture::SetUp();
        StartMap(0);
        currency = scene->CreateObject("Currency")->AddComponent<CurrencySystem>();
        held += currency->UpdateCurrency.Add([this](int soft, int hard) {
            raised.emplace_back(soft, hard);
            savedAtRaise = store().GetInt("CurrencySoft", -1);
        });
        // Keys reach the frame the way devices deliver them: in the input phase.
        engine->AddPhaseHook(eng::Engine::Phase::Input, [this](float) {
            // The lists are emptied once delivered, so a key is pressed in one frame only and then
            // stays held until a later KeyFrame names it in `up`.
            for (eng::Key key : press) engine->input().PressKey(key);
            for (eng::Key key : release) engine->input().ReleaseKey(key);
            press.clear();
            release.clear();
        });
    }
    // One frame in which `down` are pressed and `up` released.
    void KeyFrame(std::vector<eng::Key> down, std::vector<eng::Key> up = {}) {
        press = std::move(down);
        release = std::move(up);
        engine->Frame(1.0f / 60.0f);
    }

    std::vector<eng::Key> press, release;

    CurrencySystem* currency = nullptr;
    std::vector<std::pair<int, int>> raised;
    // Still -2 means that no report came; -1 means that a report came while the store had no soft
    // balance yet.
    int savedAtRaise = -2;
};

TEST_F(CurrencyTest, AFreshInstallStartsWithNothing) {
    currency->Initialize();
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Soft), 0);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Hard), 0);
    EXPECT_EQ(currency->GetSoft(), "0");
    EXPECT_TRUE(raised.empty());
}

// The reports run (5, 0), (5, 2), (2, 2): each carries both balances, also the one that did not
// change. savedAtRaise is 5 because the store was already written when the listener ran.
TEST_F(CurrencyTest, EachChangeIsSavedThenReportedOnceWithBothBalances) {
    currency->Initialize();
    currency->AddCurrency(CurrencyType::Soft, 5);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_pair(5, 0));
    EXPECT_EQ(savedAtRaise, 5);

    currency->AddCurrency(CurrencyType::Hard, 2);
    currency->SpendCurrency(CurrencyType::Soft, 3);
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[1], std::make_pair(5, 2));
    EXPECT_EQ(raised[2], std::make_pair(2, 2));
    EXPECT_EQ(store().GetInt("CurrencySoft"), 2);
    EXPECT_EQ(store().GetInt("CurrencyHard"), 2);
    EXPECT_EQ(currency->GetSoft(), "2");
}

TEST_F(CurrencyTest, EnoughMeansAtLeastThePrice) {
    currency->AddCurrency(CurrencyType::Soft, 100);
    EXPECT_TRUE(currency->IsEnoughCurrency(CurrencyType::Soft, 100));
    EXPECT_FALSE(currency->IsEnoughCurrency(CurrencyType::Soft, 101));
    EXPECT_TRUE(currency->IsEnoughCurrency(CurrencyType::Hard, 0));
    // A value outside the enum reads as an empty balance.
    EXPECT_EQ(currency->GetCurrency(static_cast<CurrencyType>(7)), 0);
}

// The new scene has a new component that was never told the amount; the 250 can only come from the
// save store, where the currency keys carry no map number.
TEST_F(CurrencyTest, BalancesCarryOverToOtherMaps) {
    currency->AddCurrency(CurrencyType::Soft, 250);
    NewScene(2);
    StartMap(1);
    auto* next = scene->CreateObject("Currency")->AddComponent<CurrencySystem>();
    next->Initialize();
    EXPECT_EQ(next->GetCurrency(CurrencyType::Soft), 250);
}

TEST_F(CurrencyTest, BalancesSaturateRatherThanWrapAround) {
    currency->AddCurrency(CurrencyType::Soft, INT_MAX);
    currency->AddCurrency(CurrencyType::Soft, 1000);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Soft), INT_MAX);
}

TEST_F(CurrencyTest, DeveloperKeysAddAThousandPerPressSoftFirst) {
    GameSession::Of(*engine).developerKeys = true;  // a run started with --dev
    currency->Initialize();
    KeyFrame({eng::Key::S});
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Soft), 1000);
    KeyFrame({});  // still held: no new press
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Soft), 1000);
    KeyFrame({}, {eng::Key::S});

    KeyFrame({eng::Key::S, eng::Key::H});  // one of the two per frame
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Soft), 2000);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Hard), 0);
    KeyFrame({}, {eng::Key::S, eng::Key::H});

    KeyFrame({eng::Key::H});
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Hard), 1000);
    // Three reports: two presses of S and the last one of H. The H pressed together with S added
    // nothing, and both keys had to be released before H could count as a new press.
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_EQ(store().GetInt("CurrencyHard"), 1000);
}

class UpgradeIndicatorTest : public CurrencyTest {
  protected:
    void SetUp() override {
        CurrencyTest::SetUp();
        iconObject = scene->CreateObject("Icon");
        auto* object = scene->CreateObject("Checker");
        checker = object->AddComponent<VisualCheckerForUpgrade>();
        checker->icon = iconObject;
        // Two upgrades are possible but three prices are listed, so a record at its maximum still
        // has a price to show. That lets a test tell "cannot afford it" from "nothing left to
        // buy".
        for (auto* r : {&speed, &stack}) {
            r->UpgradeMaxLevel = 2;
            r->Prices = {100, 300, 900};
        }
        speed.SetName("WalkSpeed");
        speed.UpgradeType = UpgradeType::PlayerSpeed;
        stack.SetName("BackStack");
        stack.UpgradeType = UpgradeType::PlayerCapacity;
        speed.Init(*engine, 0);
        stack.Init(*engine, 0);
        checker->upgradables = {&speed, &stack};
    }
    bool Lit() const { return iconObject->ActiveSelf(); }

    eng::GameObject* iconObject = nullptr;
    VisualCheckerForUpgrade* checker = nullptr;
    // The checker holds pointers to these records. TearDown drops the engine, and the scene with
    // it, before the fixture's members are destroyed.
    Upgradable speed, stack;
};

TEST_F(UpgradeIndicatorTest, KeepsItsDesignedLookUntilTheFirstChange) {
    currency->AddCurrency(CurrencyType::Soft, 1000);  // affordable, but not wired yet
    iconObject->SetActive(false);
    checker->SetCurrencySystem(currency);
    EXPECT_FALSE(Lit());
    currency->AddCurrency(CurrencyType::Soft, 1);
    EXPECT_TRUE(Lit());
    EXPECT_TRUE(checker->IsShown());
}

// Upgrade() takes no money here, so the balance stays 100 while the prices move from 100 to 300,
// and the icon goes out on the level change alone. Later the balance is 1000, which covers every
// price in the table, so only the maximum level can keep the icon dark.
TEST_F(UpgradeIndicatorTest, ShowsExactlyWhileSomeRecordBelowItsMaximumIsAffordable) {
    checker->SetCurrencySystem(currency);
    currency->AddCurrency(CurrencyType::Soft, 99);
    EXPECT_FALSE(Lit());
    currency->AddCurrency(CurrencyType::Soft, 1);  // 100 = the price: enough
    EXPECT_TRUE(Lit());

    speed.Upgrade();  // speed now costs 300; stack still 100
    EXPECT_TRUE(Lit());
    stack.Upgrade();  // both cost 300 now
    EXPECT_FALSE(Lit());

    currency->AddCurrency(CurrencyType::Soft, 900);
    speed.Upgrade();
    stack
        .Upgrade();  // both at their maximum: the table's next price (900) is covered but nothing is for sale
    EXPECT_EQ(speed.Price(), 900);
    EXPECT_FALSE(Lit());
    currency->AddCurrency(CurrencyType::Soft, 1);
    EXPECT_FALSE(Lit());
}

TEST_F(UpgradeIndicatorTest, ADestroyedIndicatorNoLongerListens) {
    checker->SetCurrencySystem(currency);
    int listeners = speed.OnUpgrade.Count();
    EXPECT_EQ(listeners, 1);
    checker->gameObject().Destroy();
    // Destruction is requested above and a frame is run before the counts are read, so the
    // listeners need to be gone by the end of that frame, not at once.
    engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(speed.OnUpgrade.Count(), 0);
    EXPECT_EQ(currency->UpdateCurrency.Count(), 1);  // only the fixture's own listener
    // Both events are raised once more, to show that neither still reaches the destroyed checker.
    speed.Upgrade();
    currency->AddCurrency(CurrencyType::Soft, 5);
}

}  // namespace
