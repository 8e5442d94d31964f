/*
 * Drives the save store through its public calls: values are set under string keys, flushed to a
 * SQLite file, and then checked through a second store on the same path or through a raw database
 * connection. Stores are often closed by an inner scope first, so that the check sees what reached
 * the disk and not what was in memory. Captured log entries, allocation counts and the names of
 * files in the folder serve as further evidence. The tests cover round trips, all-or-nothing
 * flushes, damaged files set aside on opening, and changes that must not allocate.
 */
#include "platform/stores/SaveStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "AllocationCounter.h"
#include "RawDb.h"
#include "TempFolder.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using eng::SaveStore;

namespace {

// Google Test builds a new fixture object for each test, so `folder` is constructed anew every
// time. The fixture opens no store itself, which lets a test put its own bytes or tables at the
// save path before a store first sees it.
class SaveStoreTest : public ::testing::Test {
  protected:
    std::string SavePath() const { return folder.File("Save_0.data"); }

    // Files in the folder whose name starts with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(folder.Path())) {
            std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // starts-with test: "Save_0.data.damaged-1" passes for the prefix
            // "Save_0.data.damaged-", while "Save_0.data" does not.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // Directory iteration has no defined order; sorting makes an index such as kept[0] mean
        // the same file on each run.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

TEST_F(SaveStoreTest, EveryValueTypeSurvivesAReopen) {
    // Holds what would trip a store that pasted values into SQL text or split them on commas: both
    // kinds of quote, a semicolon, a comment marker, a line break and bytes outside ASCII.
    const std::string tricky = "it's \"quoted\", 1,2,3; DROP TABLE save_store; --\nnext line \xC3\xA9";
    {
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("int", -42);
        store.SetInt("max", INT_MAX);
        store.SetInt("min", INT_MIN);
        store.SetBool("yes", true);
        store.SetBool("no", false);
        store.SetString("text", tricky);
        store.SetString("empty text", "");
        store.SetInts("list", {3, -1, 0, 1000000});
        store.SetInts("empty list", {});
        store.SetInts("one", {7});
        ASSERT_TRUE(store.Flush());
    }
    SaveStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    // Ten different keys were set above. The exact count fails if an empty text or an empty list
    // is dropped on the way to the file.
    EXPECT_EQ(store.Count(), 10u);
    EXPECT_EQ(store.GetInt("int"), -42);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_TRUE(store.GetBool("yes"));
    EXPECT_TRUE(store.HasKey("no"));
    // The default is the opposite of the stored value, so a lost key would return true and fail.
    // The empty text and the empty list below are read with a differing default for the same
    // reason.
    EXPECT_FALSE(store.GetBool("no", true));
    EXPECT_EQ(store.GetString("text"), tricky);
    EXPECT_TRUE(store.HasKey("empty text"));
    EXPECT_EQ(store.GetString("empty text", "default"), "");
    EXPECT_EQ(store.GetInts("list"), (std::vector<int>{3, -1, 0, 1000000}));
    EXPECT_TRUE(store.HasKey("empty list"));
    EXPECT_EQ(store.GetInts("empty list", {9}), std::vector<int>{});
    EXPECT_EQ(store.GetInts("one"), std::vector<int>{7});
}

TEST_F(SaveStoreTest, FileUsesTheDocumentedLayout) {
    {
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("a", 5);
        store.SetBool("b", true);
        store.SetString("c", "x");
        store.SetInts("d", {1, 2});
        ASSERT_TRUE(store.Flush());
    }
    RawDb raw(SavePath());
    // SQLite keeps the text of the CREATE statement, so this pins the column order and constraints
    // and even the spacing. Changing the store's statement means changing this string too.
    EXPECT_EQ(raw.Rows("SELECT sql FROM sqlite_master WHERE name = 'save_store'"),
              std::vector<std::string>{
                  "CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL)"});
    // Values are stored as text whatever their type: true becomes 1 and the list {1, 2} becomes
    // 1,2. The type column is what tells the text x from a number when the file is read back.
    EXPECT_EQ(raw.Rows("SELECT key, type, value FROM save_store ORDER BY key"),
              (std::vector<std::string>{"a|int|5", "b|bool|1", "c|text|x", "d|ints|1,2"}));
}

TEST_F(SaveStoreTest, AbsentKeysAndOtherTypesYieldTheDefault) {
    SaveStore store;
    store.OpenInMemory();
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 3), 3);
    EXPECT_TRUE(store.GetBool("missing", true));
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    EXPECT_EQ(store.GetInts("missing", {0}), std::vector<int>{0});

