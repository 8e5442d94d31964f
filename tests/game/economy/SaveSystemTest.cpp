/*
 * Pins down how game state is written to and read from the save store: the exact key texts, the
 * map prefix, the repair of impossible numbers, the defaults and the time stamp. Most tests start
 * a map first, because that sets the map which later calls refer to, and then compare the game's
 * own save calls with raw reads and writes of the store. Changes stay in memory until a flush, so
 * tests that need a new run or the file itself flush or reopen the stores. In the stamp tests
 * engine frames decide when a stamp is written, while the fake clock supplies its text.
 */
#include "economy/SaveSystem.h"

#include <functional>

#include "AllocationCounter.h"
#include "EconomyFixture.h"
#include "platform/core/Log.h"

namespace {

// The item-kind/count record of containers, as far as the saved state reads it.
struct CountRecord {
    // The save calls read a record through the member names Count and ItemType. The second member
    // hides the enum of the same name inside the struct, hence the leading :: on its type.
    int Count = 0;
    ::ItemType ItemType = ::ItemType::None;
};

using SaveSystemTest = EconomyFixture;

// One saved number with both of its directions, so that a key can be checked against the raw store
// on writing and on reading separately.
struct IntKeyCase {
    const char* key;  // as it must appear in the save store on map 0
    std::function<void(int)> save;
    std::function<int()> load;
};

// Writing 17 through the game and reading it raw checks the key used for saving; writing 23 raw
// and reading it through the game checks the key used for loading. A misspelling shared by both
// calls would pass a plain round trip but fails here.
TEST_F(SaveSystemTest, EveryIntKeyIsComposedLetterForLetter) {
    StartMap(0);
    // Container keys join the map prefix, the word Resources, the container's name with its
    // number, and the item kind: "0Save" + "Resources" + "Draw_Boards1" + "Board".
    const std::string boards1 = std::string(ToString(ContainerType::Draw_Boards)) + "1";
    const std::vector<IntKeyCase> cases = {
        {"CurrentMap", [this](int v) { save().SaveCurrentMap(v); },
         [this] { return save().GetCurrentMap(); }},
        {"CurrencySoft", [this](int v) { save().SaveCurrency(CurrencyType::Soft, v); },
         [this] { return save().GetCurrency(CurrencyType::Soft); }},
        {"CurrencyHard", [this](int v) { save().SaveCurrency(CurrencyType::Hard, v); },
         [this] { return save().GetCurrency(CurrencyType::Hard); }},
        {"0SaveLevel", [this](int v) { save().SaveLevel(v); }, [this] { return save().GetLevel(); }},
        {"0SaveLevelProgress", [this](int v) { save().SaveLevelProgress(v); },
         [this] { return save().GetLevelProgress(); }},
        {"0SaveResourcesDraw_Boards1Board",
         [&](int v) {
             save().SaveResourcesInContainer(std::vector<CountRecord>{{v, ItemType::Board}}, boards1);
         },
         [&] {
             return save().LoadResourcesInContainer(CountRecord{0, ItemType::Board}, boards1);
         }},
        {"0SaveZONE PRICE3", [this](int v) { save().SaveZonePrice(3, v); },
         [this] { return save().LoadZonePrice(3); }},
        {"0SaveZONE UPGRADE12", [this](int v) { save().SaveUpgradeKey(12, v); },
         [this] { return save().LoadUpgradeKey(12); }},
        {"0SaveZONE UPGRADE PRICE2", [this](int v) { save().SaveUpgradePrice(2, v); },
         [this] { return save().LoadUpgradePrice(2); }},
        {"0SaveUpgradeNumber4", [this](int v) { save().SaveUpgradeNumber(4, v); },
         [this] { return save().GetUpgradeNumber(4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Counted anew for each case, because every case has to create a key that is not in the
        // store yet. Repeating a key in the table would fail the +1 check below.
        std::size_t before = store().Count();
        c.save(17);
        EXPECT_EQ(store().GetInt(c.key, -1), 17);
        EXPECT_EQ(store().Count(), before + 1);  // one key, and no other
        store().SetInt(c.key, 23);
        EXPECT_EQ(c.load(), 23);
    }
}

TEST_F(SaveSystemTest, SavedNumbersTheGameCannotHoldReadAsTheNearestOneItHoldsWithOneWarningEach) {
    StartMap(0);
    // `stored` is what the file holds and `reads` is what the game must make of it, often with a
    // limit that the caller passes in `load`.
    struct Case {
        const char* key;
        int stored;
        std::function<int()> load;
        int reads;
    };
    const std::string pile = "Production_Logs0";
    // Most numbers go to the nearer end of their range: with room for 24 logs, 1000000 reads as 24
    // and -3 as 0. Two kinds do not follow that rule: an upgrade key of 7 where 3 is the limit
    // reads as 0, not 3, and a scene number out of range reads as 1, whichever side it is on.
    const std::vector<Case> cases = {
        {"CurrencySoft", -500, [this] { return save().GetCurrency(CurrencyType::Soft); }, 0},
        {"CurrencyHard", -2147483647 - 1, [this] { return save().GetCurrency(CurrencyType::Hard); }, 0},
        {"0SaveLevel", 2147483647, [this] { return save().GetLevel(); }, GameSave::kMaxLevel},
        {"0SaveLevel", 40, [this] { return save().GetLevel(0, 9); }, 9},  // the map's table ends at 9
        {"0SaveLevel", 0, [this] { return save().GetLevel(0, 9); }, 1},
        {"3SaveLevel", -4, [this] { return save().GetLevel(3); }, 1},
        {"0SaveLevelProgress", -1, [this] { return save().GetLevelProgress(); }, 0},
        {"0SaveLevelProgress", 2147483647, [this] { return save().GetLevelProgress(); },
         GameSave::kMaxProgress},
        {"0SaveResourcesProduction_Logs0Log", 1000000,
         [&] {
             return save().LoadResourcesInContainer(CountRecord{0, ItemType::Log}, pile, 24);
         },
         24},
        {"0SaveResourcesProduction_Logs0Log", -3,
         [&] {
             return save().LoadResourcesInContainer(CountRecord{0, ItemType::Log}, pile, 24);
         },
         0},
        {"0SaveZONE PRICE1", 5000, [this] { return save().LoadZonePrice(1, 100); }, 100},
        {"0SaveZONE PRICE1", -50, [this] { return save().LoadZonePrice(1, 100); }, 0},   // the full price
        {"0SaveZONE UPGRADE12", 7, [this] { return save().LoadUpgradeKey(12, 3); }, 0},  // the order again
        {"0SaveZONE UPGRADE12", -1, [this] { return save().LoadUpgradeKey(12, 3); }, 0},
        {"0SaveZONE UPGRADE PRICE2", 900, [this] { return save().LoadUpgradePrice(2, 70); }, 70},
        {"0SaveZONE UPGRADE COUNT2", -8, [this] { return save().LoadUpgradeCount(2); }, 0},
        {"0SaveUpgradeNumber4", 2147483647, [this] { return save().GetUpgradeNumber(4); },
         GameSave::kMaxSteps},
        // Scene 0 is the loading scene and scene 3 is past the last of two maps: both open map 0.
        {"CurrentMap", 0, [this] { return save().GetCurrentMap(3); }, 1},
        {"CurrentMap", 3, [this] { return save().GetCurrentMap(3); }, 1},
        {"CurrentMap", -1, [this] { return save().GetCurrentMap(3); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        eng::GameStores::Of(*engine).Open(folder.Path());  // a new run: each key is reported anew
        store().SetInt(c.key, c.stored);
        ASSERT_TRUE(store().Flush());
        // Flushed and opened again, the number is loaded the way a real start finds it, not left
        // over from the SetInt above.
        eng::GameStores::Of(*engine).Open(folder.Path());
        eng::LogCapture log;
        EXPECT_EQ(c.load(), c.reads);
        // The second read gives the same result, and the log checks below show that it adds no
        // further warning.
        EXPECT_EQ(c.load(), c.reads);
        EXPECT_EQ(log.Count(std::string("key \"") + c.key + "\" holds " + std::to_string(c.stored)), 1);
        EXPECT_EQ(log.Entries().size(), 1u);
        // The read has also replaced the bad number in the store. This differs from an absent key,
        // where a read writes nothing.
        EXPECT_EQ(store().GetInt(c.key), c.reads) << "what the next save writes";
    }
    // Values within reach read as they are, silently.
    eng::LogCapture log;
    // Both values sit exactly on their upper limit: scene 2 is the last of three, and level 9 is
    // the end of the table.
    store().SetInt("CurrentMap", 2);
    store().SetInt("0SaveLevel", 9);
    EXPECT_EQ(save().GetCurrentMap(3), 2);
    EXPECT_EQ(save().GetLevel(0, 9), 9);
    EXPECT_TRUE(log.Entries().empty());
}

// The marks that say the start money was laid out are kept in the preferences, which outlive a
// damaged save file. If they stayed, a player whose balances were lost would get no start money
// again.
TEST_F(SaveSystemTest, AFreshStartAfterDamageLaysOutTheStartMoneyOfEveryMapAgainOnce) {
    preferences().SetInt("firstMoney0", 1);
    preferences().SetInt("firstMoney1", 1);
    preferences().SetInt("GDRP", 1);
    preferences().SetInt("0WalkSpeedPlayerSpeed", 2);
    // These bytes cannot be read as a save, so the next Open begins with an empty store and
    // reports it through StartedFresh.
    WriteBytes(folder.File("Save_0.data"), std::string(4096, '\x07'));
    eng::LogCapture log;
    eng::GameStores::Of(*engine).Open(folder.Path());
    ASSERT_TRUE(store().StartedFresh());

    // Starting one map clears the marks of both, and the log line counts them.
    StartMap(0);
    EXPECT_FALSE(preferences().HasKey("firstMoney0"));
    EXPECT_FALSE(preferences().HasKey("firstMoney1"));
    EXPECT_EQ(log.Count("the start money of 2 maps is laid out again"), 1);
    // Nothing else the player earned goes.
    EXPECT_EQ(preferences().GetInt("GDRP"), 1);
    EXPECT_EQ(preferences().GetInt("0WalkSpeedPlayerSpeed"), 2);

    // Laid out once: a later scene of the same run keeps the mark the start money set.
    preferences().SetInt("firstMoney0", 1);
    NewScene();
    StartMap(0);
    EXPECT_TRUE(preferences().HasKey("firstMoney0"));

    // A run whose save was sound hands out nothing again.
    eng::GameStores::Of(*engine).Open(folder.Path());
    NewScene();
    // Map 1 is started but map 0's mark is checked, since the clearing covers all maps and would
    // show there as well.
    StartMap(1);
    EXPECT_TRUE(preferences().HasKey("firstMoney0"));
}

// The map number leads the key, so zone 3 of map 0 and zone 3 of map 1 are separate flags. The
// store is shared, and only the map started last decides which one is read.
TEST_F(SaveSystemTest, ZoneFlagsAreScopedToTheMap) {
    StartMap(0);
    save().SaveZoneKey(3);
    StartMap(1);
    EXPECT_FALSE(save().LoadZoneKey(3));
    save().SaveZoneKey(3);
    EXPECT_TRUE(store().GetBool("0SaveZONE3"));
    EXPECT_TRUE(store().GetBool("1SaveZONE3"));
    // A flag stored as false reads the same as one that was never stored.
    store().SetBool("1SaveZONE3", false);
    EXPECT_FALSE(save().LoadZoneKey(3));
    StartMap(0);
    EXPECT_TRUE(save().LoadZoneKey(3));
}

TEST_F(SaveSystemTest, ContainerContentsAreSavedPerKindInListOrder) {
    StartMap(2);
    std::vector<CountRecord> records = {{4, ItemType::Log}, {0, ItemType::Board}, {9, ItemType::Paper}};
    save().SaveResourcesInContainer(records, "Production_Logs1");
    EXPECT_EQ(store().GetInt("2SaveResourcesProduction_Logs1Log", -1), 4);
    // An empty kind is written as 0, not skipped; the default of -1 would show a missing key.
    // Otherwise an older, larger count could remain after the container was emptied.
    EXPECT_EQ(store().GetInt("2SaveResourcesProduction_Logs1Board", -1), 0);
    EXPECT_EQ(store().GetInt("2SaveResourcesProduction_Logs1Paper", -1), 9);
    // A kind that was not in the list, and a container that was never saved, both read as 0.
    EXPECT_EQ(save().LoadResourcesInContainer(CountRecord{0, ItemType::Trash}, "Production_Logs1"), 0);
    EXPECT_EQ(save().LoadResourcesInContainer(CountRecord{0, ItemType::Log}, "Production_Logs2"), 0);
}

// Containers save after every landing and the time is stamped every few seconds: once their keys exist,
// writing them again costs no memory.
TEST_F(SaveSystemTest, RepeatedSavesOfCountsAndTimeNeedNoMemory) {
    StartMap(2);
    // The key is composed once and kept by the caller, because building the text on every save
    // could allocate.
    const std::string key = save().ResourceKey("Draw_Saw0", ItemType::Log);
    EXPECT_EQ(key, "2SaveResourcesDraw_Saw0Log");
    // The first save of each key may allocate its entry, so both are made before the counter is
    // read.
    save().SaveResourceCount(key, 1);
    save().SaveDateTime();
    std::size_t before = test_support::AllocationCount();
    for (int i = 0; i < 20; ++i) {
        save().SaveResourceCount(key, i);
        clock.Advance(5);
        save().SaveDateTime();
    }
    // Twenty rounds of 5 seconds move the clock by 100 seconds, from 05:34:11 to 05:35:51, and the
    // last count written is 19.
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_EQ(save().LoadResourceCount("Draw_Saw0", ItemType::Log), 19);
    EXPECT_EQ(store().GetString("2OfflineEarnings"), "2026-12-23 05:35:51");

    StartMap(1);  // the stamp's key follows the map
    save().SaveDateTime();
    EXPECT_EQ(store().GetString("1OfflineEarnings"), "2026-12-23 05:35:51");
}

TEST_F(SaveSystemTest, AbsentKeysReadAsTheirDefaults) {
    StartMap(0);
    // Starting the map has already recorded it in the list of unlocked maps. The store is emptied
    // so that the count at the end can be exactly 0.
    store().DeleteAll();
    EXPECT_EQ(save().GetCurrentMap(), 1);
    EXPECT_EQ(save().GetUnlockedMaps(), std::vector<int>{0});
    EXPECT_EQ(save().GetCurrency(CurrencyType::Soft), 0);
    EXPECT_EQ(save().GetCurrency(CurrencyType::Hard), 0);
    EXPECT_EQ(save().GetLevel(), 1);
    EXPECT_EQ(save().GetLevel(5), 1);
    EXPECT_EQ(save().GetLevelProgress(), 0);
    EXPECT_EQ(save().LoadResourcesInContainer(CountRecord{0, ItemType::Log}, "Draw_Saw1"), 0);
    EXPECT_FALSE(save().LoadZoneKey(1));
    EXPECT_EQ(save().LoadZonePrice(1), 0);
    EXPECT_EQ(save().LoadUpgradeKey(1), 0);
    EXPECT_EQ(save().LoadUpgradePrice(1), 0);
    EXPECT_EQ(save().GetUpgradeNumber(1), 0);
    // A map never played has no time away.
    EXPECT_EQ(save().GetTime(7), "2026-12-23 05:34:11");
    EXPECT_EQ(store().Count(), 0u);  // reading never writes
}

// Map 10 is used to show that the whole number goes into the key: level 6 is saved under
// "10SaveLevel", and map 1, which has no level of its own, still reads 1.
TEST_F(SaveSystemTest, InitFixesTheMapPrefixForThisAndLaterCalls) {
    StartMap(2);
    EXPECT_EQ(save().GetMapId(), 2);
    EXPECT_EQ(save().GetMapPrefix(), "2Save");
    save().SaveLevel(4);
    EXPECT_EQ(store().GetInt("2SaveLevel"), 4);
    StartMap(10);
    EXPECT_EQ(save().GetLevel(), 1);
    EXPECT_EQ(save().GetLevel(2), 4);  // any map's level by id
    save().SaveLevel(6);
    EXPECT_EQ(store().GetInt("10SaveLevel"), 6);
    EXPECT_EQ(save().GetLevel(1), 1);
}

TEST_F(SaveSystemTest, UnlockedMapsAreRecordedOnceEach) {
    // Before any map scene: nothing to append to.
    save().SaveMap(1);
    EXPECT_FALSE(store().HasKey("UnlockedMaps"));

    StartMap(0);
    EXPECT_EQ(store().GetInts("UnlockedMaps"), std::vector<int>{0});
    StartMap(0);
    EXPECT_EQ(store().GetInts("UnlockedMaps"), std::vector<int>{0});

    save().SaveMap(1);  // reaching level 6 on map 0
    EXPECT_EQ(store().GetInts("UnlockedMaps"), (std::vector<int>{0, 1}));
    save().SaveMap(1);
    StartMap(1);  // entering it later adds nothing
    EXPECT_EQ(store().GetInts("UnlockedMaps"), (std::vector<int>{0, 1}));

    // Maps are added as they are entered, with no gaps filled: map 3 follows map 1 and map 2 stays
    // locked.
    StartMap(3);
    EXPECT_EQ(save().GetUnlockedMaps(), (std::vector<int>{0, 1, 3}));
    std::vector<int> copy = save().GetUnlockedMaps();
    copy.push_back(99);
    EXPECT_EQ(save().GetUnlockedMaps(), (std::vector<int>{0, 1, 3}));
}

TEST_F(SaveSystemTest, EnteringASecondMapFirstAppendsIt) {
    StartMap(1);  // a save that only ever knew map 1
    EXPECT_EQ(store().GetInts("UnlockedMaps"), std::vector<int>{1});
    // The list is replaced by one that knows only map 0, so that starting map 1 has something to
    // add to.
    store().SetInts("UnlockedMaps", {0});
    StartMap(1);
    EXPECT_EQ(store().GetInts("UnlockedMaps"), (std::vector<int>{0, 1}));
}

// The frames add up to 4.9, 5.1, 9.8 and 10.2 seconds, just before and just after each stamp is
// due. The clock moves only through Advance, so each expected text is the start time plus the
// advances made before that stamp: 05:34:11 + 7 s, then + 100 s, then + 1 s.
TEST_F(SaveSystemTest, TheTimeStampIsWrittenEveryFiveSecondsOfGameTime) {
    StartMap(0);
    Run(4.9f);
    EXPECT_FALSE(store().HasKey("0OfflineEarnings"));
    clock.Advance(7);
    Run(0.2f);
    EXPECT_EQ(store().GetString("0OfflineEarnings"), "2026-12-23 05:34:18");
    EXPECT_EQ(save().GetTime(0), "2026-12-23 05:34:18");

    clock.Advance(100);
    Run(4.7f);
    EXPECT_EQ(save().GetTime(0), "2026-12-23 05:34:18");
    Run(0.4f);
    EXPECT_EQ(save().GetTime(0), "2026-12-23 05:35:58");

    // Game time, not real time: at double speed a stamp comes after 2.5 s of frames.
    engine->time().timeScale = 2;
    clock.Advance(1);
    Run(2.6f);
    EXPECT_EQ(save().GetTime(0), "2026-12-23 05:35:59");
}

// Map 0 is left after 4 seconds and 6 more are run on map 1. Had the old routine lived on, it
// would have come due a second later and replaced map 0's stamp.
TEST_F(SaveSystemTest, LeavingAMapWithinFiveSecondsKeepsItsPreviousStamp) {
    store().SetString("0OfflineEarnings", "2026-12-20 10:00:00");
    StartMap(0);
    Run(4.0f);
    NewScene(2);  // the scene ends: its routine with it
    StartMap(1);
    Run(6.0f);
    EXPECT_EQ(save().GetTime(0), "2026-12-20 10:00:00");
    EXPECT_EQ(save().GetTime(1), "2026-12-23 05:34:11");
    // Needed beside the line above: a map without a stamp reads as the current time, and as the
    // clock has not moved, that is the same text.
    EXPECT_TRUE(store().HasKey("1OfflineEarnings"));
}

TEST_F(SaveSystemTest, SavedStateReachesTheFileOnlyWhenFlushed) {
    StartMap(0);
    save().SaveLevel(3);
    save().SaveCurrency(CurrencyType::Soft, 250);
    {
        // A second store opened on the same file sees what is on disk, not what the engine's store
        // holds in memory.
        eng::SaveStore fileView;
        ASSERT_TRUE(fileView.Open(folder.File("Save_0.data")));
        EXPECT_FALSE(fileView.HasKey("0SaveLevel"));
    }
    ASSERT_TRUE(eng::GameStores::Of(*engine).Flush());
    eng::SaveStore fileView;
    ASSERT_TRUE(fileView.Open(folder.File("Save_0.data")));
    EXPECT_EQ(fileView.GetInt("0SaveLevel"), 3);
    EXPECT_EQ(fileView.GetInt("CurrencySoft"), 250);
    EXPECT_EQ(fileView.GetInts("UnlockedMaps"), std::vector<int>{0});
}

}  // namespace
