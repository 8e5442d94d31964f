/*
 * Tests pads that sell upgrade levels, and the controller that decides when such a pad may be
 * shown. A pad offers one record at a time; paying its price raises the record's level, saves the
 * position in the order and moves on to the next offer. Tests set a pad's fields, call Init, pay,
 * then often call StartScene and build the pad again to check what was kept. Records live outside
 * the scene and keep their levels across these restarts. The controller listens to trigger zones
 * and allows one more purchase when a pending one is bought.
 */
#include <string>
#include <tuple>
#include <vector>

#include "Subscriptions.h"
#include "ZonesFixture.h"
#include "platform/core/Log.h"
#include "zones/UpgradeController.h"

namespace {

class UpgradeZoneTest : public ZonesFixture {
  protected:
    // Makes a pad and notes the count reported with each purchase. It leaves Init to the test,
    // because fields such as customUpgrade, saveZoneID and the images have to be set before Init
    // uses them.
    UpgradeProductionZone* UpgradePad(const std::string& name, std::vector<Upgradable*> items,
                                      ZoneOpener* opener = nullptr) {
        auto* pad = MakePad<UpgradeProductionZone>(name);
        pad->upgradeItems = std::move(items);
        pad->openZone = opener;
        // The listener captures the fixture and its subscription is kept in held. It also counts
        // as one when a test reads OnUpgradeToProcess.Count().
        held += pad->OnUpgradeToProcess.Add(
            [this](BaseMoneyDrawZone*, int count) { purchases.push_back(count); });
        return pad;
    }
    // Buys what the pad offers, allowing the purchase first as its controller would.
    void Buy(UpgradeProductionZone* pad) {
        // A pad whose allowance is used up hides after a purchase, so a hidden one first gets an
        // allowance and is switched on.
        if (!Shown(pad)) {
            pad->AddShorts();
            pad->gameObject().SetActive(true);
        }
        // currentPrice is what is still owed, so this also completes an offer that was partly
        // paid.
        Pay(pad, pad->currentPrice);
    }
    // Lists the level of every record the test has made, in the order of creation, whether or not
    // a pad offers it.
    std::vector<int> Levels() const {
        std::vector<int> out;
        for (auto& r : records) out.push_back(r->Level);
        return out;
    }
    std::vector<int> purchases;
};

class UpgradeControllerTest : public UpgradeZoneTest {
  protected:
    // Sets the controller up but does not initialise it, so a test can still change the triggers
    // beforehand. The ID becomes part of its save key: 5 gives UpgradeNumber5.
    UpgradeController* Controller(UpgradeProductionZone* pad, std::vector<BaseMoneyDrawZone*> triggers) {
        auto* c = scene->CreateObject("UpgradeController")->AddComponent<UpgradeController>();
        c->ID = 5;
        c->ZoneToUnlock = pad;
        c->ZonesToUnlock = std::move(triggers);
        return c;
    }
};

}  // namespace