    store.SetString("k", "5");
    {
        // The capture covers this single read, so the count of 1 means that one mismatched read
        // gives one message.
        eng::LogCapture log;
        EXPECT_EQ(store.GetInt("k", -1), -1);  // a text is not an int, however it reads
        EXPECT_EQ(log.Count("key \"k\" holds a text, not an int"), 1);
    }
    store.SetInt("k", 5);  // a set replaces the value whatever its type
    EXPECT_EQ(store.GetInt("k"), 5);
    // Shows both that the old text "5" is gone and that the number 5 is not converted to text on
    // request.
    EXPECT_EQ(store.GetString("k", "none"), "none");

    // The result tells whether there was something to delete: true while the key exists, false on
    // the repeat, which is otherwise harmless.
    EXPECT_TRUE(store.DeleteKey("k"));
    EXPECT_FALSE(store.DeleteKey("k"));
    EXPECT_FALSE(store.HasKey("k"));
}

TEST_F(SaveStoreTest, ChangesAfterTheLastFlushAreLostButTheFlushedStateIsWhole) {
    {
        // The changes after the flush cover an overwritten number, a longer list, a new key and a
        // deletion. The scope then ends without another flush, so the test also pins that
        // destroying a store does not write its pending changes.
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("coins", 10);
        store.SetInts("maps", {0});
        store.SetBool("kept", true);
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());

        // The process dies before the next pause: nothing below reaches the file.
        store.SetInt("coins", 99);
        store.SetInts("maps", {0, 1});
        store.SetString("new", "x");
        store.DeleteKey("kept");
        EXPECT_TRUE(store.IsDirty());
    }
    SaveStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_EQ(store.GetInts("maps"), std::vector<int>{0});
    EXPECT_TRUE(store.GetBool("kept"));
    EXPECT_FALSE(store.HasKey("new"));
}

TEST_F(SaveStoreTest, AFlushThatFailsPartWayLeavesThePreviousFile) {
    {
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Flush());
    }
    {
        // Make the write fail on one row in the middle of the key order.
        RawDb raw(SavePath());
        // RAISE(ABORT) undoes the failing statement but leaves earlier ones of the same
        // transaction in place. A row for 'a' written before 'm' would therefore survive unless
        // the store rolls back the whole flush.
        ASSERT_TRUE(
            raw.Exec("CREATE TRIGGER boom BEFORE INSERT ON save_store WHEN NEW.key = 'm' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    SaveStore store;
    // The added trigger does not make the file count as damaged: the store opens it and rows a and
    // b are still there afterwards.
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("a", 10);
    store.SetInt("m", 0);
    store.SetInt("z", 26);
    {
        eng::LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count("cannot be written"), 1);
        EXPECT_EQ(log.Count(SavePath()), 1);
    }
    // A failed flush must keep its changes pending, since the retry further down sets no value
    // again.
    EXPECT_TRUE(store.IsDirty());
    // This second connection is opened while the store still holds the file, so it reads what is
    // on disk and not the store's values in memory.
    RawDb raw(SavePath());
    EXPECT_EQ(raw.Rows("SELECT key, value FROM save_store ORDER BY key"),
              (std::vector<std::string>{"a|1", "b|2"}));

    // Once the obstacle is gone the pending values are written.
    ASSERT_TRUE(raw.Exec("DROP TRIGGER boom"));
    // The retry writes a, m and z from the earlier calls, while b was not changed and keeps its 2,
    // which gives four rows.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(raw.Rows("SELECT key, value FROM save_store ORDER BY key"),
              (std::vector<std::string>{"a|10", "b|2", "m|0", "z|26"}));
}

TEST_F(SaveStoreTest, MissingFileIsCreatedEmptyAndAnEmptyFileIsAnEmptyStore) {
    {
        eng::LogCapture log;
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_TRUE(fs::exists(SavePath()));
        EXPECT_TRUE(log.Entries().empty());
    }
    // Counting rows succeeds only if the table exists, so opening alone has to create it; nothing
    // was set or flushed here.
    EXPECT_EQ(RawDb(SavePath()).Rows("SELECT count(*) FROM save_store"), std::vector<std::string>{"0"});

    fs::remove(SavePath());
    WriteBytes(SavePath(), "");
    eng::LogCapture log;
    SaveStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(log.Entries().empty());
    // The file is taken over in place: it is neither set aside nor reported, unlike the garbage in
    // the next test.
    EXPECT_EQ(FilesStartingWith("Save_0.data.damaged"), std::vector<std::string>{});
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Flush());
}

