// The loading scene: consent once, then the ad start-up fills the bar and the current map opens. Also the
// tap-to-dismiss overlay, the level buttons and the social start.
#include "ServicesFixture.h"
#include "bootstrap/LevelManager.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Social.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/CustomButton.h"
#include "services/GDPRInitializer.h"
#include "services/HideOnStart.h"
#include "services/LoadingCS.h"
#include "services/SocialInit.h"

// The constructor just registers how scene 0 is built. The pointers below stay null until Start
// loads that scene, are set anew at each later load of it, and must not be followed once another
// scene has replaced it.
class StartupTest : public ServicesFixture {
  protected:
    StartupTest() {
        builders[0] = [this](eng::Scene& s) {
            s.BeginBuilding();
            auto* manager = s.CreateObject("Ads")->AddComponent<AdsManager>();
            manager->rewardUnit = "0123456789abcdef";
            manager->sdkKey = "key";
            loading = s.CreateObject("Loading")->AddComponent<LoadingCS>();
            loading->AdsManager = manager;
            fill = s.CreateObject("Fill", &loading->gameObject())->AddComponent<eng::Image>();
            fill->fillAmount = 0;
            loading->filler = fill;
            consent = s.CreateObject("Consent")->AddComponent<GDPRInitializer>();
            // Consent holds both the loading bar and the manager. With the player's answer stored,
            // or given by the button, the ad start-up begins and the loading routine may go on to
            // the map.
            consent->loading = loading;
            consent->ads = manager;
            button = s.CreateObject("Accept", &consent->gameObject())->AddComponent<eng::Button>();
            consent->button = button;
        };
    }
    void Start() {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(engine->LoadSceneNow(0));
        Frame();  // Start hooks
    }
    // The consent preference as stored.
    eng::PreferenceStore& Prefs() { return eng::GameStores::Of(*engine).preferences(); }

    LoadingCS* loading = nullptr;
    eng::Image* fill = nullptr;
    GDPRInitializer* consent = nullptr;
    eng::Button* button = nullptr;
};

TEST_F(StartupTest, FirstStartAsksForConsentAndLoadsNothingUntilItIsGiven) {
    Start();
    // Sent at the start, before any answer. The same list at the end of the test shows that
    // accepting does not send it again.
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"game_first_open"});
    EXPECT_TRUE(consent->gameObject().ActiveSelf());
    // Five seconds without an answer: neither the ad start-up nor the map load may begin by
    // itself.
    Run(5);
    EXPECT_EQ(ads.initializeCalls, 0);
    EXPECT_FALSE(loading->LoadStarted());
    EXPECT_EQ(ActiveIndex(), 0);

    button->Click();
    // The key is spelled GDRP in the store and must stay so, or players who have accepted would be
    // asked again. 1 means accepted; 0 is what a missing key reads as here.
    EXPECT_EQ(Prefs().GetInt("GDRP", 0), 1);
    EXPECT_FALSE(consent->gameObject().ActiveSelf());
    // The click itself starts the ads and passes on the consent; no frame runs in between.
    EXPECT_EQ(ads.initializeCalls, 1);
    EXPECT_TRUE(ads.hasConsent);
    // The recorded ad network finishes when the test says so, which keeps these tests free of its
    // timing.
    ads.FinishStartup();
    Run(0.5f);
    EXPECT_EQ(ActiveIndex(), 1);  // no saved map: the first one
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"game_first_open"});
}

TEST_F(StartupTest, AnUnattendedRunAcceptsInThePlayersStead) {
    // The setting must be in place before Start, as the consent screen looks at it while starting.
    // The outcome matches that of a click: the event, the stored answer and one ad start-up.
    GDPRInitializer::SetAcceptOnStart(*engine, true);
    Start();
    GDPRInitializer::SetAcceptOnStart(*engine, false);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"game_first_open"});
    EXPECT_EQ(Prefs().GetInt("GDRP", 0), 1);
    EXPECT_EQ(ads.initializeCalls, 1);
    ads.FinishStartup();
    Run(0.5f);
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(StartupTest, AfterConsentTheNextStartSkipsTheScreenAndSendsNoFirstOpen) {
    // Stored before the scene is built, since the screen decides at its start whether to show
    // itself.
    Prefs().SetInt("GDRP", 1);
    Start();
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_FALSE(consent->gameObject().ActiveSelf());
    EXPECT_EQ(ads.initializeCalls, 1);
}