TEST_F(UpgradeZoneTest, APlainPadOffersItsRecordsInTurn) {
    Upgradable* speed = Record("SawSpeed", 4, {10, 20, 30, 40});
    Upgradable* capacity = Record("BoardPileSize", 4, {15, 25, 35, 45}, UpgradeType::ProductionCapacity);
    capacity->sprite = "Board";
    UpgradeProductionZone* pad = UpgradePad("Upgrades", {speed, capacity});
    pad->Init();
    EXPECT_EQ(pad->Offered(), speed);
    EXPECT_EQ(PriceText(pad), "10");

    // Each entry is the offer expected after one more purchase. The pad goes from record 0 to 1
    // and back to 0, and a record that comes round again asks its next price: speed costs 10, then
    // 20.
    const std::pair<Upgradable*, std::string> offers[] = {{capacity, "15"}, {speed, "20"}, {capacity, "25"}};
    int bought = 0;
    for (const auto& [next, price] : offers) {
        Buy(pad);
        ++bought;
        EXPECT_EQ(pad->Offered(), next) << bought;
        EXPECT_EQ(PriceText(pad), price) << bought;
        EXPECT_EQ(store().GetInt("0SaveZONE UPGRADE101"), pad->UpgradeNumber());
        // The default of -1 tells a stored 0 from a missing key: a completed purchase must write 0
        // as its remainder.
        EXPECT_EQ(store().GetInt("0SaveZONE UPGRADE PRICE101", -1), 0);
    }
    // Purchases one and three raised speed, purchase two raised capacity.
    EXPECT_EQ(Levels(), (std::vector<int>{2, 1}));
    EXPECT_EQ(preferences().GetInt("0SawSpeedProductionSpeed"), 2);
    EXPECT_EQ(purchases, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(points, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(Played(upgradeClip), 3);
    // A level bought plays the upgrade sound and never the one for buying a zone.
    EXPECT_EQ(Played(buyClip), 0);
}

TEST_F(UpgradeZoneTest, ThePadShowsTheIconsOfTheRecordOffered) {
    Upgradable* speed = Record("WalkSpeed", 5, {60, 120}, UpgradeType::PlayerSpeed);
    Upgradable* stack = Record("BackStack", 5, {50, 100}, UpgradeType::PlayerCapacity);
    // Only this record is given sprite names here. The first is expected to show Clock and
    // Lightning without any.
    stack->sprite = "Log";
    stack->bonusSprite = "Plus";
    UpgradeProductionZone* pad = UpgradePad("Upgrades", {speed, stack});
    // The images are attached before Init, which already fills them for the first offer.
    pad->mainImage = scene->CreateObject("Icon", &pad->gameObject())->AddComponent<eng::Image>();
    pad->bonusImage = scene->CreateObject("Bonus", &pad->gameObject())->AddComponent<eng::Image>();
    pad->Init();
    EXPECT_EQ(pad->mainImage->sprite, eng::SpriteId::Clock);
    EXPECT_EQ(pad->bonusImage->sprite, eng::SpriteId::Lightning);
    Buy(pad);
    EXPECT_EQ(pad->mainImage->sprite, eng::SpriteId::Log);
    EXPECT_EQ(pad->bonusImage->sprite, eng::SpriteId::Plus);
}

TEST_F(UpgradeZoneTest, ADoublePadRaisesEveryRecordAndOffersTheFirstAgain) {
    // The prices differ by 10, so the checks on currentPrice show that the pad follows the first
    // record alone: 300, 600, 1200.
    Upgradable* a = Record("HelperSpeed", 4, {300, 600, 1200});
    Upgradable* b = Record("HelperLoad", 4, {310, 610, 1210}, UpgradeType::HelperCapacity);
    UpgradeProductionZone* pad = UpgradePad("Double", {a, b});
    pad->customUpgrade.isUpgradeCustom = true;
    pad->customUpgrade.isDoubleUpgrade = true;
    pad->Init();
    Buy(pad);
    // One payment of 300 raised both records.
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
    EXPECT_EQ(pad->Offered(), a);
    EXPECT_EQ(pad->currentPrice, 600);
    Buy(pad);
    EXPECT_EQ(Levels(), (std::vector<int>{2, 2}));
    EXPECT_EQ(pad->currentPrice, 1200);
}

TEST_F(UpgradeZoneTest, ACustomOrderGoesOnWhereItStoppedAfterARestart) {
    Upgradable* helpers = Record("Helpers", 3, {600, 1200, 2400}, UpgradeType::HelpersCount);
    Upgradable* speed = Record("HelperSpeed", 4, {300, 600, 1200, 2400}, UpgradeType::HelperSpeed);
    Upgradable* load = Record("HelperLoad", 4, {310, 610, 1210, 2410}, UpgradeType::HelperCapacity);
    // Builds the pad the same way before and after the restart. The order must be in place before
    // Init, which picks the offer from the saved position.
    auto make = [&] {
        UpgradeProductionZone* pad = UpgradePad("Helpers", {helpers, speed, load});
        pad->customUpgrade.isUpgradeCustom = true;
        // Positions in the record list: helpers first, then load, then speed.
        pad->customUpgrade.customNumbers = {0, 2, 1};
        pad->Init();
        return pad;
    };
    UpgradeProductionZone* pad = make();
    EXPECT_EQ(pad->Offered(), helpers);
    Buy(pad);
    EXPECT_EQ(pad->Offered(), load);
    EXPECT_EQ(pad->currentPrice, 310);

    StartScene();
    pad = make();
    // One purchase was saved, so the pad resumes at the second entry of the order, which is record
    // 2. Taking the saved number as a record index would give speed instead.
    EXPECT_EQ(pad->Offered(), load);
    Buy(pad);
    EXPECT_EQ(pad->Offered(), speed) << "the second purchase leads to record 1, also after a restart";
    Buy(pad);
    // Past the end of the order the record stays on offer at the price of its next level.
    EXPECT_EQ(pad->Offered(), speed);
    // Speed has been bought once, so its second price applies.
    EXPECT_EQ(pad->currentPrice, 600);
    EXPECT_TRUE(pad->IsCanUpgrade());
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 1}));
}