TEST_F(SaveStoreTest, GarbageIsKeptAsideWithOneMessageAndTheGameStartsFresh) {
    const std::string garbage = "this is not a database, just bytes \x01\x02\x03 and more";
    WriteBytes(SavePath(), garbage);
    // SQLite looks for a rollback journal under this name beside the database, so one left from
    // the old file could be applied to its replacement.
    WriteBytes(SavePath() + "-journal", "stale journal");
    {
        eng::LogCapture log;
        SaveStore store;
        EXPECT_TRUE(store.Open(SavePath()));
        EXPECT_EQ(store.Count(), 0u);
        // Asserted, not just expected, because the next lines index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, eng::LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find(SavePath()), std::string::npos);
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Flush());
    }
    auto kept = FilesStartingWith("Save_0.data.damaged-");
    // The number is not pinned to one, so other files with this prefix are allowed, but the first
    // in sorted order has to hold the damaged save's bytes.
    ASSERT_GE(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(folder.File(kept[0])), garbage);
    // No stale journal is left to be rolled into the fresh file.
    EXPECT_FALSE(fs::exists(SavePath() + "-journal"));

    // A second damaged file in the same second gets a name of its own.
    WriteBytes(SavePath(), "more garbage, different bytes");
    {
        eng::LogCapture log;
        SaveStore store;
        EXPECT_TRUE(store.Open(SavePath()));
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    auto keptNow = FilesStartingWith("Save_0.data.damaged-");
    // The second round adds exactly one file, and the first kept copy is read again to show that
    // it was not overwritten.
    EXPECT_EQ(keptNow.size(), kept.size() + 1);
    EXPECT_EQ(ReadBytes(folder.File(kept[0])), garbage);

    SaveStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    // Zero, although "fresh" was flushed earlier: that database was overwritten by the second
    // garbage, and its replacement started empty.
    EXPECT_EQ(reopened.Count(), 0u);
}

// One way to spoil a save: the statements run in order on a new database. The label becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct DamagedCase {
    const char* label;
    std::vector<const char*> sql;
};