TEST_F(StartupTest, TheSavedMapOpensOnceTheAdNetworkHasStarted) {
    Prefs().SetInt("GDRP", 1);
    GameSave::Of(*engine).SaveCurrentMap(2);
    ASSERT_EQ(GameSave::Of(*engine).GetCurrentMap(), 2);
    Start();
    Run(3);  // the network is slow: the bar waits, with no time-out
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    // At one check every 0.1 s, 3 s gives about 30; 25 leaves room for rounding. It proves the
    // routine was still polling, not stuck.
    EXPECT_GE(loading->Checks(), 25);
    ads.FinishStartup();
    Run(0.4f);
    EXPECT_EQ(ActiveIndex(), 2);
    // The manager came along; the bar did not.
    EXPECT_EQ(AdsManager::Instance(*engine)->gameObject().GetScene(), &engine->PersistentScene());
}

TEST_F(StartupTest, TheBarFillsAsTheNetworkStartsUpAndIsFullWhenTheMapLoads) {
    Prefs().SetInt("GDRP", 1);
    Start();
    float last = 0;
    // The bar follows the network's word, smoothly and never back.
    for (float progress : {0.25f, 0.6f, 0.9f}) {
        SCOPED_TRACE(progress);
        ads.startupProgress = progress;
        Run(0.3f);
        // 0.3 s is enough for the bar to catch up with the reported share, to within 0.02.
        EXPECT_NEAR(fill->fillAmount, std::max(progress, last), 0.02f);
        EXPECT_GE(fill->fillAmount, last);
        last = fill->fillAmount;
    }
    EXPECT_LT(fill->fillAmount, 1) << "not full before the start-up is done";
    EXPECT_EQ(ActiveIndex(), 0);
    // From 0.9 down to 0.1: the bar keeps the highest value it has reached.
    ads.startupProgress = 0.1f;  // a network whose word goes back is not followed back
    Run(0.2f);
    EXPECT_NEAR(fill->fillAmount, 0.9f, 0.02f);

    float seen = 0;
    // Samples the bar at the end of each frame while scene 0 is active. After the change the image
    // is gone, so the index is tested before the pointer is followed, and the last sample remains
    // for the check below.
    auto hook = engine->AddPhaseHook(eng::Engine::Phase::EndOfFrame, [&](float) {
        if (ActiveIndex() == 0) seen = fill->fillAmount;
    });
    ads.FinishStartup();
    Run(0.4f);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_FLOAT_EQ(seen, 1) << "the last frame of the loading scene shows the bar full";
    // The hook refers to a local variable while the engine outlives the test body, so it has to go
    // first.
    engine->RemovePhaseHook(hook);
}

TEST_F(StartupTest, ASavedMapPastTheLastOpensMapZeroWithAWarning) {
    // Four scenes: the loading scene and maps 0 to 2.
    Prefs().SetInt("GDRP", 1);
    // kScenes is 4, one past the last map's scene: 0 is the loading scene and 1 to 3 are the maps.
    GameSave::Of(*engine).SaveCurrentMap(kScenes);
    // Written out and opened again, so that the bad value is read from the file as at a real
    // start.
    ASSERT_TRUE(eng::GameStores::Of(*engine).Flush());
    eng::GameStores::Of(*engine).Open(data.path);
    // Capturing begins after the store is open, so the warning counted below comes from the start
    // or later, when the key is read.
    eng::LogCapture log;
    Start();
    ads.FinishStartup();
    Run(0.4f);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(
        log.Count("key \"CurrentMap\" holds 4, outside 1 to 3; it reads as 1, and the file was kept as"), 1);
    EXPECT_EQ(GameSave::Of(*engine).GetCurrentMap(), 1);
}

TEST_F(StartupTest, TheFirstCheckComesAfterATenthOfASecondEvenWhenTheNetworkIsUp) {
    Prefs().SetInt("GDRP", 1);
    ASSERT_TRUE(engine->LoadSceneNow(0));
    // The routine starts in the first frame, before that frame's time step: six frames make 0.1 s.
    Frame();
    ads.FinishStartup();
    ASSERT_EQ(AdsManager::Instance(*engine)->steps, 1);
    // Frames 2 to 5 bring the time to 5/60 s, about 0.083 s. The sixth reaches 0.1 s, makes the
    // first check and starts the load in it.
    for (int frame = 2; frame <= 5; ++frame) {
        Frame();
        EXPECT_EQ(loading->Checks(), 0) << "frame " << frame;
        EXPECT_FALSE(loading->LoadStarted());
    }
    Frame();
    EXPECT_EQ(loading->Checks(), 1);
    EXPECT_TRUE(loading->LoadStarted());
}

