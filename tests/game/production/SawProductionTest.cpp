#include <gtest/gtest.h>

#include "ProductionFixture.h"
#include "Subscriptions.h"
#include "economy/GameSave.h"
#include "production/BoardScenario.h"
#include "production/SawProduction.h"
#include "world/DrawContainer.h"

namespace {

// The map-0 saw: 2.5 s cuts, two boards per log.
class SawProductionTest : public ProductionFixture {
  protected:
    void Build(int pilePoints, bool opened = true) {
        SetRecord(speed, "SawSpeed", 2.5f, 0.25f);
        saw = MakeProduction<SawProduction, BoardScenario>("Saw", ProductionType::Pilorama, &speed,
                                                           pilePoints, ContainerType::Production_Saw);
        saw->productionSystem.itemFrom.ItemType = ItemType::Board;
        saw->productionSystem.itemFrom.Count = 2;
        saw->productionSystem.itemTo.ItemType = ItemType::Log;
        saw->productionSystem.itemTo.Count = 1;
        saw->isLoop = true;
        saw->manualStartScenario = true;  // the cut starts when the log lies on the carriage
        saw->IsOpened = opened;
        eng::GameObject* zone = scene->CreateObject("Input", &saw->gameObject());
        zone->transform().SetLocalPosition({-3, 0, 0});
        input = zone->AddComponent<DrawContainer>();
        input->containerType = ContainerType::Draw_Saw;
        input->itemsType = ItemType::Log;
        input->custom = true;
        AddPoints(input, 6);
        input->GetPool(handler);
        saw->drawContainer = input;
        saw->itemPoint = MakePoint("Carriage", &saw->gameObject(), {0, 1, 0});
        cuts = 0;
        held += saw->scenario->OnCycleDoneAction.Add([this] { ++cuts; });
        controller->Initialize();
        pile = saw->productionContainer;
    }
    // A log dropped into the saw's input, as the worker's stack does.
    void Drop() { input->TryMoveToContainer(itemsPool->GetItem(ItemType::Log), {}, 0, 0); }
    int Logs() const { return Count(input, ItemType::Log); }
    int Boards() const { return Count(pile, ItemType::Board); }

    SawProduction* saw = nullptr;
    DrawContainer* input = nullptr;
    Container* pile = nullptr;
    int cuts = 0;
};

TEST_F(SawProductionTest, ASecondLogDroppedDuringACutWaitsForTheNextLoop) {
    Build(10);
    saw->StartProduction();  // the zone starts the saw with an empty input: nothing happens
    EXPECT_FALSE(saw->IsStarted);
    EXPECT_FALSE(saw->_started);

    Drop();  // lands at 0.66 s, reaches the carriage at 1.32 s, cut ends at 3.82 s
    Run(1.5f);
    EXPECT_TRUE(saw->_started);
    EXPECT_EQ(Logs(), 0);
    Drop();  // lands at 2.16 s, while the first log is being cut
    Run(2.0f);
    EXPECT_EQ(Logs(), 1);  // not pulled: no second run
    EXPECT_EQ(cuts, 0);
    Run(0.4f);  // t = 3.9
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(Logs(), 0);  // pulled by the loop step
    EXPECT_TRUE(saw->IsStarted);
    Run(1.0f);
    EXPECT_EQ(Boards(), 2);

    Run(3.0f);  // second cut ends at 6.98 s; the input is empty, so the saw goes idle
    EXPECT_EQ(cuts, 2);
    EXPECT_EQ(Boards(), 4);
    EXPECT_FALSE(saw->_started);
    EXPECT_FALSE(saw->IsStarted);

    Drop();  // and the next log starts it again
    ASSERT_TRUE(RunUntil([&] { return saw->_started; }, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return cuts == 3; }, 3.5f));
    Run(1.0f);
    EXPECT_EQ(Boards(), 6);
}

TEST_F(SawProductionTest, AFullOutputKeepsTheLogsInTheInputUntilABoardIsTaken) {
    Build(2);
    Drop();
    Drop();
    ASSERT_TRUE(RunUntil([&] { return cuts == 1; }, 4.0f));
    Run(6.0f);
    EXPECT_EQ(Boards(), 2);
    EXPECT_EQ(Logs(), 1);
    EXPECT_EQ(cuts, 1);
    EXPECT_FALSE(saw->IsStarted);
    EXPECT_TRUE(saw->_started);  // a run is under way: it waits for room, not for logs

    Drop();  // a log dropped meanwhile does not start anything either
    Run(1.0f);
    EXPECT_EQ(Logs(), 2);
    EXPECT_FALSE(saw->IsStarted);

    pile->DrawFromTo(1, MakeCarrier());
    ASSERT_TRUE(RunUntil([&] { return saw->IsStarted; }, 0.1f));
    EXPECT_EQ(Logs(), 1);
    ASSERT_TRUE(RunUntil([&] { return cuts == 2; }, 3.5f));
}

TEST_F(SawProductionTest, SavedLogsInTheInputWaitForTheZoneToStartTheSaw) {
    GameSave::Of(engine).SaveResourceCount("Draw_Saw0", ItemType::Log, 2);
    Build(10);
    EXPECT_EQ(Logs(), 2);
    Run(4.0f);
    EXPECT_EQ(cuts, 0);  // nothing starts a machine by itself

    saw->StartProduction();
    EXPECT_EQ(Logs(), 1);
    ASSERT_TRUE(RunUntil([&] { return cuts == 2; }, 7.0f));
    EXPECT_EQ(Logs(), 0);
    Run(1.0f);
    EXPECT_EQ(Boards(), 4);
    EXPECT_FALSE(saw->IsStarted);
}

TEST_F(SawProductionTest, OpeningMarksTheInputOpenedToo) {
    Build(4, false);  // a locked saw: both of its stacks follow it
    EXPECT_FALSE(input->IsOpened);
    EXPECT_FALSE(pile->IsOpened);
    saw->Open();
    EXPECT_TRUE(input->IsOpened);
    EXPECT_TRUE(pile->IsOpened);
}

}  // namespace
