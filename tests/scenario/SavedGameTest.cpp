// A save written by an earlier build after real play on map 0 (money, the log yard and shop bought, part of
// the saw paid, logs in the yard's pile and on the shop's shelf, consent given) loads with the same values,
// and a quit writes them back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "Scenario.h"
#include "economy/GameSave.h"
#include "platform/stores/GameStores.h"
#include "production/BaseProduction.h"
#include "progress/ProgressController.h"
#include "world/Container.h"
#include "zones/ZoneOpener.h"

namespace {

const std::string kSavedBefore = std::string(MILL_SOURCE_DIR) + "/tests/fixtures/map0-save";

Container* ContainerOf(eng::Scene& scene, ContainerType type, int num) {
    for (Container* c : scene.FindAll<Container>(true))
        if (c->GetContainerType() == type && c->num == num) return c;
    return nullptr;
}

ZoneOpener* PadOf(eng::Scene& scene, int zoneID) {
    for (ZoneOpener* pad : scene.FindAll<ZoneOpener>(true))
        if (pad->openZone.zoneID == zoneID) return pad;
    return nullptr;
}

TEST(SavedGameTest, ASaveWrittenBeforeLoadsWithTheSameValues) {
    Scenario s(1, "", kSavedBefore);
    s.RunUntil(0.5);
    GameSave& save = GameSave::Of(s.engine());
    EXPECT_EQ(save.GetCurrency(CurrencyType::Soft), 1010);
    EXPECT_EQ(save.GetLevel(), 2);
    EXPECT_EQ(save.GetLevelProgress(), 6);
    EXPECT_EQ(save.GetUnlockedMaps(), std::vector<int>{0});

    // What was bought is open; what was partly paid asks for the rest.
    EXPECT_TRUE(s.Find("log_line")->GetComponent<BaseProduction>()->IsOpened);
    EXPECT_TRUE(s.Find("shop_area")->ActiveInHierarchy());
    EXPECT_FALSE(s.Find("saw")->GetComponent<BaseProduction>()->IsOpened);
    ZoneOpener* sawPad = PadOf(s.scene(), 3);
    ASSERT_NE(sawPad, nullptr);
    EXPECT_EQ(sawPad->currentPrice, 50);

    // The piles hold what they held.
    Container* yard = ContainerOf(s.scene(), ContainerType::Production_Logs, 0);
    Container* shelf = ContainerOf(s.scene(), ContainerType::Draw_Logs, 0);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(yard->GetItemsCount(), 6);
    EXPECT_EQ(shelf->GetItemsCount(), 4);

    auto& preferences = eng::GameStores::Of(s.engine()).preferences();
    EXPECT_EQ(preferences.GetInt("GDRP", 0), 1);
    EXPECT_EQ(preferences.GetInt("firstMoney0", 0), 1);

    // Written back as they were.
    s.engine().NotifyQuit();
    auto& store = eng::GameStores::Of(s.engine()).save();
    EXPECT_EQ(store.GetInt("CurrencySoft"), 1010);
    EXPECT_EQ(store.GetInt("0SaveZONE PRICE3"), 50);
    EXPECT_TRUE(store.GetBool("0SaveZONE1"));
    EXPECT_TRUE(store.GetBool("0SaveZONE2"));
    EXPECT_EQ(store.GetInt("0SaveResourcesProduction_Logs0Log"), 6);
    EXPECT_EQ(store.GetInt("0SaveResourcesDraw_Logs0Log"), 4);
}

}  // namespace
