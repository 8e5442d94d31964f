/*
 * Builds machines in a scene, steps the engine in simulated time and checks the cycles, output,
 * events and saved contents that follow. A test sets the shared speed record, builds machines on
 * it, adjusts their fields and then initialises them, because initialisation carries the record's
 * time to the scenario and the opened state to the pile. The first tests start a machine and
 * compare its events with the clock. The later ones look at the controller: the order in which it
 * initialises machines, and how it picks them by type, distance and opened state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProductionFixture.h"
#include "Subscriptions.h"
#include "ai/QueueBlock.h"
#include "economy/GameSave.h"

namespace {

class BaseProductionTest : public ProductionFixture {
  protected:
    // One cycle puts out outputPerUnit x units boards: (2, 3) gives 6 and (0, 3) gives none.
    // itemFrom holds the kind that comes out, itemTo the kind the units are counted in. The
    // machine is returned opened but not initialised, so fields can still be changed before
    // controller->Initialize().
    BaseProduction* MakeMachine(int outputPerUnit, int units, bool loop, int pilePoints = 10) {
        auto* p = MakeProduction<BaseProduction, BaseScenario>("Machine", ProductionType::Pilorama, &speed,
                                                               pilePoints, ContainerType::Production_Saw);
        p->productionSystem.itemFrom.ItemType = ItemType::Board;
        p->productionSystem.itemFrom.Count = outputPerUnit;
        p->productionSystem.itemTo.ItemType = ItemType::Log;
        p->productionSystem.itemTo.Count = units;
        p->isLoop = loop;
        return p;
    }
};

TEST_F(BaseProductionTest, TwoTimesThreeItemsEnterTheStackTwoHundredthsApart) {
    // Hides the fixture's member of the same name, so this holder is destroyed when the test body
    // ends, before TearDown. The handlers below capture locals of the body by reference.
    test_support::Subscriptions held;
    SetRecord(speed, "Speed", 1.0f, 0);
    BaseProduction* machine = MakeMachine(2, 3, false);
    controller->Initialize();
    Container* pile = machine->productionContainer;
    std::vector<double> arrivals;
    held += pile->OnAddItem.Add([&](Container*) { arrivals.push_back(Now()); });
    int callbacks = 0, ends = 0;
    held += machine->OnEndCycle.Add([&](BaseProduction* p) {
        EXPECT_EQ(p, machine);
        ++ends;
    });

    machine->StartProduction([&] { ++callbacks; });
    EXPECT_TRUE(machine->IsStarted);
    // Stops just short of the 1 s end; the next 0.02 s steps across it, which pins the end between
    // 0.99 s and 1.01 s.
    Run(0.99f);
    EXPECT_EQ(callbacks, 0);  // the cycle lasts the record's 1 s
    Run(0.02f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(machine->IsStarted);

    Run(1.0f);
    ASSERT_EQ(arrivals.size(), 6u);
    // Each landing is compared with the one before, so the loop starts at 1. Landings show up on a
    // frame, hence the tolerance of one 0.005 s step on the 0.02 s gap.
    for (std::size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.02, dt + 1e-4) << "item " << i;
    EXPECT_EQ(Count(pile, ItemType::Board), 6);
    Run(2.0f);
    EXPECT_EQ(callbacks, 1);  // not looping: one cycle only
}

TEST_F(BaseProductionTest, NoOutputStillRunsTheCallbackAndTheLoop) {
    test_support::Subscriptions held;
    SetRecord(speed, "Speed", 1.0f, 0);
    BaseProduction* machine = MakeMachine(0, 3, true);
    controller->Initialize();
    int callbacks = 0, ends = 0;
    held += machine->OnEndCycle.Add([&](BaseProduction*) { ++ends; });
    machine->StartProduction([&] { ++callbacks; });
    // Cycles end near 1, 2 and 3 s. Stopping halfway to the fourth end keeps a few frames of drift
    // from changing the count.
    Run(3.5f);
    EXPECT_EQ(callbacks, 3);  // the callback is kept across the looped cycles
    // With nothing put out OnEndCycle stays silent, although the start callback ran three times.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(machine->IsStarted);
    EXPECT_TRUE(machine->productionContainer->IsEmpty());
}

// One row: the name, start, increment and level passed to SetRecord, and the cycle in seconds
// expected from them, such as 3.0 - 0.3 x 2 = 2.4.
struct CycleCase {
    const char* record;
    float start;
    float increment;
    int level;
    float cycle;
};

TEST_F(BaseProductionTest, CycleTimeFollowsTheSpeedRecord) {
    test_support::Subscriptions held;
    // The map-0 speed records: cycle = start - increment x level.
    const std::vector<CycleCase> cases = {
        {"LogLineSpeed", 3.0f, 0.3f, 0, 3.0f},
        {"LogLineSpeed", 3.0f, 0.3f, 2, 2.4f},
        {"LogLineSpeed", 3.0f, 0.3f, 4, 1.8f},
        {"SawSpeed", 2.5f, 0.25f, 4, 1.5f},
    };
    int n = 0;
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << " at level " << c.level);
        SetRecord(speed, c.record, c.start, c.increment, c.level);
        auto* machine = MakeProduction<BaseProduction, BaseScenario>("Machine" + std::to_string(n),
                                                                     ProductionType::Pilorama, &speed, 4,
                                                                     ContainerType::Production_Saw, nullptr);
        // The number is part of the pile's save key, so it has to be set before Init and differ
        // between machines that share a container type.
        machine->productionContainer->num = n++;
        // Initialising the machine directly is enough to bring the record's time into
        // productionSystem and the scenario; the controller is not involved.
        machine->Init();
        EXPECT_FLOAT_EQ(machine->productionSystem.cycleTime, c.cycle);
        EXPECT_FLOAT_EQ(machine->scenario->cycleTime, c.cycle);
        // The scenario points at the record itself, not at a copy of it.
        EXPECT_EQ(machine->scenario->Upgradable, &speed);

        const double started = Now();
        // A negative time means "not finished yet"; the wait below relies on the clock never going
        // below zero.
        double ended = -1;
        held += machine->scenario->OnCycleDoneAction.Add([&] { ended = Now(); });
        machine->StartProduction();
        // A failed ASSERT leaves the whole test, so the remaining rows are not run after a cycle
        // that never ends.
        ASSERT_TRUE(RunUntil([&] { return ended >= 0; }, c.cycle + 0.5f));
        EXPECT_NEAR(ended - started, c.cycle, dt + 1e-4);
    }
}

TEST_F(BaseProductionTest, AnUpgradeDuringACycleShortensTheNextCycleOnly) {
    test_support::Subscriptions held;
    SetRecord(speed, "LogLineSpeed", 3.0f, 0.3f, 0);
    BaseProduction* machine = MakeMachine(1, 1, true);
    controller->Initialize();
    std::vector<double> ends;
    held += machine->scenario->OnCycleDoneAction.Add([&] { ends.push_back(Now()); });
    const double started = Now();
    machine->StartProduction();
    Run(1.0f);
    // Comes 1 s into a 3 s cycle. The stored times change at once to 3.0 - 0.3 = 2.7, but the
    // running cycle keeps its old length: the ends fall at 3.0 s and 5.7 s, both within the 6 s
    // that are run.
    speed.Upgrade();
    EXPECT_FLOAT_EQ(machine->productionSystem.cycleTime, 2.7f);
    EXPECT_FLOAT_EQ(machine->scenario->cycleTime, 2.7f);
    Run(5.0f);
    ASSERT_GE(ends.size(), 2u);
    EXPECT_NEAR(ends[0] - started, 3.0, dt + 1e-4);
    EXPECT_NEAR(ends[1] - ends[0], 2.7, dt + 1e-4);
}

// Writes down what happens to it, then does what a real scenario or pile does.
struct RecordingScenario : BaseScenario {
    // Must be set before the controller initialises the machine, since the overrides write through
    // it without a null check.
    std::vector<std::string>* log = nullptr;
    void SetSpeedConfig(::Upgradable* record, float time) override {
        // The time is logged in whole tenths, cut off and not rounded: 2.25 s becomes 22.
        log->push_back(gameObject().Parent()->Name() + " speed " +
                       std::to_string(static_cast<int>(time * 10)));
        BaseScenario::SetSpeedConfig(record, time);
    }
    void Init() override {
        // Only logs and does not forward to BaseScenario::Init. The two suffixes tell whether the
        // work point and the pool were already in place at this moment.
        log->push_back(gameObject().Parent()->Name() + " scenario" + (WorkPoint ? " at work point" : "") +
                       (_itemsPool ? " with pool" : ""));
    }
};
struct RecordingPile : ProductionContainer {
    std::vector<std::string>* log = nullptr;
    void Init() override {
        // The parent's name comes first, so a spare pile under the hidden object would appear as
        // "Hidden pile Spare". The base Init must still run, because it loads the saved contents
        // checked at the end of the test.
        log->push_back(gameObject().Parent()->Name() + " pile " + gameObject().Name());
        ProductionContainer::Init();
    }
};

TEST_F(BaseProductionTest, ProductionsInitialiseTheirStacksThenTheSpeedThenTheScenarioInHierarchyOrder) {
    std::vector<std::string> log;
    SetRecord(speed, "Speed", 2.5f, 0.25f, 1);
    // Saved contents of the second machine's pile, as an earlier play left them.
    GameSave::Of(engine).SaveResourceCount("Production_Saw7", ItemType::Board, 3);

    // Created before the second machine, so what lies below it comes first in hierarchy order.
    eng::GameObject* locked = scene->CreateObject("Locked", &controller->gameObject());
    locked->SetActive(false);
    // Builds a machine with recording parts and two piles: "Out" directly below it and "Spare"
    // below an inactive child. The piles take the numbers num and num + 1, so the second machine's
    // output pile is number 7 and matches the saved key Production_Saw7.
    auto build = [&](const std::string& name, eng::GameObject* parent, bool opened, int num) {
        eng::GameObject* object = scene->CreateObject(name, parent);
        auto* p = object->AddComponent<BaseProduction>();
        p->productionConfig = &speed;
        p->IsOpened = opened;
        auto* scenario = scene->CreateObject("Scenario", object)->AddComponent<RecordingScenario>();
        scenario->log = &log;
        p->scenario = scenario;
        p->workPoint = MakePoint("WorkPoint", object, {});
        eng::GameObject* hidden = scene->CreateObject("Hidden", object);
        hidden->SetActive(false);
        RecordingPile* piles[2];
        for (int i = 0; i < 2; ++i) {
            auto* pile = scene->CreateObject(i == 0 ? "Out" : "Spare", i == 0 ? object : hidden)
                             ->AddComponent<RecordingPile>();
            pile->log = &log;
            pile->custom = true;
            pile->containerType = ContainerType::Production_Saw;
            pile->num = num + i;
            AddPoints(pile, 4);
            pile->GetPool(handler);
            piles[i] = pile;
        }
        p->productionContainer = piles[0];
        // The scenario is not handed a pool by this lambda itself; "with pool" in the log shows
        // that it has one by the time its Init runs.
        p->GetPool(handler);
        return p;
    };
    BaseProduction* first = build("First", locked, false, 1);  // inactive objects are included
    BaseProduction* second = build("Second", &controller->gameObject(), true, 7);

    controller->Initialize();

    // Only piles active in the scene are initialised: a machine under a hidden object is initialised
    // itself, but its piles are not (areas are hidden by their zone openers only after this step).
    const std::vector<std::string> expected = {
        "First speed 22",  "First scenario at work point with pool",  "Second pile Out",
        "Second speed 22", "Second scenario at work point with pool",
    };
    // Compares content and order together, so an extra line, such as one from a spare pile, fails
    // as well.
    EXPECT_EQ(log, expected);
    // A pile that was not initialised has no save key.
    EXPECT_TRUE(first->productionContainer->Key.empty());
    ASSERT_EQ(controller->Productions().size(), 2u);
    EXPECT_EQ(controller->Productions()[0], first);
    EXPECT_EQ(controller->Productions()[1], second);
    EXPECT_EQ(Count(second->productionContainer, ItemType::Board), 3);
    EXPECT_FALSE(first->productionContainer->IsOpened);
    EXPECT_TRUE(second->productionContainer->IsOpened);
    EXPECT_FALSE(first->IsStarted);
}

TEST_F(BaseProductionTest, OpeningUnlocksTheStackAndTheQueueBlockBelow) {
    test_support::Subscriptions held;
    SetRecord(speed, "Speed", 1.0f, 0);
    BaseProduction* machine = MakeMachine(1, 1, false);
    // Has to come before Initialize, which passes the opened state on to the pile; MakeMachine
    // returns an opened machine.
    machine->IsOpened = false;
    eng::GameObject* zone = scene->CreateObject("Queue", &machine->gameObject());
    zone->SetActive(false);  // a locked area: its block is still found
    auto* block = zone->AddComponent<QueueBlock>();
    std::vector<QueueBlock*> unlocked;
    held += block->OnFirstUnlock.Add([&](QueueBlock* b) { unlocked.push_back(b); });
    controller->Initialize();
    EXPECT_FALSE(machine->productionContainer->IsOpened);

    // One call opens the machine and its pile and makes the block report its first unlock, even
    // though the block's object is inactive.
    machine->Open();
    EXPECT_TRUE(machine->IsOpened);
    EXPECT_TRUE(machine->productionContainer->IsOpened);
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0], block);
    EXPECT_FALSE(machine->IsStarted);  // opening starts nothing
}

TEST_F(BaseProductionTest, TheClosestOpenedProductionWins) {
    SetRecord(speed, "Speed", 1.0f, 0);
    struct Place {
        ProductionType type;
        eng::Vec3 at;
        bool opened;
    };
    const std::vector<Place> places = {
        {ProductionType::Kassa, {1, 0, 0}, false},  // nearest, but locked
        {ProductionType::Kassa, {0, 0, 5}, true},
        {ProductionType::Kassa, {5, 0, 0}, true},  // as near as the one before: the earlier wins
        {ProductionType::Kassa, {0, 0, 9}, true},
        {ProductionType::Cleaning, {0, 0, 1}, false},
    };
    std::vector<BaseProduction*> made;
    for (std::size_t i = 0; i < places.size(); ++i) {
        auto* p = MakeProduction<BaseProduction, BaseScenario>("P" + std::to_string(i), places[i].type,
                                                               &speed, 1, ContainerType::Production_Saw);
        // Distinct numbers give the piles distinct save keys.
        p->productionContainer->num = static_cast<int>(i);
        p->transform().SetPosition(places[i].at);
        p->IsOpened = places[i].opened;
        made.push_back(p);
    }
    controller->Initialize();
    eng::GameObject* customer = scene->CreateObject("Customer");

    // From the origin made[1] and made[2] are both 5 away and made[0] is skipped as locked, so the
    // tie goes to the one earlier in the hierarchy.
    EXPECT_EQ(controller->GetClosestProduction(ProductionType::Kassa, customer), made[1]);
    // From z = 8 made[3] is 1 away and made[1] is 3 away, so the answer follows the customer's
    // current position.
    customer->transform().SetPosition({0, 0, 8});
    EXPECT_EQ(controller->GetClosestProduction(ProductionType::Kassa, customer), made[3]);
    // A type whose machines are all locked gives null, just like a type with no machine at all.
    EXPECT_EQ(controller->GetClosestProduction(ProductionType::Cleaning, customer), nullptr);
    EXPECT_EQ(controller->GetClosestProduction(ProductionType::Conveyour, customer), nullptr);

    // The result keeps hierarchy order and leaves out the locked made[0], which GetAllProductions
    // below still counts.
    EXPECT_EQ(controller->OpenedProductions(ProductionType::Kassa),
              (std::vector<BaseProduction*>{made[1], made[2], made[3]}));
    EXPECT_EQ(controller->GetAllProductions(ProductionType::Kassa).size(), 4u);
    EXPECT_EQ(controller->GetProduction(ProductionType::Cleaning), made[4]);  // opened or not
    EXPECT_EQ(controller->GetProduction(ProductionType::PaperCrafting), nullptr);
}

}  // namespace
