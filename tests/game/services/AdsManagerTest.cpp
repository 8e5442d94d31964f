// The rewarded-ad facade over a scripted network: start-up, the load back-off, showing, rewards and the
// analytics funnel.
#include "ServicesFixture.h"
#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"

// Plays the ad network's part by hand and watches how the manager reacts. The constructor loads a
// scene and creates a manager without initializing it, so each test chooses when start-up begins;
// Ready goes straight to a loaded ad. The tests then fire the network's callbacks, such as Loaded,
// Rewarded and Hidden, in a chosen order and read the call counters of the scripted network and
// the recorded events. The order matters, since a reward pays only while a shown ad's request is
// still pending.
class AdsManagerTest : public ServicesFixture {
  protected:
    AdsManagerTest() {
        // MakeManager creates its object in the active scene, so one must be loaded first.
        engine->LoadSceneNow(0);
        manager = MakeManager("Ads");
    }
    AdsManager* MakeManager(const std::string& name) {
        auto* m = engine->ActiveScene()->CreateObject(name)->AddComponent<AdsManager>();
        // The unit and key are filled in before Initialize, which passes the key on to the
        // network.
        m->rewardUnit = "0123456789abcdef";
        m->sdkKey = "key";
        return m;
    }
    // Started, with the first ad loaded.
    void Ready() {
        manager->Initialize();
        ads.FinishStartup();
        ads.Loaded();
        // Start-up events are dropped so that tests can index their own events from 0.
        analytics.events.clear();
    }
    AdsManager* manager;
};

TEST_F(AdsManagerTest, StartsTheNetworkAfterConsentAndReportsOneStep) {
    manager->Initialize();
    EXPECT_FALSE(ads.ageRestricted);
    EXPECT_TRUE(ads.hasConsent);
    EXPECT_EQ(ads.sdkKey, "key");
    EXPECT_EQ(ads.initializeCalls, 1);
    // Initialize only asks the network to start. The step and the first load wait for the
    // network's answer.
    EXPECT_EQ(manager->steps, 0);
    EXPECT_EQ(ads.loadCalls, 0);
    // Initialize moves the object to the persistent scene, which is why it survives the scene
    // change below.
    EXPECT_EQ(manager->gameObject().GetScene(), &engine->PersistentScene());

    ads.FinishStartup();
    EXPECT_EQ(manager->steps, 1);
    EXPECT_EQ(ads.loadCalls, 1);
    EXPECT_EQ(ads.lastUnit, "0123456789abcdef");
    ads.FinishStartup();  // the start-up handler went with the first report
    EXPECT_EQ(manager->steps, 1);

    engine->LoadScene(1);
    // LoadScene takes effect with the next frame, unlike LoadSceneNow.
    Frame();
    EXPECT_EQ(AdsManager::Instance(*engine), manager);
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndKeepsTheFirst) {
    manager->Initialize();
    AdsManager* second = MakeManager("Ads again");
    second->Initialize();
    // The duplicate is only marked here and goes with the next frame.
    EXPECT_TRUE(second->gameObject().IsDestroyPending());
    EXPECT_EQ(ads.initializeCalls, 1);
    Frame();
    // Finishing start-up after the duplicate is gone shows that it left no handler behind: one
    // step and one load, not two.
    ads.FinishStartup();
    EXPECT_EQ(AdsManager::Instance(*engine), manager);
    EXPECT_EQ(manager->steps, 1);
    EXPECT_EQ(ads.loadCalls, 1);
}

