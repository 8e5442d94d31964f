/*
 * Checks upgrade records from three sides: the level kept in the preference store, the figures
 * derived from that level, and the records shipped as content. Most tests build a record in
 * memory, bind it to a map with Init, raise it with Upgrade, then compare the record with what the
 * store holds. The store key joins map number, record name and type name, so the same record can
 * have a different level on each map. Tests of prices and counts set Level directly and skip Init,
 * because those figures need no store.
 */
#include "Subscriptions.h"
#include "economy/Upgradable.h"
#include "zones/ZonesTypes.h"

#include <filesystem>

#include "EconomyFixture.h"
#include "economy/EconomyTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Log.h"

namespace {

using UpgradableTest = EconomyFixture;

// The record comes back without Init, so it is not yet tied to a map or a stored level. Tests that
// read or write preferences must call Init first.
Upgradable MakeRecord(const std::string& name, UpgradeType type, int maxLevel, std::vector<int> prices,
                      float start = 0, float increment = 0) {
    Upgradable record;
    record.SetName(name);
    record.UpgradeType = type;
    record.UpgradeMaxLevel = maxLevel;
    record.Prices = std::move(prices);
    record.StartLevelCount = start;
    record.IncrementOnLevel = increment;
    return record;
}

// With nothing stored for the key, Init replaces the 3 set below with 0. Value then equals the
// start count 4.5, and Price is the first table entry, 60.
TEST_F(UpgradableTest, AFreshRecordStartsAtLevelZeroUnderItsMapKey) {
    Upgradable walk = MakeRecord("WalkSpeed", UpgradeType::PlayerSpeed, 5, {60, 120}, 4.5f, 0.5f);
    walk.Level = 3;  // whatever the asset holds is a placeholder
    walk.Init(*engine, 0);
    EXPECT_EQ(walk.SaveKey(), "0WalkSpeedPlayerSpeed");
    EXPECT_EQ(walk.Level, 0);
    EXPECT_FLOAT_EQ(walk.Value(), 4.5f);
    EXPECT_EQ(walk.Price(), 60);
    EXPECT_TRUE(walk.CanUpgrade());
}

// One object is moved between maps by calling Init again, which swaps both key and level. Two
// upgrades on map 0 and one on map 1 leave 2 and 1 in the store; back on map 0 the level is 2, so
// the price is the third entry, 360.
TEST_F(UpgradableTest, LevelsAreKeptPerMap) {
    Upgradable saw = MakeRecord("SawSpeed", UpgradeType::ProductionSpeed, 4, {90, 180, 360, 720});
    saw.Init(*engine, 0);
    saw.Upgrade();
    saw.Upgrade();
    saw.Init(*engine, 1);
    EXPECT_EQ(saw.SaveKey(), "1SawSpeedProductionSpeed");
    EXPECT_EQ(saw.Level, 0);
    saw.Upgrade();
    EXPECT_EQ(preferences().GetInt("0SawSpeedProductionSpeed"), 2);
    EXPECT_EQ(preferences().GetInt("1SawSpeedProductionSpeed"), 1);
    saw.Init(*engine, 0);
    EXPECT_EQ(saw.Level, 2);
    EXPECT_EQ(saw.Price(), 360);
}

// Each case stores a raw number, then lets Init read it with a maximum of 4. The largest int and 5
// both become 4, -1 becomes 0, and 4 passes unchanged without a warning.
TEST_F(UpgradableTest, AStoredLevelOutsideZeroToTheMaximumReadsAsTheNearestWithAWarning) {
    struct Case {
        int stored;
        int reads;
    };
    for (const Case c : {Case{2147483647, 4}, Case{5, 4}, Case{-1, 0}, Case{4, 4}}) {
        SCOPED_TRACE(c.stored);
        eng::GameStores::Of(*engine).Open(folder.Path());
        preferences().SetInt("0SawSpeedProductionSpeed", c.stored);
        // Opened a second time after the write, so that Init works on a reopened store, as after a
        // restart.
        eng::GameStores::Of(*engine).Open(folder.Path());
        // Capturing starts after the store is prepared, so the counts below cover just what
        // building the record and Init log.
        eng::LogCapture log;
        Upgradable saw =
            MakeRecord("SawSpeed", UpgradeType::ProductionSpeed, 4, {90, 180, 360, 720}, 3, -0.5f);
        saw.Init(*engine, 0);
        EXPECT_EQ(saw.Level, c.reads);
        EXPECT_FALSE(c.reads == 4 && saw.CanUpgrade());
        // Init also corrects the stored number, so a later read of the key meets the level in
        // range.
        EXPECT_EQ(preferences().GetInt("0SawSpeedProductionSpeed"), c.reads);
        const bool held = c.stored == c.reads;
        EXPECT_EQ(log.Count("key \"0SawSpeedProductionSpeed\" holds " + std::to_string(c.stored) +
                            ", outside 0 to 4; it reads as " + std::to_string(c.reads)),
                  held ? 0 : 1);
        EXPECT_EQ(log.Entries().size(), held ? 0u : 1u);
    }
}

// Upgrade must store first and raise OnUpgrade second. With the order reversed, a game closed from
// within a listener could lose the level just gained.
TEST_F(UpgradableTest, TheNewLevelIsInTheFileBeforeAnyListenerRuns) {
    test_support::Subscriptions held;
    Upgradable stack = MakeRecord("BackStack", UpgradeType::PlayerCapacity, 5, {50, 100});
    stack.Init(*engine, 0);
    int seen = -1, calls = 0;
    held += stack.OnUpgrade.Add([&] {
        ++calls;
        eng::PreferenceStore otherProcess;  // what a restart right now would read
        // A failed ASSERT here leaves just the lambda. The test still fails below, because seen
        // keeps its -1.
        ASSERT_TRUE(otherProcess.Open(folder.File("Preferences.db")));
        seen = otherProcess.GetInt("0BackStackPlayerCapacity", -1);
    });
    stack.Upgrade();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 1);
}

