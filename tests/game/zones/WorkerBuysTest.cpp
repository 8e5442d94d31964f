// The worker's own payment on the pads of this folder: standing still on a pad pays it off, and a pad that
// hides when it opens lets the worker go, so nothing more is charged.
#include "../player/PlayerFixture.h"
#include "production/BaseProduction.h"
#include "zones/UpgradeProductionZone.h"
#include "zones/ZoneOpener.h"

namespace {

class WorkerBuysTest : public PlayerFixture {
  protected:
    template <class Z>
    Z* Pad(eng::Vec3 at) {
        eng::GameObject* o = Volume("Pad", at);
        auto* pad = o->AddComponent<Z>();
        pad->moneyPoint = scene->CreateObject("MoneyPoint", o)->AddComponent<PointView>();
        return pad;
    }
    int Soft() const { return currency->GetCurrency(CurrencyType::Soft); }
};

}  // namespace

TEST_F(WorkerBuysTest, StandingOnAnOpenerBuysItsArea) {
    auto* opener = Pad<ZoneOpener>({0, 0, 4});
    eng::GameObject* area = scene->CreateObject("LogYard");
    auto* line = scene->CreateObject("LogLine", area)->AddComponent<BaseProduction>();
    line->productionType = ProductionType::Conveyour;
    opener->openZone.zoneID = 1;
    opener->openZone.price = 40;
    opener->openZone.nextZone = area;
    opener->openZone.visualizer = &opener->gameObject();
    opener->Init();
    ASSERT_FALSE(area->ActiveSelf());

    Bootstrap(100);
    MoveWorker({0, 0, 4});
    Run(3.5f);
    EXPECT_TRUE(opener->openZone.bought);
    EXPECT_TRUE(eng::GameStores::Of(engine).save().GetBool("0SaveZONE1"));
    EXPECT_EQ(Soft(), 60);
    EXPECT_FALSE(opener->gameObject().ActiveSelf());
    EXPECT_EQ(interaction->DrawZone(), nullptr);
    EXPECT_TRUE(area->ActiveSelf());
    EXPECT_TRUE(line->IsOpened);
    EXPECT_TRUE(line->IsStarted);
    Run(1);
    EXPECT_EQ(Soft(), 60);
}

TEST_F(WorkerBuysTest, AnUpgradePadShownAgainUnderTheWorkerSellsTheNextLevel) {
    Upgradable* speed = Record(4.5f, 0.5f, 0);
    speed->Prices = {30, 20};
    auto* pad = Pad<UpgradeProductionZone>({0, 0, 4});
    pad->upgradeItems = {speed};
    pad->Init();

    Bootstrap(100);
    MoveWorker({0, 0, 4});
    Run(2.5f);
    EXPECT_EQ(speed->Level, 1);
    EXPECT_EQ(Soft(), 70);
    EXPECT_FALSE(pad->gameObject().ActiveSelf());
    EXPECT_EQ(interaction->DrawZone(), nullptr);

    // Its controller allows one more purchase: the worker, still standing there, pays the next price.
    pad->AddShorts();
    pad->gameObject().SetActive(true);
    Run(2);
    EXPECT_EQ(speed->Level, 2);
    EXPECT_EQ(Soft(), 50);
}
