/*
 * Checks pads that sell an area: payments count the price down, the last one opens the area, and
 * the progress is kept in the save store. A test builds pads with MakeArea or MakePad, sets their
 * links and presets, and only then calls the controller's Initialize, which brings pads and areas
 * into the state the store and those links ask for. Pay then feeds coins through UpdatePrice. A
 * restart is played by StartScene, which replaces the scene but keeps the store, so pointers into
 * the old scene are dead and the same area has to be built again before Initialize.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Subscriptions.h"
#include "ZonesFixture.h"
#include "ai/QueueBlock.h"
#include "common/GameSession.h"
#include "platform/core/Log.h"
#include "tutorial/TutorialTarget.h"

namespace {

// Adds an event log to the fixture, so that a test can check the order of a pad's events as well
// as their number.
class ZoneOpenerTest : public ZonesFixture {
  protected:
    // Notes the pad's events in the order they are raised.
    void Listen(ZoneOpener* pad) {
        held += pad->OnTutorialClick.Add([this](BaseMoneyDrawZone*) { events.push_back("tutorial"); });
        held += pad->OnUpgrade.Add([this] { events.push_back("upgrade"); });
        held += pad->OnUnlock.Add([this](ZoneOpener*) { events.push_back("unlock"); });
        // The count is joined to the label, so a call with 0 is logged as "process0" and one
        // comparison covers both order and argument.
        held += pad->OnUpgradeToProcess.Add(
            [this](BaseMoneyDrawZone*, int count) { events.push_back("process" + std::to_string(count)); });
    }
    // Grows for the whole test: StartScene does not clear it, so events from before a restart
    // would still be here after it.
    std::vector<std::string> events;
};

}  // namespace

TEST_F(ZoneOpenerTest, APartlyPaidPadKeepsWhatIsLeftAcrossARestart) {
    Area a = MakeArea(1, 100);
    controller->Initialize();
    EXPECT_EQ(PriceText(a.opener), "100");
    EXPECT_FLOAT_EQ(Fill(a.opener), 0);
    EXPECT_TRUE(Shown(a.opener));
    EXPECT_FALSE(a.next->ActiveSelf());

    Pay(a.opener, 30);
    EXPECT_EQ(PriceText(a.opener), "70");
    // The fill shows the paid share of the full price: 100 - 70 = 30, and 30 / 100 = 0.3.
    EXPECT_FLOAT_EQ(Fill(a.opener), 0.3f);
    // Two keys hold a zone's state: the remainder, written while paying, and the bought flag,
    // which must not exist before the price is paid in full.
    EXPECT_EQ(store().GetInt("0SaveZONE PRICE1"), 70);
    EXPECT_FALSE(store().HasKey("0SaveZONE1"));

    StartScene();
    // The area is built with its designed price of 100 again, so the 70 checked below can come
    // only from the store.
    a = MakeArea(1, 100);
    controller->Initialize();
    EXPECT_EQ(a.opener->currentPrice, 70);
    EXPECT_EQ(PriceText(a.opener), "70");
    // Still 0.3 and not 0: the fill is measured against the designed price, not against the
    // remainder the pad started with.
    EXPECT_FLOAT_EQ(Fill(a.opener), 0.3f);
    EXPECT_FALSE(a.next->ActiveSelf());
    EXPECT_FALSE(a.production->IsOpened);

    // The rest of the price still opens it.
    Pay(a.opener, 70);
    EXPECT_TRUE(a.opener->openZone.bought);
    EXPECT_TRUE(a.next->ActiveSelf());
}

TEST_F(ZoneOpenerTest, ASavedRemainderOutsideThePriceStartsFromTheFullPriceWithAWarning) {
    // One value above the price and one below zero, as the accepted range is 0 to 100.
    for (int saved : {5000, -50}) {
        SCOPED_TRACE(saved);
        eng::GameStores::Of(engine).OpenInMemory();  // a run of its own: a key is reported once a run
        store().SetInt("0SaveZONE PRICE1", saved);
        StartScene();
        // The capture has to exist before the pad is set up, because the warning is raised while
        // the saved remainder is read.
        eng::LogCapture log;
        Area a = MakeArea(1, 100);
        controller->Initialize();
        EXPECT_EQ(a.opener->currentPrice, 100);
        EXPECT_EQ(PriceText(a.opener), "100");
        EXPECT_FLOAT_EQ(Fill(a.opener), 0);
        // Matters most for -50: taken as it stands, that remainder would mean nothing is left to
        // pay.
        EXPECT_FALSE(a.next->ActiveSelf()) << "a gift must not open the area";
        EXPECT_EQ(log.Count("key \"0SaveZONE PRICE1\" holds " + std::to_string(saved) + ", outside 0 to 100"),
                  1);
    }
}

TEST_F(ZoneOpenerTest, PayingThePriceOpensTheAreaWithEverythingInIt) {
    Area a = MakeArea(3, 150, ProductionType::Pilorama);
    eng::GameObject* wall = scene->CreateObject("Wall");
    eng::GameObject* window = scene->CreateObject("Window");
    window->SetActive(false);
    a.opener->wall = wall;
    a.opener->window = window;
    // MakePad, unlike MakeArea, does not add the pad to the controller's openers; here it is tied
    // to the first pad through zoneToUnlock.
    auto* further = MakePad<ZoneOpener>("Further");
    further->openZone.zoneID = 4;
    a.opener->openZone.zoneToUnlock = further;
    controller->Initialize();
    // Listening starts after Initialize, so the log holds only what the payments raise.
    Listen(a.opener);
    EXPECT_FALSE(further->gameObject().ActiveSelf());
    EXPECT_TRUE(wall->ActiveSelf());

    // Fourteen coins of 10 leave 10 of 150 to pay. No event may come yet; the single coin below
    // completes the purchase.
    Pay(a.opener, 140, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(Fill(a.opener), 140.0f / 150.0f);
    Pay(a.opener, 10, 10);

    EXPECT_EQ(events, (std::vector<std::string>{"tutorial", "upgrade", "unlock", "process0"}));
    EXPECT_TRUE(a.opener->openZone.bought);
    EXPECT_TRUE(store().GetBool("0SaveZONE3"));
    EXPECT_EQ(points, std::vector<int>{3});
    EXPECT_EQ(Played(buyClip), 1);
    // Opening resets the fill to 0; it does not stay at the full 1 that 150 / 150 would give.
    EXPECT_FLOAT_EQ(Fill(a.opener), 0);
    EXPECT_EQ(PriceText(a.opener), "0");
    // The pad goes, the area comes with its machine running, the further pad shows.
    EXPECT_FALSE(Shown(a.opener));
    EXPECT_TRUE(a.next->ActiveSelf());
    EXPECT_TRUE(a.production->IsOpened);
    EXPECT_TRUE(a.production->IsStarted);
    EXPECT_TRUE(further->gameObject().ActiveSelf());
    EXPECT_FALSE(wall->ActiveSelf());
    EXPECT_TRUE(window->ActiveSelf());
    // The burst left the hidden pad and plays at its point.
    EXPECT_EQ(a.opener->fx->gameObject().Parent(), nullptr);
    // A child of the hidden pad would be inactive in the hierarchy, which is why the burst must be
    // detached before it can be seen.
    EXPECT_TRUE(a.opener->fx->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(a.opener->fx->IsPlaying());
    // MakePad puts the burst point 1 above a pad that stands at the origin.
    EXPECT_FLOAT_EQ(a.opener->fx->transform().Position().y, 1);

    // The pop-in: from nothing through four stretches to its own shape.
    EXPECT_FLOAT_EQ(a.appear->transform().LocalScale().x, 0);
    // Run steps whole frames of 1/60 s, so the shapes in mid-animation are compared with a
    // tolerance; only the end shape, 0.9 s in, must be exact.
    Run(0.2f);
    const eng::Vec3 first = a.appear->transform().LocalScale();
    EXPECT_NEAR(first.x, 0.5f, 0.05f);
    EXPECT_NEAR(first.y, 1.6f, 0.1f);
    Run(0.2f);
    EXPECT_NEAR(a.appear->transform().LocalScale().y, 0.4f, 0.1f);
    Run(0.5f);
    const eng::Vec3 end = a.appear->transform().LocalScale();
    EXPECT_FLOAT_EQ(end.x, 1);
    EXPECT_FLOAT_EQ(end.y, 1);
    EXPECT_FLOAT_EQ(end.z, 1);
}

TEST_F(ZoneOpenerTest, APaymentOverWhatIsLeftOpensThePadOnce) {
    Area a = MakeArea(2, 60);
    controller->Initialize();
    Listen(a.opener);
    // Eleven coins of 5 leave 5, so the payment of 10 below goes past zero to -5.
    Pay(a.opener, 55, 5);
    a.opener->UpdatePrice(10);
    EXPECT_EQ(a.opener->currentPrice, -5);
    // A coin still in flight lands on the opened pad.
    a.opener->UpdatePrice(1);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(Played(buyClip), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "unlock"), 1);
    // Only the sign is fixed: whether the late coin is still subtracted from -5 is left open.
    EXPECT_LE(store().GetInt("0SaveZONE PRICE2"), 0);

    // The bought flag decides on the next start, not the overpaid remainder.
    StartScene();
    a = MakeArea(2, 60);
    controller->Initialize();
    EXPECT_TRUE(a.opener->openZone.bought);
    EXPECT_TRUE(a.next->ActiveSelf());
}

TEST_F(ZoneOpenerTest, ABoughtZoneIsOpenOnTheNextStartWithoutPaying) {
    Area a = MakeArea(1, 100);
    controller->Initialize();
    Pay(a.opener, 100, 10);
    // Proves that the first purchase did play the sound, so the 0 after the restart means
    // something.
    ASSERT_EQ(Played(buyClip), 1);

    StartScene();
    a = MakeArea(1, 100);
    auto* further = MakePad<ZoneOpener>("Further");
    a.opener->openZone.zoneToUnlock = further;
    // Hidden by hand, so that its being shown below is the work of Initialize.
    further->gameObject().SetActive(false);
    // The award of the real purchase is still in the list, as it outlives the scene. Played needs
    // no reset, since it counts on the new scene's sources.
    points.clear();
    // Attached before Initialize this time, to catch any event raised during setup itself.
    Listen(a.opener);
    controller->Initialize();

    EXPECT_TRUE(a.opener->openZone.bought);
    EXPECT_FALSE(Shown(a.opener));
    EXPECT_TRUE(a.next->ActiveSelf());
    EXPECT_TRUE(further->gameObject().ActiveSelf());
    EXPECT_TRUE(a.production->IsOpened);
    EXPECT_TRUE(a.production->IsStarted);
    // Nothing of a purchase happens again.
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Played(buyClip), 0);
}

TEST_F(ZoneOpenerTest, AFurtherPadWhoseAreaIsBoughtStaysHiddenWhicheverPadIsSetUpFirst) {
    for (bool furtherFirst : {false, true}) {
        SCOPED_TRACE(furtherFirst ? "the further pad set up first" : "the revealing pad set up first");
        eng::GameStores::Of(engine).OpenInMemory();
        // Both areas count as bought: 5 is the revealing pad's zone, 4 the further one's.
        store().SetBool("0SaveZONE5", true);
        store().SetBool("0SaveZONE4", true);
        StartScene();
        Area further, first;
        // MakeArea appends to the controller's openers, so the order of these calls is the order
        // in that list. One pad reveals the other, which must hide as bought, and the outcome may
        // not depend on which acts last.
        if (furtherFirst) {
            further = MakeArea(4, 300);
            first = MakeArea(5, 400);
        } else {
            first = MakeArea(5, 400);
            further = MakeArea(4, 300);
        }
        first.opener->openZone.zoneToUnlock = further.opener;
        controller->Initialize();
        EXPECT_TRUE(further.next->ActiveSelf());
        EXPECT_FALSE(Shown(further.opener)) << "it would sell its area again";
    }
}

TEST_F(ZoneOpenerTest, MachinesThatRunByThemselvesStartWhenTheirAreaOpens) {
    struct Case {
        ProductionType type;
        bool startedOnPurchase, startedOnLoad;
    };
    // A paper line starts when its input receives items; once bought it is started by its opener on load.
    const Case cases[] = {{ProductionType::Conveyour, true, true},
                          {ProductionType::Pilorama, true, true},
                          {ProductionType::PaperCrafting, false, true},
                          {ProductionType::Kassa, false, false},
                          {ProductionType::Cleaning, false, false}};
    // The store is shared by all cases, so each takes a new zone number, 11 to 15; a repeated one
    // would find its area already bought.
    int zone = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        StartScene();
        Area a = MakeArea(++zone, 20, c.type);
        controller->Initialize();
        EXPECT_FALSE(a.production->IsOpened);
        Pay(a.opener, 20);
        EXPECT_TRUE(a.production->IsOpened);
        EXPECT_EQ(a.production->IsStarted, c.startedOnPurchase);

        StartScene();
        // The same zone number on purpose: the bought flag saved above now opens the area without
        // a payment.
        a = MakeArea(zone, 20, c.type);
        controller->Initialize();
        EXPECT_TRUE(a.production->IsOpened);
        EXPECT_EQ(a.production->IsStarted, c.startedOnLoad);
    }
}

TEST_F(ZoneOpenerTest, AnAreaPresetAsBoughtIsLeftAsDesigned) {
    Area a = MakeArea(5, 400);
    // Set on the pad itself with nothing in the store, unlike a purchase, and the last check shows
    // that setup does not write it there either.
    a.opener->openZone.bought = true;
    eng::GameObject* wall = scene->CreateObject("Wall");
    a.opener->wall = wall;
    controller->Initialize();
    EXPECT_FALSE(Shown(a.opener));
    EXPECT_TRUE(a.next->ActiveSelf());
    EXPECT_FALSE(wall->ActiveSelf());
    // Its machine is the designer's to open and start.
    EXPECT_FALSE(a.production->IsOpened);
    EXPECT_FALSE(a.production->IsStarted);
    EXPECT_FALSE(store().HasKey("0SaveZONE5"));
}

TEST_F(ZoneOpenerTest, TheQueueOfANewAreaIsUnlockedOnceForItsFirstUse) {
    test_support::Subscriptions held;
    for (const bool belowMachine : {false, true}) {
        SCOPED_TRACE(belowMachine);
        StartScene();
        // Different zones, because the store keeps the first round's purchase.
        Area a = MakeArea(belowMachine ? 7 : 6, 10, ProductionType::Kassa);
        // A line below the machine belongs to both the area's and the machine's subtree, so it
        // could be reached twice; the count must still be 1.
        eng::GameObject* parent = belowMachine ? &a.production->gameObject() : a.next;
        auto* block = scene->CreateObject("Line", parent)->AddComponent<QueueBlock>();
        int unlocks = 0;
        held += block->OnFirstUnlock.Add([&unlocks](QueueBlock*) { ++unlocks; });
        controller->Initialize();
        EXPECT_EQ(unlocks, 0);
        Pay(a.opener, 10);
        EXPECT_EQ(unlocks, 1);
    }
}

TEST_F(ZoneOpenerTest, FurtherPadsTheTutorialShowsLaterStayHiddenOnTheFirstMap) {
    struct Case {
        const char* name;
        int map;
        bool target, marked;
        int targetStep, step;
        bool shown;
    };
    // The further pad stays hidden only if all of this holds: first map, a target marked for its
    // step, and a current step not past the target's. With target step 3, steps 1 and 3 hide it
    // and step 5 shows it.
    const Case cases[] = {
        {"first map, shown by the tutorial at step 3", 0, true, true, 3, 1, false},
        {"first map, the step is in progress", 0, true, true, 3, 3, false},
        {"first map, the tutorial went past it", 0, true, true, 3, 5, true},
        {"first map, a target that is not shown by its step", 0, true, false, 3, 1, true},
        {"first map, no target", 0, false, false, 0, 1, true},
        {"second map: no tutorial", 1, true, true, 3, 1, true},
    };
    int zone = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession::Of(engine).tutorialStep = c.step;
        ++zone;
        // Bought now, then the same on the next start.
        for (const bool reload : {false, true}) {
            // The second pass keeps the store, so the zone is already bought and Initialize alone
            // must reach the same result as the payment did.
            StartScene(c.map);
            Area a = MakeArea(zone, 10);
            auto* further = MakePad<ZoneOpener>("Further");
            further->openZone.zoneID = zone + 100;
            if (c.target) {
                auto* target = further->gameObject().AddComponent<TutorialTarget>();
                target->ID = c.targetStep;
                target->needActivateOnStep = c.marked;
            }
            a.opener->openZone.zoneToUnlock = further;
            controller->Initialize();
            if (!reload) {
                EXPECT_FALSE(further->gameObject().ActiveSelf());
                Pay(a.opener, 10);
            }
            EXPECT_EQ(further->gameObject().ActiveSelf(), c.shown)
                << (reload ? "on the next start" : "bought");
        }
    }
}

TEST_F(ZoneOpenerTest, OnTheFirstMapALockedPadTheTutorialShowsWaitsForItsStep) {
    struct Case {
        int map, step;
        bool shown;
    };
    // The target step is 3 in each case: on map 0 the pad is hidden at steps 1 and 3 and appears
    // at 4, while on map 1 the step does not matter.
    const Case cases[] = {{0, 1, false}, {0, 3, false}, {0, 4, true}, {1, 1, true}};
    int zone = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " step " << c.step);
        GameSession::Of(engine).tutorialStep = c.step;
        StartScene(c.map);
        Area a = MakeArea(++zone, 60);
        auto* target = a.opener->gameObject().AddComponent<TutorialTarget>();
        target->ID = 3;
        target->needActivateOnStep = true;
        controller->Initialize();
        EXPECT_EQ(Shown(a.opener), c.shown);
        // The tutorial decides only whether the pad is seen; the area stays locked either way.
        EXPECT_FALSE(a.next->ActiveSelf());
    }
}

TEST_F(ZoneOpenerTest, UpgradePadsInALockedAreaAreSetUpWithItsOpener) {
    Area a = MakeArea(3, 150);
    Upgradable* speed = Record("SawSpeed", 4, {90, 180});
    auto* upgrades = MakePad<UpgradeProductionZone>("SawUpgrades", a.next);
    upgrades->upgradeItems = {speed};
    // On an upgrade pad openZone points to the opener, while on the opener it is the zone data
    // itself. The pad's zone number, 3, comes through this link.
    upgrades->openZone = a.opener;
    controller->Initialize();
    EXPECT_FALSE(a.next->ActiveSelf());
    // The pad lies in an inactive area, yet it must already show the first price of its record, 90
    // for level 0.
    EXPECT_EQ(PriceText(upgrades), "90");
    EXPECT_EQ(upgrades->ZoneID(), 3);
    // It sells nothing until its area is bought.
    EXPECT_FALSE(upgrades->IsCanUpgrade());
    Pay(a.opener, 150);
    EXPECT_TRUE(upgrades->IsCanUpgrade());
}

TEST_F(ZoneOpenerTest, TheFrameSwellsWhileTheWorkerStandsOnThePad) {
    Area a = MakeArea(1, 100);
    controller->Initialize();
    eng::GameObject* frame = a.opener->frame;
    StepOn(a.opener);
    // Caught midway: the frame grows from 1 to 1.3, and the second run, to 0.35 s in total, lets
    // it finish.
    Run(0.15f);
    const float half = frame->transform().LocalScale().x;
    EXPECT_GT(half, 1.1f);
    EXPECT_LT(half, 1.3f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(frame->transform().LocalScale().x, 1.3f);
    // Stepping off brings it back to rest.
    StepOff(a.opener);
    Run(0.35f);
    EXPECT_FLOAT_EQ(frame->transform().LocalScale().x, 1);
}