// Price and canUpgrade are stated separately, since the price follows the table and canUpgrade
// follows the maximum.
struct PriceCase {
    int level;
    int maxLevel;
    std::vector<int> prices;
    int price;
    bool canUpgrade;
};

// Level is the index into Prices, and an index past the end gives 0. Level 2 of 3 reads the third
// entry, 30; level 1 with a single entry reads 0, yet CanUpgrade stays true because 1 is below 5.
TEST_F(UpgradableTest, PriceAndMaximumAtAndPastTheEndOfTheTable) {
    const std::vector<PriceCase> cases = {
        {0, 3, {10, 20, 30}, 10, true},
        {2, 3, {10, 20, 30}, 30, true},
        {3, 3, {10, 20, 30, 40}, 40, false},  // at the maximum the table may still name a price
        {3, 3, {10, 20, 30}, 0, false},
        {1, 5, {10}, 0, true},  // a short table sells for 0
        {0, 0, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.maxLevel);
        Upgradable record = MakeRecord("R", UpgradeType::Income, c.maxLevel, c.prices);
        record.Level = c.level;
        EXPECT_EQ(record.Price(), c.price);
        EXPECT_EQ(record.CanUpgrade(), c.canUpgrade);
    }
}

// Upgrade does not check the limit: the second call stores 2 although the maximum is 1. A caller
// that must respect the limit has to ask CanUpgrade first.
TEST_F(UpgradableTest, UpgradeIgnoresTheMaximum) {
    Upgradable cashier = MakeRecord("Cashier", UpgradeType::Income, 1, {700});
    cashier.Init(*engine, 0);
    cashier.Upgrade();
    EXPECT_FALSE(cashier.CanUpgrade());
    cashier.Upgrade();
    EXPECT_EQ(cashier.Level, 2);
    EXPECT_EQ(preferences().GetInt("0CashierIncome"), 2);
}

