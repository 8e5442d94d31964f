// Boosts: the money lump by level, the pad that opens the offer once for a worker standing still, the offer
// timing (paused while its window is open, the money boost while a speed boost runs), the video button, and
// the countdown's text.
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "StandInWorker.h"
#include "common/GameSession.h"
#include "common/Random.h"
#include "economy/CurrencySystem.h"
#include "economy/GameSave.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/BaseButton.h"
#include "ui/ScreenSpace.h"
#include "zones/Boost.h"
#include "zones/BoostPlacer.h"
#include "zones/BoostTimer.h"
#include "zones/BoostWindow.h"
#include "zones/BoostsController.h"

// Checks the boosts from the plain helpers up to the whole offer cycle. The time text and the
// money lump are called directly; the rest runs on a scene that BoostsTest builds by hand, where
// one index picks a boost, its pad and its window. Tests steer it by putting the worker on a pad,
// clicking the window's buttons and letting simulated time run. Built without the controller, a
// test makes the offer itself with ActivateBoostToPick; with it, NextOffer steps frames until a
// pad shows.
TEST(BoostTime, MinutesAndSecondsBelowAnHour) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are dropped, not rounded (29.7 gives 00:29), and negative time reads as zero. From
    // 3600 s on the hour appears even though the flag is false.
    for (const Case& c : {Case{29, "00:29"}, Case{75, "01:15"}, Case{0, "00:00"}, Case{29.7f, "00:29"},
                          Case{3599, "59:59"}, Case{3600, "1:00:00"}, Case{-3, "00:00"}})
        EXPECT_EQ(BoostTimer::TimeFormatter(c.seconds, false), c.text) << c.seconds;
    // The flag forces the hour part: 75 s is 0 h, 1 min and 15 s, and the hour has no leading
    // zero.
    EXPECT_EQ(BoostTimer::TimeFormatter(75, true), "0:01:15");
}

TEST(BoostMoney, TheLumpGrowsWithTheMapLevel) {
    // Both sides of each step are covered: 4 against 5, and 6 against 7.
    for (auto [level, money] : {std::pair{1, 150}, {4, 150}, {5, 300}, {6, 300}, {7, 500}, {12, 500}})
        EXPECT_EQ(Boost::MoneyAtLevel(level), money) << level;
}

namespace {

class BoostsTest : public RewardsFixture {
  protected:
    // A speed boost (index 0) and a money boost (index 1) with their pads, the two offer windows and the
    // countdown, and the controller with no zone to wait for.
    void Build(bool withController = true) {
        StartScene(0);
        for (BoostType type : {BoostType::SpeedUp, BoostType::Money}) {
            auto* boost = scene->CreateObject("Boost")->AddComponent<Boost>();
            boost->BoostType = type;
            boost->BoostTime = 30;
            eng::GameObject* pad = scene->CreateObject("Pad");
            boost->BoostPickZone = pad->AddComponent<BoostPlacer>();
            // Build appends, so both vectors must be empty when it starts; otherwise index 0 would
            // still mean the boost of an earlier build.
            boosts.push_back(boost);

            eng::GameObject* windowObject = Node("BoostWindow");
            auto* window = windowObject->AddComponent<BoostWindow>();
            window->boostType = type;
            eng::GameObject* body = Node("Window", windowObject);
            window->headerText = Node("Header", body)->AddComponent<eng::Text>();
            window->descriptionText = Node("Description", body)->AddComponent<eng::Text>();
            window->videoButton = MakeButton("Video", body);
            window->cancelButton = MakeButton("Cancel", body);
            windows.push_back(window);
        }
        eng::GameObject* timerObject = Node("BoostTimer");
        timer = timerObject->AddComponent<BoostTimer>();
        timer->timer = Node("Text", timerObject)->AddComponent<eng::Text>();
        if (withController) {
            controller = scene->CreateObject("Boosts")->AddComponent<BoostsController>();
            controller->_boosts = boosts;
        }
        StartScreen();
        if (controller) {
            controller->Initialize();
        } else {
            for (Boost* b : boosts) b->SetupBoostPlacer();
        }
        worker = std::make_unique<test_support::StandInWorker>(*scene->CreateObject("Worker"), currency,
                                                               nullptr, nullptr);
    }
    BoostPlacer* Pad(int i) { return boosts[static_cast<std::size_t>(i)]->BoostPickZone; }
    bool PadShown(int i) { return Pad(i)->gameObject().ActiveSelf(); }
    // Waits for the next offer and returns its index.
    int NextOffer() {
        // Pads are looked at before the frame is stepped, so an offer already showing is returned
        // without time passing. The limit of 3600 frames ends in -1, which fails the caller's
        // check instead of hanging the run.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            for (int i = 0; i < 2; ++i)
                if (PadShown(i)) return i;
            engine.Frame(kDt);
        }
        return -1;
    }
    // Takes an offer all the way: stand on the pad, click the video button, watch the ad. The pad
    // must already be offered, and the tests call AdReady before Build.
    void Grant(int i) {
        Pad(i)->WorkerStay(*worker);
        // A failed ASSERT here leaves only Grant; the calling test carries on with its own checks.
        ASSERT_TRUE(windows[static_cast<std::size_t>(i)]->IsOpened());
        windows[static_cast<std::size_t>(i)]->videoButton->SimulateClick();
        WatchAd();
    }

    std::vector<Boost*> boosts;
    std::vector<BoostWindow*> windows;
    BoostTimer* timer = nullptr;
    BoostsController* controller = nullptr;
    std::unique_ptr<test_support::StandInWorker> worker;
};