TEST_F(AdsManagerTest, FailedLoadsRetryWithAGrowingDelayThatASuccessResets) {
    manager->Initialize();
    ads.FinishStartup();
    // Failures before each success, and the wait expected before every retry.
    struct Round {
        int failures;
        std::vector<float> waits;
    };
    // The wait is 2 to the power of the attempt, with the exponent held at 6: attempt 1 waits 2
    // seconds, attempt 6 waits 64, and attempt 7 still 64 though the counter goes on. The second
    // round starts at 2 again because a success came before it.
    const Round rounds[] = {{3, {2, 4, 8}}, {1, {2}}, {7, {2, 4, 8, 16, 32, 64, 64}}};
    for (const auto& round : rounds) {
        for (int i = 0; i < round.failures; ++i) {
            int before = ads.loadCalls;
            ads.LoadFailed();
            EXPECT_EQ(manager->retryAttempt, i + 1);
            // The retry is bracketed by 0.1 seconds on either side. For a wait of 2, nothing may
            // load by 1.9 seconds and one load must have come by 2.1.
            Run(round.waits[static_cast<std::size_t>(i)] - 0.1f);
            EXPECT_EQ(ads.loadCalls, before) << "retry " << i + 1 << " came early";
            Run(0.2f);
            EXPECT_EQ(ads.loadCalls, before + 1) << "retry " << i + 1 << " did not come";
        }
        ads.Loaded();
        EXPECT_EQ(manager->retryAttempt, 0);
    }
}

TEST_F(AdsManagerTest, ARequestWithNoAdReadyOnlyReportsAvailabilityAndLoads) {
    manager->Initialize();
    // The first load is requested here but never answered, so no ad is ready when the request
    // comes.
    ads.FinishStartup();
    network.reachable = false;
    analytics.events.clear();
    int loads = ads.loadCalls;
    int calls = 0;
    manager->ShowRewardAd(AdsManager::kSpeedUp, [&] { ++calls; });
    ASSERT_EQ(analytics.Names(), std::vector<std::string>{"video_ads_available"});
    EXPECT_EQ(Param(analytics.events[0], "result"), "not_available");
    EXPECT_EQ(Param(analytics.events[0], "connection"), "false");
    EXPECT_EQ(Param(analytics.events[0], "placement"), "speed_up");
    // The request asks for a load of its own although the first one is still unanswered.
    EXPECT_EQ(ads.loadCalls, loads + 1);
    EXPECT_EQ(ads.showCalls, 0);
    ads.Loaded();
    ads.Rewarded(manager->rewardUnit);
    EXPECT_EQ(calls, 0);  // the dropped request never pays out
}

TEST_F(AdsManagerTest, AvailabilityIsReportedOncePerChangeOfPlacement) {
    Ready();
    ads.ready = false;  // keep every request short of a show
    manager->ShowRewardAd(AdsManager::kSpeedUp, [] {});
    manager->ShowRewardAd(AdsManager::kSpeedUp, [] {});
    manager->ShowRewardAd(AdsManager::kFreeMoney, [] {});
    manager->ShowRewardAd(AdsManager::kSpeedUp, [] {});
    std::vector<std::string> placements;
    for (const auto& e : analytics.events) placements.push_back(Param(e, "placement"));
    // Four requests give three events. The repeat of speed_up is silent, but it is reported again
    // after free_money, because only the latest placement is compared.
    EXPECT_EQ(placements, (std::vector<std::string>{"speed_up", "free_money", "speed_up"}));
}