TEST_F(UpgradeZoneTest, ARecordAtItsMaximumHidesThePadForGood) {
    // The maximum of 1 is reached with the first purchase.
    Upgradable* cashier = Record("Cashier", 1, {700});
    UpgradeProductionZone* pad = UpgradePad("Cashier", {cashier});
    pad->Init();
    EXPECT_TRUE(pad->IsCanUpgrade());
    Buy(pad);
    EXPECT_EQ(cashier->Level, 1);
    EXPECT_FALSE(Shown(pad));
    EXPECT_FALSE(pad->IsCanUpgrade());
    // Even a further allowance does not bring it back.
    pad->AddShorts();
    EXPECT_FALSE(pad->IsCanUpgrade());

    StartScene();
    pad = UpgradePad("Cashier", {cashier});
    pad->Init();
    // The record keeps level 1 through the restart, so the new pad is hidden straight from Init.
    EXPECT_FALSE(Shown(pad));
}

TEST_F(UpgradeZoneTest, WhatIsPaidSurvivesARestartAndAPurchaseStartsTheNextOfferAfresh) {
    Upgradable* speed = Record("LogLineSpeed", 4, {80, 160});
    Upgradable* pile = Record("LogPileSize", 4, {70, 140}, UpgradeType::ProductionCapacity);
    UpgradeProductionZone* pad = UpgradePad("Logs", {speed, pile});
    pad->Init();
    // Half of the 80 is paid, so the fill reads 0.5 and 40 is saved as still owed.
    Pay(pad, 40, 5);
    EXPECT_FLOAT_EQ(Fill(pad), 0.5f);
    EXPECT_EQ(store().GetInt("0SaveZONE UPGRADE PRICE101"), 40);

    StartScene();
    pad = UpgradePad("Logs", {speed, pile});
    pad->Init();
    EXPECT_EQ(PriceText(pad), "40");
    // The fill is worked out again from the remainder: 40 of 80 owed means half full.
    EXPECT_FLOAT_EQ(Fill(pad), 0.5f);
    Pay(pad, 40, 5);
    EXPECT_EQ(speed->Level, 1);

    StartScene();
    pad = UpgradePad("Logs", {speed, pile});
    pad->Init();
    EXPECT_EQ(pad->Offered(), pile);
    // A finished purchase leaves 0 as the saved remainder. That must read as nothing paid yet on
    // the next offer, at its full 70, and not as an offer already paid for.
    EXPECT_EQ(PriceText(pad), "70");
    EXPECT_FLOAT_EQ(Fill(pad), 0);
    EXPECT_TRUE(Shown(pad));
}

TEST_F(UpgradeZoneTest, ASavedOfferPastTheRecordsAndARemainderPastThePriceStartTheOrderAgainAtFullPrice) {
    Upgradable* speed = Record("LogLineSpeed", 4, {80, 160});
    Upgradable* pile = Record("LogPileSize", 4, {70, 140}, UpgradeType::ProductionCapacity);
    // The largest int stands for a damaged save. Two records allow only the positions 0 and 1, so
    // it falls back to 0.
    store().SetInt("0SaveZONE UPGRADE101", 2147483647);
    // The limit for the remainder is the price of the record on offer, here 80, so the offer has
    // to be settled before this value can be judged.
    store().SetInt("0SaveZONE UPGRADE PRICE101", 900);
    StartScene();
    // Capturing begins before Init, which reads both keys and reports each bad value once.
    eng::LogCapture log;
    UpgradeProductionZone* pad = UpgradePad("Logs", {speed, pile});
    pad->Init();
    EXPECT_EQ(pad->Offered(), speed);
    EXPECT_EQ(PriceText(pad), "80");
    EXPECT_FLOAT_EQ(Fill(pad), 0);
    EXPECT_EQ(log.Count("key \"0SaveZONE UPGRADE101\" holds 2147483647, outside 0 to 1; it reads as 0"), 1);
    EXPECT_EQ(log.Count("key \"0SaveZONE UPGRADE PRICE101\" holds 900, outside 0 to 80; it reads as 80"), 1);
    // The pad must work as usual after falling back: a full payment raises speed and moves on to
    // the pile.
    Pay(pad, 80, 5);
    EXPECT_EQ(speed->Level, 1);
    EXPECT_EQ(pad->Offered(), pile);
}