// Joins the folder helpers of the plain fixture with GetParam(), so each case runs as a test of
// its own with its own folder.
class SaveStoreDamagedTest : public SaveStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SaveStoreDamagedTest, IsKeptAsideAndReplacedByAFreshFile) {
    {
        RawDb raw(SavePath());  // creates the database
        for (const char* statement : GetParam().sql) ASSERT_TRUE(raw.Exec(statement)) << statement;
    }
    // Read after the raw connection has closed and before the store opens. The kept file must
    // match these bytes, so a damaged save is moved aside as it was, not repaired or partly
    // rewritten.
    std::string before = ReadBytes(SavePath());
    eng::LogCapture log;
    SaveStore store;
    EXPECT_TRUE(store.Open(SavePath()));
    EXPECT_EQ(store.Count(), 0u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find(SavePath()), std::string::npos);
    auto kept = FilesStartingWith("Save_0.data.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(folder.File(kept[0])), before);
    EXPECT_EQ(RawDb(SavePath()).Rows("SELECT count(*) FROM save_store"), std::vector<std::string>{"0"});
}

// The same layout that the store creates. In the cases that use it the table is right, so the
// inserted row alone must cause the rejection.
const char* const kGoodTable =
    "CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL)";

// The first four cases have a wrong table, the other six a single bad row in a good one, which is
// enough to reject the whole file. 99999999999 is all digits but exceeds the int limit of
// 2147483647, and 1,,2 has an empty element. SQLite accepts NULL in a text primary key, so the
// NullKey insert succeeds and the store itself has to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveStoreDamagedTest,
    ::testing::Values(
        DamagedCase{"OtherTable", {"CREATE TABLE other(x)"}},
        DamagedCase{"MissingColumn", {"CREATE TABLE save_store(key TEXT PRIMARY KEY, value TEXT NOT NULL)"}},
        DamagedCase{
            "ExtraColumn",
            {"CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL, x)"}},
        DamagedCase{"NoPrimaryKey",
                    {"CREATE TABLE save_store(key TEXT, type TEXT NOT NULL, value TEXT NOT NULL)"}},
        DamagedCase{"UnknownType", {kGoodTable, "INSERT INTO save_store VALUES('k', 'float', '1.5')"}},
        DamagedCase{"BadInt", {kGoodTable, "INSERT INTO save_store VALUES('k', 'int', '12abc')"}},
        DamagedCase{"IntTooBig", {kGoodTable, "INSERT INTO save_store VALUES('k', 'int', '99999999999')"}},
        DamagedCase{"BadBool", {kGoodTable, "INSERT INTO save_store VALUES('k', 'bool', 'yes')"}},
        DamagedCase{"BadList", {kGoodTable, "INSERT INTO save_store VALUES('k', 'ints', '1,,2')"}},
        DamagedCase{"NullKey", {kGoodTable, "INSERT INTO save_store VALUES(NULL, 'int', '1')"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

TEST_F(SaveStoreTest, ChangingValuesItAlreadyHoldsNeedsNoMemory) {
    // The game saves counts after every landing and stamps the time every few seconds.
    SaveStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("0SaveResourcesDraw_Saw0Log", 1);
    store.SetBool("0SaveZONE1", false);
    // As long as the stamps used in the loop, 19 characters, so the text can be replaced within
    // the room it already takes. A longer text is not covered by this test.
    store.SetString("0OfflineEarnings", "2026-12-23 05:34:11");
    ASSERT_TRUE(store.Flush());

    const char* const stamps[] = {"2026-12-23 05:34:16", "2026-12-23 05:34:21"};
    // Taken after the flush, so opening the file and writing the first values do not count.
    std::size_t before = test_support::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        store.SetInt("0SaveResourcesDraw_Saw0Log", i);
        store.SetBool("0SaveZONE1", i % 2 == 0);
        store.SetString("0OfflineEarnings", stamps[i % 2]);
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);

    // Pending changes are counted by key, not by call: 300 sets on three keys leave three.
    EXPECT_EQ(store.PendingCount(), 3u);
    ASSERT_TRUE(store.Flush());
    // The last pass has i = 99, which leaves the number 99, the second stamp, and false stored as
    // 0 because 99 is odd.
    EXPECT_EQ(RawDb(SavePath()).Rows("SELECT key, value FROM save_store ORDER BY key"),
              (std::vector<std::string>{"0OfflineEarnings|2026-12-23 05:34:21",
                                        "0SaveResourcesDraw_Saw0Log|99", "0SaveZONE1|0"}));
}

TEST_F(SaveStoreTest, KeysFirstSetInPlayNeedNoMemoryAndAreWrittenLikeTheRest) {
    // A purchase writes the first values of its pads and containers under keys the file never held.
    std::vector<std::string> keys;
    // The key strings are built before the baseline is read, so their own memory stays out of the
    // count.
    for (int i = 0; i < 120; ++i)
        keys.push_back("0SaveResourcesProduction_Paper" + std::to_string(i) + "Board");
    {
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("0SaveLevel", 2);
        ASSERT_TRUE(store.Flush());

        const std::size_t before = test_support::AllocationCount();
        for (int i = 0; i < 120; ++i) {
            // Indexes divisible by 3 hold bools and the rest ints, 40 and 80 of them. The reads
            // after reopening follow this split: 0 and 117 are bools, 1 and 119 are ints.
            if (i % 3 == 0)
                store.SetBool(keys[static_cast<std::size_t>(i)], true);
            else
                store.SetInt(keys[static_cast<std::size_t>(i)], i);
        }
        // Zero means that the store already had room for 120 new keys and values when the loop
        // began. The test vouches for that number and no larger one.
        EXPECT_EQ(test_support::AllocationCount() - before, 0u);
        EXPECT_EQ(store.Count(), 121u);
        ASSERT_TRUE(store.Flush());
    }
    SaveStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    EXPECT_EQ(reopened.Count(), 121u);
    EXPECT_EQ(reopened.GetInt("0SaveLevel"), 2);
    EXPECT_TRUE(reopened.GetBool(keys[0]));
    EXPECT_EQ(reopened.GetInt(keys[1]), 1);
    EXPECT_EQ(reopened.GetInt(keys[119]), 119);
    EXPECT_TRUE(reopened.GetBool(keys[117]));
}

TEST_F(SaveStoreTest, AFlushWritesTheLastOfASetAndADelete) {
    {
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("back", 1);
        store.SetInt("gone", 2);
        ASSERT_TRUE(store.Flush());

        store.DeleteKey("back");
        store.SetInt("back", 3);  // deleted, then set again: written
        store.SetInt("gone", 4);
        store.DeleteKey("gone");  // changed, then deleted: removed
        store.SetInt("brief", 5);
        store.DeleteKey("brief");  // never written: nothing to remove
        // Each key counts once however often it changed, and "brief" counts too although the file
        // has no row for it, so six calls leave three.
        EXPECT_EQ(store.PendingCount(), 3u);
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    EXPECT_EQ(RawDb(SavePath()).Rows("SELECT key, value FROM save_store ORDER BY key"),
              std::vector<std::string>{"back|3"});
}
