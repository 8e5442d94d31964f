// The stand-in network: start-up delay, loads with and without fill, the video with its countdown, reward
// and close button, and a network of its own for every engine.
#include <string>

#include "ServicesFixture.h"
#include "Subscriptions.h"
#include "platform/core/GameObject.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"

namespace {
// Sixteen lower-case hex digits, a form the network accepts. The same digits with upper-case
// letters, or with one digit fewer, are refused in MalformedAccountValuesFail.
const std::string kUnit = "0123456789abcdef";
// 80 letters and the six characters of the tail make 86. The refused key of 85 letters and an
// underscore is also 86 long, so the length alone does not make a key valid.
std::string ValidKey() {
    return std::string(80, 'a') + "-B3c4d";
}
}  // namespace

// Runs the engine's own ad network on short, fixed times. The handlers append a word to one log,
// so a single string comparison checks which events came, how often and in what order.
class SimulatedAdNetworkTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;
    SimulatedAdNetworkTest() {
        eng::GameStores::Of(*engine).OpenInMemory();
        engine->LendService<eng::Network>(online);  // whatever the machine running the tests has
        engine->SetSceneFactory([](int i) { return std::make_unique<eng::Scene>("s", i); }, 1);
        engine->LoadSceneNow(0);
        eng::SimulatedAdSettings s;
        s.startupSeconds = 1;
        s.loadSeconds = 0.5f;
        // With no random failures a test can count on its load. LoadsWithoutFillFail sets the rate
        // to 1, which makes the failure just as certain.
        s.failureRate = 0;
        s.videoSeconds = 3;
        net.Configure(s);
        net.Reset();
        held += net.onSdkInitialized.Add([this] { log += "init;"; });
        held += net.onRewardedAdLoaded.Add([this](const std::string&) { log += "loaded;"; });
        held += net.onRewardedAdLoadFailed.Add(
            [this](const std::string&, int e) { log += "failed " + std::to_string(e) + ";"; });
        held += net.onRewardedAdDisplayed.Add([this](const std::string&) { log += "displayed;"; });
        held += net.onRewardedAdReceivedReward.Add([this](const std::string&) { log += "reward;"; });
        held += net.onRewardedAdHidden.Add([this](const std::string&) { log += "hidden;"; });
        held += net.onRewardedAdClicked.Add([this](const std::string&) { log += "clicked;"; });
    }
    ~SimulatedAdNetworkTest() override { net.Reset(); }
    void Run(float seconds) {
        // Rounded, not cut off: 1.05 s is 63 frames, and a quotient a hair under 63 would
        // otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) engine->Frame(kDt);
    }
    // Runs 63 frames for the 1 s start-up and 33 for the 0.5 s load, then empties the log. A test
    // that calls this starts with an ad ready and does not see "init;" or "loaded;".
    void StartAndLoad() {
        net.SetSdkKey(ValidKey());
        net.InitializeSdk();
        Run(1.05f);
        net.LoadRewardedAd(kUnit);
        Run(0.55f);
        log.clear();
    }
    // Finds the video's root object by name among the persistent roots. One already marked for
    // destruction can still be listed there, so it is passed over. Null means no video is up.
    eng::GameObject* Overlay() {
        for (auto& r : engine->PersistentScene().Roots())
            if (r->Name() == "Rewarded video" && !r->IsDestroyPending()) return r.get();
        return nullptr;
    }
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    // Bound from the engine, which must therefore be declared above it. The cast holds as long as
    // no other ad network is lent to the engine.
    eng::SimulatedAdNetwork& net =
        static_cast<eng::SimulatedAdNetwork&>(eng::AdNetwork::Of(*engine));  // the engine's own
    eng::FakeNetwork online{true};
    std::string log;
    // Declared last and so destroyed first, while the log its handlers write to and the engine
    // owning the signals still exist.
    test_support::Subscriptions held;
};

TEST_F(SimulatedAdNetworkTest, StartsAfterItsDelayAndLoadsAfterItsLoadTime) {
    net.SetSdkKey(ValidKey());
    // Asked before the start-up, the load fails inside the call: the log has the error before a
    // single frame has run.
    net.LoadRewardedAd(kUnit);
    EXPECT_EQ(log, "failed " + std::to_string(eng::AdNetwork::kNotInitialized) + ";");
    log.clear();
    EXPECT_EQ(net.StartupProgress(), 0) << "not started";
    net.InitializeSdk();
    Run(0.5f);
    EXPECT_NEAR(net.StartupProgress(), 0.5f, 0.05f) << "the share of the delay gone by";
    Run(0.4f);
    EXPECT_EQ(log, "");
    EXPECT_LT(net.StartupProgress(), 1) << "short of full until the start-up is reported";
    Run(0.2f);
    EXPECT_EQ(log, "init;");
    EXPECT_TRUE(net.IsInitialized());
    EXPECT_EQ(net.StartupProgress(), 1);
    net.LoadRewardedAd(kUnit);
    net.LoadRewardedAd(kUnit);  // one load at a time
    // 0.4 s is short of the 0.5 s load time; the next 0.2 s passes it. A single "loaded;" then
    // shows that the second request started no load of its own.
    Run(0.4f);
    EXPECT_FALSE(net.IsRewardedAdReady(kUnit));
    Run(0.2f);
    EXPECT_EQ(log, "init;loaded;");
    EXPECT_TRUE(net.IsRewardedAdReady(kUnit));
    EXPECT_FALSE(net.IsRewardedAdReady("fedcba9876543210"));
}