TEST_F(BoostsTest, StandingStillOnAnOfferedPadOpensItsWindowOnceAndHoldsTheWorker) {
    Build(false);
    boosts[1]->ActivateBoostToPick();
    ASSERT_TRUE(PadShown(1));
    int opened = 0;
    // Only openings are counted, so the notice sent on closing cannot hide or fake a second
    // opening.
    held += boosts[1]->OnBoostOpened.Add([&](bool open) { opened += open ? 1 : 0; });
    worker->still = false;
    Pad(1)->WorkerStay(*worker);
    EXPECT_FALSE(windows[1]->IsOpened()) << "walking over the pad opens nothing";
    worker->still = true;
    // The second call comes while the window is already open and must not open it again, which the
    // count of 1 below confirms.
    Pad(1)->WorkerStay(*worker);
    Pad(1)->WorkerStay(*worker);
    EXPECT_TRUE(windows[1]->IsOpened());
    EXPECT_FALSE(windows[0]->IsOpened()) << "the window of the pad's own kind";
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(GameSession::Of(engine).inputBlocked);
    EXPECT_EQ(windows[1]->headerText->text, "FREE MONEY!!");
    EXPECT_EQ(windows[1]->descriptionText->text, "150");

    Run(3.5f);
    windows[1]->cancelButton->SimulateClick();
    Run(0.5f);
    EXPECT_FALSE(windows[1]->IsOpened());
    EXPECT_FALSE(PadShown(1)) << "cancelling hides the pad";
    EXPECT_FALSE(GameSession::Of(engine).inputBlocked);
    EXPECT_EQ(Soft(), 0);
}

TEST_F(BoostsTest, TheVideoGrantsTheMoneyLumpAndThePadGoes) {
    AdReady();
    // Level 5 is the first level of the 300 step, so a payout of 300 instead of 150 shows that the
    // saved level is used.
    GameSave::Of(engine).SaveLevel(5);
    Build(false);
    boosts[1]->ActivateBoostToPick();
    Grant(1);
    EXPECT_EQ(Soft(), 300);
    EXPECT_FALSE(PadShown(1));
    EXPECT_EQ(adsManager->PlacementName().value_or(""), AdsManager::kFreeMoney);
    Run(0.5f);
    EXPECT_FALSE(GameSession::Of(engine).inputBlocked);
    EXPECT_FALSE(timer->gameObject().ActiveSelf()) << "no countdown for money";
}

TEST_F(BoostsTest, WithoutNetworkOrAReadyAdTheVideoButtonIsOff) {
    struct Case {
        bool network, ad, enabled;
    };
    // One case has both conditions and the other two lack one each, so neither a network nor a
    // ready ad is enough alone.
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        network.reachable = c.network;
        ads.ready = c.ad;
        Build(false);
        boosts[0]->ActivateBoostToPick();
        Pad(0)->WorkerStay(*worker);
        EXPECT_EQ(windows[0]->videoButton->EngineButton()->interactable, c.enabled) << c.network << c.ad;
        // The next round builds again and appends, so the old entries go first to keep index 0 on
        // the new boost and window.
        boosts.clear();
        windows.clear();
    }
}

// The offer's clock goes 30, then 25 after five seconds, stays at 25 while the window is open, and
// falls to about 0.2 after the 24.8 s that follow the cancel.
TEST_F(BoostsTest, AnOfferLastsThirtySecondsOfClosedWindowThenTheNextComesFiveSecondsLater) {
    Build();
    Run(4.9f);
    EXPECT_FALSE(PadShown(0) || PadShown(1)) << "the first offer comes after 5 s";
    const int first = NextOffer();
    ASSERT_GE(first, 0);
    EXPECT_FLOAT_EQ(controller->OfferSecondsLeft(), 30);
    Run(5);
    Pad(first)->WorkerStay(*worker);  // the window stays open 20 s: the offer's time stands still
    Run(20);
    EXPECT_NEAR(controller->OfferSecondsLeft(), 25, 0.1);
    windows[static_cast<std::size_t>(first)]->cancelButton->SimulateClick();
    EXPECT_FALSE(PadShown(first)) << "cancelling hides the pad at once";
    Run(24.8f);
    EXPECT_EQ(controller->Offered(), boosts[static_cast<std::size_t>(first)]) << "its time still runs";
    // About 0.2 s finishes the offer and the other 4.9 s fall in the pause, just short of its 5 s;
    // the 0.3 s after that carries it over the end.
    Run(5.1f);
    EXPECT_FALSE(PadShown(0) || PadShown(1));
    Run(0.3f);
    EXPECT_GE(NextOffer(), 0);
}

TEST_F(BoostsTest, WhileTheSpeedBoostRunsEveryOfferIsTheMoneyBoost) {
    AdReady();
    Build();
    int offer = NextOffer();
    for (int tries = 0; offer == 1 && tries < 20; ++tries) {
        // The wait has to be longer than the 30 s offer, or NextOffer would find the same pad
        // still showing, and shorter than offer plus pause, 35 s.
        Run(31);  // let the money offer run out
        offer = NextOffer();
    }
    ASSERT_EQ(offer, 0) << "a speed offer comes sooner or later";
    Grant(0);
    EXPECT_TRUE(boosts[0]->Running());
    EXPECT_TRUE(timer->gameObject().ActiveSelf()) << "the countdown opens with the speed boost";
    // The boost lasts 30 s and the text drops fractions, so it reads 00:29 as soon as a little
    // time has gone.
    EXPECT_EQ(timer->timer->text, "00:29");
    EXPECT_EQ(NextOffer(), 1) << "the offer after a speed grant is the money boost";
    EXPECT_TRUE(boosts[0]->Running());
    // Longer than the whole 30 s boost, so it is over however much of it the wait for the offer
    // used up.
    Run(31);
    EXPECT_FALSE(boosts[0]->Running());
    EXPECT_FALSE(timer->gameObject().ActiveSelf());
}

}  // namespace