TEST_F(AdsManagerTest, AWatchedAdPaysOnceReportsTheFunnelAndLoadsTheNext) {
    Ready();
    int calls = 0;
    manager->ShowRewardAd(AdsManager::kFreeMoney, [&] { ++calls; });
    EXPECT_EQ(ads.showCalls, 1);
    EXPECT_EQ(ads.lastUnit, manager->rewardUnit);
    // Counted after the show, so the one extra load belongs to the reward and the closing
    // together.
    int loads = ads.loadCalls;
    ads.ready = true;  // the next ad is already there when the reward comes
    ads.Rewarded(manager->rewardUnit);
    EXPECT_EQ(calls, 1);
    ads.Hidden(manager->rewardUnit);
    EXPECT_EQ(ads.loadCalls, loads + 1);

    // Closing reports a canceled watch even after a paid one, so a full view leaves two
    // video_ads_watch events, watched and then canceled.
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"video_ads_available", "video_ads_started",
                                                           "video_ads_watch", "video_ads_watch"}));
    EXPECT_EQ(Param(analytics.events[0], "result"), "success");
    EXPECT_EQ(Param(analytics.events[1], "result"), "start");
    EXPECT_EQ(Param(analytics.events[2], "result"), "watched");
    EXPECT_EQ(Param(analytics.events[2], "connection"), "true");
    EXPECT_EQ(Param(analytics.events[3], "result"), "canceled");
    for (const auto& e : analytics.events) {
        EXPECT_EQ(Param(e, "ad_type"), "rewarded");
        EXPECT_EQ(Param(e, "placement"), "free_money");
    }
    // One send for each event, with no batching.
    EXPECT_EQ(analytics.sends, 4);

    // Another reward later belongs to nobody.
    ads.Rewarded(manager->rewardUnit);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsManagerTest, WatchedReportsNoConnectionWhenNoFurtherAdIsReady) {
    Ready();
    manager->ShowRewardAd(AdsManager::kSpeedUp, [] {});
    ads.Rewarded(manager->rewardUnit);  // ready went with the show
    EXPECT_EQ(Param(analytics.events.back(), "result"), "watched");
    // The network is reachable in this test, so the connection value of a watched event follows
    // whether another ad is ready.
    EXPECT_EQ(Param(analytics.events.back(), "connection"), "false");
}

TEST_F(AdsManagerTest, AnAdClosedWithoutRewardPaysNeitherNowNorAtTheNextReward) {
    Ready();
    int first = 0, second = 0;
    manager->ShowRewardAd(AdsManager::kLevelUpBuyAll, [&] { ++first; });
    ads.Clicked(manager->rewardUnit);
    ads.Hidden(manager->rewardUnit);
    EXPECT_EQ(first, 0);
    // The first show used up the ad, so the second request needs a fresh one.
    ads.Loaded();
    manager->ShowRewardAd(AdsManager::kOfflineDoubleReward, [&] { ++second; });
    ads.Rewarded(manager->rewardUnit);
    EXPECT_EQ(first, 0);
    // Had the first callback been kept, this reward would have paid it too.
    EXPECT_EQ(second, 1);
    // Events 0 and 1 are the availability and the start of the first request, so the click is
    // number 2.
    EXPECT_EQ(Param(analytics.events[2], "result"), "clicked");
    EXPECT_EQ(Param(analytics.events[2], "placement"), "level_up_window_buy_all");
}

TEST_F(AdsManagerTest, AFailedDisplayLoadsAgainAtOnce) {
    Ready();
    manager->ShowRewardAd(AdsManager::kSpeedUp, [] {});
    int loads = ads.loadCalls;
    ads.DisplayFailed(manager->rewardUnit, eng::AdNetwork::kNotReady);
    // No frame runs between the failure and this check, so a failed display skips the growing
    // delay that failed loads get.
    EXPECT_EQ(ads.loadCalls, loads + 1);
}

TEST_F(AdsManagerTest, TheOfflineSwitchTakesTheRealNetworkAway) {
    Ready();
    eng::RealNetwork real;
    real.SetOffline(true);
    engine->LendService<eng::Network>(real);
    manager->ShowRewardAd(AdsManager::kSpeedUp, [] {});
    // The fake goes back before the local network leaves scope, so the engine is not left holding
    // a dead object. The assertions come after it because a failed ASSERT returns early.
    engine->LendService<eng::Network>(network);
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(Param(analytics.events[0], "connection"), "false");
}

TEST_F(AdsManagerTest, TheSoftGiftGoesToTheScenesCurrencyHolderIfThereIsOne) {
    // The manager looks for the currency at the time of the call: the same manager finds none here
    // and finds the one created below, without being initialized.
    manager->AddSoft();  // none in this scene: nothing happens
    auto* currency = engine->ActiveScene()->CreateObject("Currency")->AddComponent<CurrencySystem>();
    currency->Initialize();
    int before = currency->GetCurrency(CurrencyType::Soft);
    manager->AddSoft();
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Soft), before + 1000);
}