TEST_F(UpgradeZoneTest, PadsWithTheSameKeyShareTheirSavedState) {
    Upgradable* speed = Record("WalkSpeed", 5, {60, 120}, UpgradeType::PlayerSpeed);
    Upgradable* vip = Record("VipCustomers", 1, {400});
    struct Case {
        const char* name;
        int secondKey;
        int secondPrice;
    };
    // Without an opener both pads are zone 101; a key of its own keeps the second apart.
    const Case cases[] = {{"shared 101", 0, 50}, {"own key", 102, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case saved, so each case starts from an empty store.
        store().DeleteAll();
        StartScene();
        UpgradeProductionZone* player = UpgradePad("Player", {speed});
        player->Init();
        // Only 10 of 60 is paid. No level is gained, so the record is unchanged for the next case,
        // and 50 is saved as owed.
        Pay(player, 10);

        StartScene();
        UpgradeProductionZone* second = UpgradePad("Vip", {vip});
        second->saveZoneID = c.secondKey;
        second->Init();
        // Under the shared key the second pad takes over the 50 left by the first, although its
        // own record costs 400. With key 102 it finds nothing saved and asks the full 400.
        EXPECT_EQ(second->currentPrice, c.secondPrice);
    }
}

TEST_F(UpgradeZoneTest, TheFurtherPadShowsOnceTheFirstRecordWasRaised) {
    Upgradable* speed = Record("SawSpeed", 4, {10, 20});
    auto make = [&] {
        Area next = MakeArea(8, 500);
        UpgradeProductionZone* pad = UpgradePad("Saw", {speed});
        pad->zoneToUnlock = next.opener;
        // The openers are initialised before the pad, so the further opener already knows whether
        // it was bought when the pad's Init runs.
        controller->Initialize();
        pad->Init();
        return std::pair{pad, next};
    };
    auto [pad, next] = make();
    EXPECT_FALSE(next.opener->gameObject().ActiveSelf());
    Buy(pad);
    EXPECT_TRUE(next.opener->gameObject().ActiveSelf());

    StartScene();
    // Both names are assigned again because the restart needs a new pad and opener. The record is
    // still at level 1, so the opener shows without another purchase.
    std::tie(pad, next) = make();
    EXPECT_TRUE(next.opener->gameObject().ActiveSelf());
    Pay(next.opener, 500);

    // A bought opener keeps itself hidden.
    StartScene();
    std::tie(pad, next) = make();
    EXPECT_FALSE(next.opener->gameObject().ActiveSelf());
    // Another purchase runs the unlocking step again, and the bought opener must still stay
    // hidden.
    Buy(pad);
    EXPECT_FALSE(next.opener->gameObject().ActiveSelf());
}

TEST_F(UpgradeControllerTest, TheFirstTriggerDecidesAndEveryPendingOneIsListenedTo) {
    // Inputs come first, then the expected result: whether the pad shows, and how many listeners
    // the controller adds to each trigger. The pad shows only if the first trigger is bought and
    // the record can still rise; each trigger not yet bought gains one listener.
    struct Case {
        const char* name;
        bool firstBought, secondBought, maxed;
        bool shown;
        int listenFirst, listenSecond;
    };
    const Case cases[] = {
        {"both bought", true, true, false, true, 0, 0},
        {"first bought", true, false, false, true, 0, 1},
        {"second bought", false, true, false, false, 1, 0},
        {"none bought", false, false, false, false, 1, 1},
        {"record at its maximum", true, true, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartScene();
        // The records are cleared only after the new scene has started, because pads of the old
        // one pointed at them.
        records.clear();
        // A maximum of 0 is already reached at level 0, so the pad has nothing to sell.
        Upgradable* speed = Record("SawSpeed", c.maxed ? 0 : 4, {90});
        UpgradeProductionZone* pad = UpgradePad("Saw", {speed});
        pad->Init();
        Area first = MakeArea(4, 300), second = MakeArea(5, 400);
        // The flags are set directly, without a payment, and before the controller is initialised,
        // since it looks at them then.
        first.opener->openZone.bought = c.firstBought;
        second.opener->openZone.bought = c.secondBought;
        // Other listeners may already be attached, so only the difference is checked.
        const int before1 = first.opener->OnUpgradeToProcess.Count();
        const int before2 = second.opener->OnUpgradeToProcess.Count();
        Controller(pad, {first.opener, second.opener})->Initialize();
        EXPECT_EQ(Shown(pad), c.shown);
        EXPECT_EQ(first.opener->OnUpgradeToProcess.Count() - before1, c.listenFirst);
        EXPECT_EQ(second.opener->OnUpgradeToProcess.Count() - before2, c.listenSecond);
    }
}

TEST_F(UpgradeControllerTest, BuyingAPendingTriggerAllowsOneMorePurchase) {
    Upgradable* speed = Record("SawSpeed", 4, {90, 180, 360, 720});
    Area saw = MakeArea(3, 150, ProductionType::Pilorama);
    Area bark = MakeArea(4, 300, ProductionType::Cleaning);
    saw.opener->openZone.bought = true;
    // Made under the saw area and not through UpgradePad, so the test's own purchase listener is
    // not on it.
    auto* pad = MakePad<UpgradeProductionZone>("SawUpgrades", saw.next);
    pad->upgradeItems = {speed};
    pad->openZone = saw.opener;
    controller->Initialize();
    // The first trigger is bought and shows the pad with one purchase allowed; the second is
    // pending and is listened to.
    UpgradeController* upgrades = Controller(pad, {saw.opener, bark.opener});
    upgrades->Initialize();
    ASSERT_TRUE(Shown(pad));

    // The worker stands on it and buys: the allowance of the scene start is used up.
    StepOn(pad);
    Run(0.4f);
    // Standing on the pad enlarges its frame to 1.3. The frame is left that way on purpose, to
    // check later that it is back at 1 when the pad returns.
    ASSERT_FLOAT_EQ(pad->frame->transform().LocalScale().x, 1.3f);
    Pay(pad, 90);
    EXPECT_FALSE(Shown(pad));

    // Buying the bark area shows the pad again, its frame at rest, with room for one purchase more.
    Pay(bark.opener, 300);
    EXPECT_TRUE(Shown(pad));
    // The controller counts and saves the triggers bought while it listened. The saw was bought
    // beforehand, so the count is 1 and not 2.
    EXPECT_EQ(store().GetInt("0SaveUpgradeNumber5"), 1);
    EXPECT_EQ(upgrades->UpgradeNumber(), 1);
    // Once the trigger has fired the controller lets go of it, so the same zone cannot add a
    // second allowance.
    EXPECT_EQ(bark.opener->OnUpgradeToProcess.Count(), 0);
    Run(0.4f);
    EXPECT_FLOAT_EQ(pad->frame->transform().LocalScale().x, 1);
    Pay(pad, 180);
    // The payments of 90 and 180 were the first two levels. The single extra allowance is spent,
    // so the pad hides again although two levels remain.
    EXPECT_EQ(speed->Level, 2);
    EXPECT_FALSE(Shown(pad));

    // The counter is read back on the next start.
    StartScene();
    // Without a pad or triggers, the count of 1 can come only from the store, found through the
    // same ID.
    UpgradeController* again = Controller(nullptr, {});
    again->Initialize();
    EXPECT_EQ(again->UpgradeNumber(), 1);
}

TEST_F(UpgradeControllerTest, AnUpgradePadTriggerCountsOnceTheControlledPadWasBoughtEnough) {
    Upgradable* speed = Record("HelperSpeed", 4, {10, 20, 30});
    Upgradable* helpers = Record("Helpers", 3, {5, 6, 7}, UpgradeType::HelpersCount);
    UpgradeProductionZone* controlled = UpgradePad("Speed", {speed});
    UpgradeProductionZone* trigger = UpgradePad("Hire", {helpers});
    controlled->Init();
    trigger->Init();
    // Both pads are initialised first, so the controller sees their state when it weighs the
    // trigger.
    Controller(controlled, {trigger})->Initialize();
    // No purchase of the controlled pad yet in this scene: the trigger is pending.
    EXPECT_FALSE(Shown(controlled));
    EXPECT_EQ(trigger->OnUpgradeToProcess.Count(), 2);  // the test's listener and the controller
    // Pays the first price of the trigger's own record. The controlled pad's record is not
    // touched; the pad only gains the right to sell a level.
    Pay(trigger, 5);
    EXPECT_TRUE(Shown(controlled));
    EXPECT_TRUE(controlled->IsCanUpgrade());
}