TEST_F(StartupTest, ReturningToTheLoadingSceneKeepsTheFirstManager) {
    Prefs().SetInt("GDRP", 1);
    Start();
    ads.FinishStartup();
    // Safe to compare later: the manager moves to the persistent scene and survives the change of
    // map.
    AdsManager* first = AdsManager::Instance(*engine);
    Run(0.3f);
    ASSERT_EQ(ActiveIndex(), 1);
    // The builder runs again and adds a second manager. The first must stay the instance, and the
    // ads must not be started a second time.
    engine->LoadScene(0);
    Frame();
    Frame();
    EXPECT_EQ(AdsManager::Instance(*engine), first);
    EXPECT_EQ(ads.initializeCalls, 1);
    Run(0.3f);
    EXPECT_EQ(ActiveIndex(), 1);  // the bar reads the kept manager's steps
}

// Works in scene 1, which starts empty, so what a test finds there it has put there itself.
class StartupPiecesTest : public ServicesFixture {
  protected:
    StartupPiecesTest() { engine->LoadSceneNow(1); }
    // Asked for at each use, because a reload replaces the scene and a kept reference would point
    // at the old one.
    eng::Scene& S() { return *engine->ActiveScene(); }
};

TEST_F(StartupPiecesTest, TheOverlayFadesAtTheFirstPress) {
    auto* hide = S().CreateObject("Overlay")->AddComponent<HideOnStart>();
    auto* a = S().CreateObject("A")->AddComponent<eng::Image>();
    auto* b = S().CreateObject("B")->AddComponent<eng::Image>();
    hide->_images = {a, b};
    Run(1);
    EXPECT_FLOAT_EQ(a->color.a, 1);
    engine->AddPhaseHook(eng::Engine::Phase::Input, [this](float) {
        engine->input().PushPointer({eng::PointerPhase::Move, {10, 10}, 0});  // hovering is no tap
    });
    Run(0.2f);
    EXPECT_FLOAT_EQ(a->color.a, 1);
    bool pressed = false;
    engine->AddPhaseHook(eng::Engine::Phase::Input, [&](float) {
        // The flag limits this to one press, though the hook runs in each later frame too.
        if (!pressed) engine->input().PushPointer({eng::PointerPhase::Down, {10, 10}, 2});  // a touch
        pressed = true;
    });
    // Sampled part-way, to tell a fade from a sudden switch. After 0.6 s in all it must be
    // complete.
    Run(0.25f);
    EXPECT_GT(a->color.a, 0.05f);
    EXPECT_LT(a->color.a, 0.95f);
    Run(0.35f);
    EXPECT_FLOAT_EQ(a->color.a, 0);
    EXPECT_FLOAT_EQ(b->color.a, 0);
}

TEST_F(StartupPiecesTest, LevelButtonsRestartOrReloadByKindAndTheOthersDoNothing) {
    struct Case {
        TypeOfButton type;
        bool reloads;
    };
    for (Case c : {Case{TypeOfButton::Restart, true}, Case{TypeOfButton::Fail, true},
                   Case{TypeOfButton::Next, false}, Case{TypeOfButton::Start, false}}) {
        eng::GameObject* o = S().CreateObject("Level button");
        auto* engineButton = o->AddComponent<eng::Button>();
        o->AddComponent<CustomButton>()->_type = c.type;
        // The click needs the button's start hook to have run, and the reload it asks for is
        // carried out in the frame after it.
        Frame();  // wires itself at start
        engineButton->Click();
        Frame();
        // A reloaded scene is built afresh, without the button.
        EXPECT_EQ(S().Roots().empty(), c.reloads) << ToString(c.type);
        // True either way: a reload comes back to the same index, so the empty scene above is what
        // tells the two outcomes apart.
        EXPECT_EQ(ActiveIndex(), 1);
    }
}

TEST_F(StartupPiecesTest, TheSocialServiceStartsOnceAndIsThenToldOfEachActivation) {
    eng::LocalSocial social;
    engine->LendService<eng::Social>(social);
    S().CreateObject("Social")->AddComponent<SocialInit>();
    // Set as soon as the component is added, without a frame. The second component finds the
    // service started and reports an activation instead.
    EXPECT_TRUE(social.initialized);
    EXPECT_EQ(social.activations, 0);
    S().CreateObject("Social again")->AddComponent<SocialInit>();
    EXPECT_EQ(social.activations, 1);
}