// CountBelow rounds up, turns negatives into 0 and forgives a tiny excess over a whole number. The
// excess in 5.00000048 is dropped while that in 4.01 counts, so any change to the tolerance must
// stay between those two.
TEST_F(UpgradableTest, FractionalCapacitiesCountAsTheNextWholeNumber) {
    const std::vector<std::pair<float, int>> cases = {{4.5f, 5},  {5.0f, 5},   {0.5f, 1}, {0.0f, 0},
                                                      {-2.0f, 0}, {12.0f, 12}, {4.01f, 5}};
    for (auto [value, count] : cases) EXPECT_EQ(Upgradable::CountBelow(value), count) << value;

    // Sums such as 0.8 + 0.6 x 7 land a hair above the whole number in floating point: still 5 points.
    EXPECT_EQ(Upgradable::CountBelow(5.00000048f), 5);
    Upgradable pile = MakeRecord("P", UpgradeType::ProductionCapacity, 20, {}, 0.8f, 0.6f);
    pile.Level = 7;
    EXPECT_EQ(pile.AvailableCount(), 5);
    pile.Level = 8;
    EXPECT_EQ(pile.AvailableCount(), 6);  // 5.6
}

// Without Init there is no key to store under. The level still rises in memory and listeners still
// run, and one log entry names the record.
TEST_F(UpgradableTest, UpgradingBeforeInitStoresNothingAndSaysSo) {
    test_support::Subscriptions held;
    Upgradable record = MakeRecord("Loose", UpgradeType::Income, 3, {});
    eng::LogCapture log;
    int raised = 0;
    held += record.OnUpgrade.Add([&] { ++raised; });
    record.Upgrade();
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.Count("Loose"), 1);
}

struct RecordRow {
    const char* name;
    UpgradeType type;
    float start;
    float increment;
    int maxLevel;
    std::vector<int> prices;
};

// Pins the balance figures of map 0, so a change to an upgrade asset needs the same change in this
// table.
TEST_F(UpgradableTest, TheMapZeroRecordsLoadFromContent) {
    RegisterGameEnums();
    RegisterEconomyTypes();
    RegisterZonesTypes();
    const std::vector<RecordRow> rows = {
        {"WalkSpeed", UpgradeType::PlayerSpeed, 4.5f, 0.5f, 5, {30, 60, 120, 240, 480}},
        {"BackStack", UpgradeType::PlayerCapacity, 4, 2, 5, {25, 50, 100, 200, 400}},
        {"LogLineSpeed", UpgradeType::ProductionSpeed, 1.5f, 0.2f, 4, {80, 160, 320, 640}},
        {"LogPileSize", UpgradeType::ProductionCapacity, 12, 6, 4, {70, 140, 280, 560}},
        {"SawSpeed", UpgradeType::ProductionSpeed, 2.5f, 0.25f, 4, {40, 80, 160, 320}},
        {"BoardPileSize", UpgradeType::ProductionCapacity, 16, 8, 4, {30, 60, 120, 240}},
        {"ShopIncome", UpgradeType::Income, 0, 1, 5, {}},
        {"Cashier", UpgradeType::Income, 0, 0, 1, {250}},
        {"VipCustomers", UpgradeType::Income, 0, 0, 1, {150}},
        {"Helpers", UpgradeType::HelpersCount, 0, 0, 3, {200, 400, 800}},
        {"HelperSpeed", UpgradeType::HelperSpeed, 2.5f, 0.5f, 4, {120, 240, 480, 960}},
        {"HelperLoad", UpgradeType::HelperCapacity, 3, 1, 4, {120, 240, 480, 960}},
        {"CustomerLoad", UpgradeType::ProductionCapacity, 20, 0, 0, {}},
    };
    const std::string folderPath = std::string(MILL_SOURCE_DIR) + "/content/assets/upgrades/";
    // Counting the JSON files catches an asset that was added without a row here; a row without an
    // asset fails at the Load below.
    std::size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folderPath))
        files += entry.path().extension() == ".json";
    EXPECT_EQ(files, rows.size());

    eng::Content content;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* record = content.Load<Upgradable>(folderPath + row.name + ".json");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Name(), row.name);
        EXPECT_EQ(record->UpgradeType, row.type);
        EXPECT_FLOAT_EQ(record->StartLevelCount, row.start);
        EXPECT_FLOAT_EQ(record->IncrementOnLevel, row.increment);
        EXPECT_EQ(record->UpgradeMaxLevel, row.maxLevel);
        EXPECT_EQ(record->Prices, row.prices);
        record->Init(*engine, 0);
        // The type's text is part of the key, so changing what ToString returns for a type would
        // cut players off from levels saved under the old key.
        EXPECT_EQ(record->SaveKey(), std::string("0") + row.name + ToString(row.type));
    }
}

}  // namespace
