/*
 * Checks that preferences reach their file with each change, survive a reopen, and that a damaged
 * file is set aside instead of being read in part. A second, raw connection looks at the file
 * while the store has it open, so the tests see the disk and not the store's memory. The damage
 * cases are one parameterized test: each prepares a broken file, opens the store on it, and
 * expects an empty, working store with the old bytes kept under another name.
 */
#include "platform/stores/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "RawDb.h"
#include "TempFolder.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using eng::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
  protected:
    std::string PrefPath() const { return folder.File("Preferences.db"); }
    TempFolder folder;
};

TEST_F(PreferenceStoreTest, EveryChangeIsVisibleToAnotherConnectionAtOnce) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(PrefPath()));
    // Stays open through the test, so each query below runs while the store holds the file too; no
    // flush or close comes between a change and its check.
    RawDb other(PrefPath());
    EXPECT_EQ(
        other.Rows("SELECT sql FROM sqlite_master WHERE name = 'preferences'"),
        std::vector<std::string>{"CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL)"});

    store.SetInt("0WalkSpeedPlayerSpeed", 2);
    EXPECT_EQ(other.Rows("SELECT key, value FROM preferences"),
              std::vector<std::string>{"0WalkSpeedPlayerSpeed|2"});
    store.SetInt("0WalkSpeedPlayerSpeed", 3);
    // The quotes and the SQL inside the key must be stored as plain text. If the key were pasted
    // into the statement, this row would not come back unchanged.
    store.SetInt("it's; DROP TABLE preferences; --", -7);
    EXPECT_EQ(other.Rows("SELECT key, value FROM preferences ORDER BY key"),
              (std::vector<std::string>{"0WalkSpeedPlayerSpeed|3", "it's; DROP TABLE preferences; --|-7"}));
    store.DeleteKey("0WalkSpeedPlayerSpeed");
    EXPECT_EQ(other.Rows("SELECT count(*) FROM preferences WHERE key = '0WalkSpeedPlayerSpeed'"),
              std::vector<std::string>{"0"});
}

TEST_F(PreferenceStoreTest, ValuesSurviveAReopenAndAbsentKeysYieldTheDefault) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(PrefPath()));
        EXPECT_FALSE(store.HasKey("GDRP"));
        EXPECT_EQ(store.GetInt("LevelPassed", 1), 1);
        store.SetInt("GDRP", 1);
        store.SetInt("TutorialID", 4);
        store.SetInt("Level", -3);
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(PrefPath()));
    EXPECT_TRUE(store.HasKey("GDRP"));
    EXPECT_EQ(store.GetInt("TutorialID"), 4);
    EXPECT_EQ(store.GetInt("Level", 0), -3);
    // An absent key yields whatever default the caller passes, here 9.
    EXPECT_EQ(store.GetInt("FirstTimeTrash", 9), 9);
}

struct BrokenPrefs {
    const char* label;
    std::vector<const char*> sql;  // empty: the file is garbage bytes
};

class PreferenceStoreDamagedTest : public PreferenceStoreTest,
                                   public ::testing::WithParamInterface<BrokenPrefs> {};

TEST_P(PreferenceStoreDamagedTest, IsKeptAsideWithOneMessageAndStartsEmpty) {
    if (GetParam().sql.empty()) {
        WriteBytes(PrefPath(), std::string(2048, '\x7f'));
    } else {
        // The connection closes at the end of this branch, before the bytes are read for the later
        // comparison.
        RawDb raw(PrefPath());
        for (const char* statement : GetParam().sql) ASSERT_TRUE(raw.Exec(statement)) << statement;
    }
    std::string before = ReadBytes(PrefPath());
    eng::LogCapture log;
    PreferenceStore store;
    // Opening succeeds in spite of the damage, since the store goes on with a new file. The key
    // that some cases planted must not be carried over.
    EXPECT_TRUE(store.Open(PrefPath()));
    EXPECT_FALSE(store.HasKey("k"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find(PrefPath()), std::string::npos);

    int kept = 0;
    for (auto& entry : fs::directory_iterator(folder.Path())) {
        // A match at position 0 means the name starts with this text; what follows it varies, so
        // it is not checked.
        if (entry.path().filename().string().rfind("Preferences.db.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(ReadBytes(entry.path().string()), before);
        }
    }
    EXPECT_EQ(kept, 1);
    store.SetInt("k", 1);
    EXPECT_EQ(RawDb(PrefPath()).Rows("SELECT value FROM preferences WHERE key = 'k'"),
              std::vector<std::string>{"1"});
}

// The same statement the store uses for its own table, so cases built on it are wrong in their
// value and not in their columns.
const char* const kPrefsTable = "CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

// SQLite keeps 'many' as text and 1.5 as a real even in an INTEGER column, and 9999999999 is above
// 2147483647, the largest 32-bit int. The labels become test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreDamagedTest,
    ::testing::Values(
        BrokenPrefs{"Garbage", {}},
        BrokenPrefs{"WrongColumns", {"CREATE TABLE preferences(key TEXT PRIMARY KEY, value TEXT)"}},
        BrokenPrefs{"TextValue", {kPrefsTable, "INSERT INTO preferences VALUES('k', 'many')"}},
        BrokenPrefs{"RealValue", {kPrefsTable, "INSERT INTO preferences VALUES('k', 1.5)"}},
        BrokenPrefs{"HugeValue", {kPrefsTable, "INSERT INTO preferences VALUES('k', 9999999999)"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

TEST(PreferenceKeys, KeysStartingWithAPrefixAreListedInKeyOrderAndNothingElse) {
    PreferenceStore store;
    store.OpenInMemory();
    // "firstMone" is one letter short of the prefix and "afirstMoney2" has it in the wrong place.
    // Order is by text, not by number: "firstMoney10" would come before a "firstMoney2".
    for (const char* key : {"firstMoney1", "firstMone", "firstMoney0", "afirstMoney2", "firstMoney10"})
        store.SetInt(key, 1);
    EXPECT_EQ(store.KeysStartingWith("firstMoney"),
              (std::vector<std::string>{"firstMoney0", "firstMoney1", "firstMoney10"}));
    EXPECT_TRUE(store.KeysStartingWith("zzz").empty());
}

}  // namespace
