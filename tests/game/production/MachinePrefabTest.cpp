#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestKit.h"
#include "ProductionFixture.h"
#include "economy/EconomyTypes.h"
#include "platform/content/Content.h"
#include "platform/nav/NavTypes.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/AnimationsController.h"
#include "player/PlayerTypes.h"
#include "production/LogsProduction.h"
#include "production/LogsScenario.h"
#include "production/SawProduction.h"
#include "world/DrawContainer.h"
#include "zones/ZonesTypes.h"

namespace {

// The machines as the maps place them: the prefab copied under the controller, its pools handed over and its
// stat records loaded, as the bootstrap does before the controller initialises it.
class MachinePrefabTest : public ProductionFixture {
  protected:
    void SetUp() override {
        ProductionFixture::SetUp();
        RegisterEconomyTypes();
        RegisterZonesTypes();
        eng::RegisterPhysicsTypes();
        eng::RegisterParticleTypes();
        RegisterPlayerTypes();
        eng::RegisterUiTypes();  // the machines' drop zones carry signs of what they take
        eng::RegisterNavTypes();  // and the machines stand in the way of walkers
    }
    // Shared assets live for the process, like the game's content.
    static eng::Content& Content() { return test_support::ShippedContent(); }
    template <class P>
    P* Place(const char* prefab) {
        eng::GameObject* copy = scene->Instantiate(*Content().Prefab(prefab), &controller->gameObject());
        copy->SetActive(true);
        std::vector<IPoolClaimer*> claimers;
        copy->GetComponentsInChildren(claimers, true);
        for (IPoolClaimer* c : claimers) c->GetPool(handler);
        auto* production = copy->GetComponent<P>();
        EXPECT_NE(production, nullptr);
        LoadRecord(production->productionConfig);
        LoadRecord(static_cast<ProductionContainer*>(production->productionContainer)->containerUpgradable);
        return production;
    }
    void LoadRecord(Upgradable* record) {
        ASSERT_NE(record, nullptr);
        record->Init(engine, 0);
    }
};

TEST_F(MachinePrefabTest, TheLogLinePutsALogIntoItsPileEveryCycle) {
    auto* line = Place<LogsProduction>("prefabs/LogLine.json");
    controller->Initialize();
    auto* belt = static_cast<LogsScenario*>(line->scenario);
    ASSERT_EQ(belt->lumbers.size(), 3u);
    EXPECT_TRUE(belt->lumbers[0]->gameObject().ActiveSelf());
    EXPECT_FALSE(belt->lumbers[1]->gameObject().ActiveSelf());  // one lumberjack per level of the record
    const float cycle = line->productionConfig->StartLevelCount;
    EXPECT_FLOAT_EQ(line->productionSystem.cycleTime, cycle);

    auto* pile = static_cast<ProductionContainer*>(line->productionContainer);
    EXPECT_FALSE(pile->IsOpened);
    EXPECT_EQ(pile->GetFreePoints().size(),
              static_cast<std::size_t>(pile->containerUpgradable->AvailableCount()));

    line->Open();
    line->StartProduction();
    ASSERT_TRUE(RunUntil([&] { return Count(pile, ItemType::Log) == 2; }, 2 * cycle + 1.0f));
    EXPECT_TRUE(line->IsStarted);
    EXPECT_TRUE(pile->IsOpened);
}

TEST_F(MachinePrefabTest, TheSawCutsEveryDroppedLogIntoTwoBoards) {
    auto* saw = Place<SawProduction>("prefabs/Saw.json");
    controller->Initialize();
    ASSERT_NE(saw->drawContainer, nullptr);
    ASSERT_NE(saw->itemPoint, nullptr);
    EXPECT_TRUE(saw->manualStartScenario);
    saw->Open();
    saw->StartProduction();
    EXPECT_FALSE(saw->IsStarted);  // nothing to cut yet

    for (int i = 0; i < 2; ++i)
        saw->drawContainer->TryMoveToContainer(itemsPool->GetItem(ItemType::Log), {}, 0, i);
    const float cycle = saw->productionSystem.cycleTime;
    ASSERT_TRUE(
        RunUntil([&] { return Count(saw->productionContainer, ItemType::Board) == 4; }, 2 * cycle + 4.0f));
    EXPECT_TRUE(saw->drawContainer->IsEmpty());
    Run(1.0f);
    EXPECT_FALSE(saw->_started);
    EXPECT_EQ(Count(saw->productionContainer, ItemType::Board), 4);
}

}  // namespace