TEST_F(SimulatedAdNetworkTest, MalformedAccountValuesFail) {
    EXPECT_FALSE(eng::SimulatedAdNetwork::IsValidKey("short"));
    EXPECT_FALSE(eng::SimulatedAdNetwork::IsValidKey(std::string(85, 'a') + "_"));
    EXPECT_TRUE(eng::SimulatedAdNetwork::IsValidKey(ValidKey()));
    EXPECT_FALSE(eng::SimulatedAdNetwork::IsValidUnit("0123456789ABCDEF"));
    EXPECT_FALSE(eng::SimulatedAdNetwork::IsValidUnit("0123456789abcde"));
    net.SetSdkKey("not a key");
    net.InitializeSdk();
    Run(2);
    EXPECT_FALSE(net.IsInitialized());
    // A refused key does not spoil the network: the same one starts with a valid key. The
    // malformed unit then fails at once, with no frames run.
    StartAndLoad();
    net.LoadRewardedAd("nope");
    EXPECT_EQ(log, "failed " + std::to_string(eng::AdNetwork::kInvalidUnit) + ";");
}

TEST_F(SimulatedAdNetworkTest, LoadsWithoutFillFail) {
    eng::SimulatedAdSettings s = net.Settings();
    s.failureRate = 1;
    net.Configure(s);
    net.SetSdkKey(ValidKey());
    net.InitializeSdk();
    Run(1.05f);
    net.LoadRewardedAd(kUnit);
    Run(0.55f);
    // The log was not cleared after the start-up here, so "init;" comes before the failure.
    EXPECT_EQ(log, "init;failed " + std::to_string(eng::AdNetwork::kNoFill) + ";");
    EXPECT_FALSE(net.IsRewardedAdReady(kUnit));
}

TEST_F(SimulatedAdNetworkTest, OfflineTheNetworkStartsButFetchesNothing) {
    eng::FakeNetwork offline(false);
    engine->LendService<eng::Network>(offline);
    net.SetSdkKey(ValidKey());
    net.InitializeSdk();
    Run(1.05f);
    net.LoadRewardedAd(kUnit);
    Run(0.55f);
    // The engine must be given the fixture's network back before the local one goes out of scope,
    // or it would be left with a dead object.
    engine->LendService<eng::Network>(online);
    EXPECT_EQ(log, "init;failed " + std::to_string(eng::AdNetwork::kNoNetwork) + ";");
    EXPECT_FALSE(net.IsRewardedAdReady(kUnit));
}

TEST_F(SimulatedAdNetworkTest, TheVideoCountsDownRewardsAndClosesByItself) {
    StartAndLoad();
    net.ShowRewardedAd(kUnit);
    // Reported from within the call to show the ad, before the next frame.
    EXPECT_EQ(log, "displayed;");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(net.IsRewardedAdReady(kUnit));  // the ad is used up
    // 174 of the video's 180 frames: no reward yet. The 12 frames after them pass the end, and
    // reward and closing follow in that order.
    Run(2.9f);
    EXPECT_EQ(log, "displayed;");
    Run(0.2f);
    EXPECT_EQ(log, "displayed;reward;hidden;");
    Run(kDt);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(SimulatedAdNetworkTest, ClosingEarlyGivesNoRewardAndTappingTheVideoIsAClick) {
    eng::SimulatedAdSettings s = net.Settings();
    // Without the automatic close, "hidden;" can come from the Close button alone.
    s.autoClose = false;
    net.Configure(s);
    StartAndLoad();
    net.ShowRewardedAd(kUnit);
    eng::GameObject* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    overlay->Find("Video")->GetComponent<eng::Button>()->Click();
    Run(1);
    overlay->Find("Close")->GetComponent<eng::Button>()->Click();
    // Long enough to outlast the 3 s video, so a countdown that survived the closing would show up
    // as a late "reward;".
    Run(5);
    EXPECT_EQ(log, "displayed;clicked;hidden;");
    net.ShowRewardedAd(kUnit);  // nothing loaded
    EXPECT_FALSE(net.IsShowing());
}

TEST_F(SimulatedAdNetworkTest, EveryEngineHasANetworkOfItsOwnAndAStartedOneSaysSoAgain) {
    net.SetSdkKey(ValidKey());
    net.InitializeSdk();
    Run(1.05f);
    net.LoadRewardedAd(kUnit);  // under way

    // Another run's network knows nothing of this one.
    eng::Engine other;
    auto& otherNet = static_cast<eng::SimulatedAdNetwork&>(eng::AdNetwork::Of(other));
    EXPECT_NE(&otherNet, &net);
    EXPECT_FALSE(otherNet.IsInitialized());
    EXPECT_FALSE(otherNet.IsRewardedAdReady(kUnit));
    // Two seconds of the other engine's frames, four times what the pending load needs.
    for (int i = 0; i < 120; ++i) other.Frame(kDt);
    EXPECT_FALSE(net.IsRewardedAdReady(kUnit)) << "the other run's frames do not run this one's timers";

    // Asked to start again (a new manager), a started network reports it at once.
    log.clear();
    net.InitializeSdk();
    // Six frames, far less than the 1 s delay, so the second report did not wait for a new
    // start-up.
    Run(0.1f);
    EXPECT_EQ(log, "init;");
    // The load has now had 0.6 s in all and completes: starting again did not drop it.
    Run(0.5f);
    EXPECT_EQ(log, "init;loaded;");
}
