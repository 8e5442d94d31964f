// The reward for the time away: how much, when its window opens, claiming, doubling through a video, and the
// tutorial waiting for it.
#include <string>

#include "RewardsFixture.h"
#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"
#include "platform/services/Clock.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/OfflineEarning.h"
#include "progress/OfflineRewardWindow.h"
#include "services/AdsManager.h"
#include "tutorial/TutorialMain.h"
#include "ui/BaseButton.h"
#include "ui/ScreenSpace.h"

// Checks the pay for time away, first as plain arithmetic and then through a running scene. The
// table test hands two time strings to the static calculation. The fixture tests call Start, which
// stores a stamp, builds the scene objects and initializes the earning last, and then step frames
// with Run and click the window's buttons. The amount comes from the stored stamp against the
// clock, while the window and tutorial delays pass in frame time. The results are read from the
// soft currency, the button states and the tutorial's started flag.
TEST(OfflineBonus, WholeMinutesAwayAtTenEachUpToTheCap) {
    struct Case {
        const char* stamp;
        int bonus;
    };
    const std::string now = "2026-12-23 12:00:00";
    // The rows straddle the cap by one second: 11:20:01 leaves 39 whole minutes, 39 * 10 = 390,
    // while 11:20:00 leaves 40 and reaches 400, where longer breaks stay.
    const Case cases[] = {
        {"2026-12-23 11:55:00", 50},   // 5 min
        {"2026-12-23 11:20:01", 390},  // 39 min 59 s: only whole minutes count
        {"2026-12-23 11:20:00", 400},  // 40 min
        {"2026-12-23 09:50:00", 400},  // 2 h 10 min
        {"2026-12-22 12:00:00", 400},  // exactly a day
        {"2026-12-01 08:00:00", 400},  // weeks
        {"2026-12-23 11:59:30", 0},    // under a minute
        {"2026-12-23 12:00:00", 0},    // no time away
        {"2026-12-23 12:30:00", 0},    // a stamp ahead of the clock
        {"23/12/2026 11:00", 0},       // written in another form: nothing to measure
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(OfflineEarning::CalculateBonus(c.stamp, now), c.bonus) << c.stamp;
}

class OfflineEarningTest : public RewardsFixture {
  protected:
    // A break of `minutes` before this start (none: a map never played), the reward window on the canvas,
    // the tutorial driver, then the scene start.
    void Start(int minutes, bool withTutorial = true) {
        // A negative count leaves the key unwritten, while 0 writes a stamp equal to now. The
        // clock counts seconds, so 30 minutes become 1800. The stamp has to be stored before the
        // earning is initialized below, because the bonus is already known right after that call.
        if (minutes >= 0) {
            eng::GameStores::Of(engine).save().SetString("0OfflineEarnings",
                                                         eng::FormatLocalTime(clock.Now() - minutes * 60));
        }
        StartScene(0);
        eng::GameObject* windowObject = Node("OfflineRewardWindow");
        window = windowObject->AddComponent<OfflineRewardWindow>();
        eng::GameObject* body = Node("Window", windowObject);
        window->rewardText = Node("Amount", body)->AddComponent<eng::Text>();
        window->freeButton = MakeButton("Double", body, &freeLabel);
        window->claimButton = MakeButton("Claim", body);
        // Without a tutorial the pointer stays null, so such a test must not touch it.
        if (withTutorial) tutorial = scene->CreateObject("Tutorial")->AddComponent<TutorialMain>();
        earning = scene->CreateObject("OfflineEarning")->AddComponent<OfflineEarning>();
        // StartScreen searches the scene for claimers and currency listeners, so anything created
        // after it would get neither the screen nor the currency. The earning is initialized once
        // the window is wired.
        StartScreen();
        earning->Initialize();
    }
    // Both halves are needed: an active object whose window has not opened does not count as
    // shown.
    bool Shown() const { return window->gameObject().ActiveSelf() && window->IsOpened(); }
    bool FreeEnabled() { return window->freeButton->EngineButton()->interactable; }

    OfflineRewardWindow* window = nullptr;
    OfflineEarning* earning = nullptr;
    TutorialMain* tutorial = nullptr;
    eng::Text* freeLabel = nullptr;
};

TEST_F(OfflineEarningTest, AThirtyMinuteBreakOpensTheWindowAfterASecondAndClaimingPaysIt) {
    AdReady();
    Start(30);
    // 30 * 10 = 300, under the cap, and available before the first frame runs.
    EXPECT_EQ(earning->OfflineBonus(), 300);
    Run(0.9f);
    EXPECT_FALSE(Shown()) << "the window waits a second";
    Run(0.2f);
    ASSERT_TRUE(Shown());
    // The two texts are formatted differently, with a space before the sign only in the doubled
    // one, and the comparison is exact.
    EXPECT_EQ(window->rewardText->text, "300$");
    EXPECT_EQ(freeLabel->text, "600 $");
    EXPECT_FALSE(tutorial->Started()) << "the tutorial waits for the window";

    // The money arrives with the click itself, as no frame runs before the balance is read. The
    // closing takes frames, hence the Run that follows.
    window->claimButton->SimulateClick();
    EXPECT_EQ(Soft(), 300);
    EXPECT_FALSE(window->claimButton->EngineButton()->interactable);
    Run(1.0f);
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_TRUE(tutorial->Started()) << "closing the window starts the tutorial";
    window->claimButton->SimulateClick();
    EXPECT_EQ(Soft(), 300) << "paid once";
}

TEST_F(OfflineEarningTest, TheVideoDoublesTheRewardAndReportsItsPlacement) {
    AdReady();
    // 45 minutes would give 450, so the cap applies first and the doubling after it: 400 * 2 =
    // 800, not 900.
    Start(45);
    Run(1.1f);
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(FreeEnabled());
    window->freeButton->SimulateClick();
    EXPECT_EQ(ads.showCalls, 1);
    EXPECT_FALSE(window->claimButton->EngineButton()->interactable) << "no claim while the video plays";
    WatchAd();
    EXPECT_EQ(Soft(), 800);
    ASSERT_GE(analytics.events.size(), 2u);
    bool started = false;
    // The search ignores the event's position, so further events around it do not break the test.
    for (const auto& e : analytics.events)
        if (e.name == "video_ads_started") started = true;
    EXPECT_TRUE(started);
    EXPECT_EQ(adsManager->PlacementName().value_or(""), AdsManager::kOfflineDoubleReward);
    Run(1.0f);
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_TRUE(tutorial->Started());
}

TEST_F(OfflineEarningTest, AVideoClosedWithoutItsRewardLeavesThePlainClaim) {
    AdReady();
    Start(10);
    Run(1.1f);
    window->freeButton->SimulateClick();
    // Hidden without a Rewarded before it is how the scripted network plays a video closed early.
    // The claim then pays 10 * 10 = 100, not the doubled 200.
    ads.Hidden(ads.lastUnit);
    EXPECT_TRUE(window->claimButton->EngineButton()->interactable);
    window->claimButton->SimulateClick();
    EXPECT_EQ(Soft(), 100);
    ads.Rewarded(ads.lastUnit);  // a late reward of the closed video
    EXPECT_EQ(Soft(), 100);
}

TEST_F(OfflineEarningTest, OfflineTheVideoStaysOffUntilTheNetworkAndAnAdAreBack) {
    network.reachable = false;
    Start(30);
    Run(1.1f);
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(FreeEnabled());
    // The click goes to a disabled button and must not reach the ad network.
    window->freeButton->SimulateClick();
    EXPECT_EQ(ads.showCalls, 0);
    network.reachable = true;
    // The button state is refreshed by frames, so a change of network or ad shows only after a
    // Run.
    Run(0.1f);
    EXPECT_FALSE(FreeEnabled()) << "no ad loaded yet";
    AdReady();
    Run(0.1f);
    EXPECT_TRUE(FreeEnabled()) << "checked every frame while the window is open";
}

TEST_F(OfflineEarningTest, NothingToPayStartsTheTutorialAtOnceWithoutAWindow) {
    // The second pass calls Start again on the same engine: a new scene replaces the first and the
    // fixture's pointers move to the new objects.
    for (int minutes : {-1, 0}) {  // a map never played, and a stamp of now
        SCOPED_TRACE(minutes);
        Start(minutes);
        EXPECT_EQ(earning->OfflineBonus(), 0);
        // The start is bracketed between 0.05 and 0.15 seconds. The later 1.5 seconds go well past
        // the one-second delay of the window, proving that it is not merely late.
        Run(0.05f);
        EXPECT_FALSE(tutorial->Started());
        Run(0.1f);
        EXPECT_TRUE(tutorial->Started());
        Run(1.5f);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(OfflineEarningTest, WithoutATutorialTheRewardStillOpens) {
    Start(30, false);
    Run(1.1f);
    EXPECT_TRUE(Shown());
}
