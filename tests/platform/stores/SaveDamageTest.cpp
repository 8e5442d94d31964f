// What the save store does with values of the wrong type, with folders that do not take files, and how much
// a flush writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <optional>

#include "RawDb.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/stores/PreferenceStore.h"
#include "platform/stores/SaveStore.h"

namespace fs = std::filesystem;
using eng::SaveStore;

namespace {

// Gives each test a temporary folder, a way to plant rows in a save file without going through the
// store, and a list of the copies the store has set aside. Tests compare those copies byte for
// byte with the file as it was before the store opened it.
class SaveDamageTest : public ::testing::Test {
  protected:
    std::string SavePath() const { return folder.File("Save_0.data"); }
    // Finds copies of any store file in the folder by the ".damaged-" in their names. The order is
    // whatever the directory gives, so callers rely on the list having one entry or none.
    std::vector<std::string> Kept() const {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(folder.Path())) {
            std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos) names.push_back(name);
        }
        return names;
    }
    // A save file holding one row as the game's tools would write it.
    void WriteRow(const std::string& key, const std::string& type, const std::string& value) {
        // Opened and closed within the call, so the row is on disk when the function returns and
        // the caller can read the file's bytes.
        RawDb raw(SavePath());
        ASSERT_TRUE(
            raw.Exec("CREATE TABLE IF NOT EXISTS save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                     "value TEXT NOT NULL)"));
        // Key, type and value are pasted into the statement as they are, so they must not contain
        // a single quote.
        ASSERT_TRUE(raw.Exec("INSERT OR REPLACE INTO save_store VALUES('" + key + "', '" + type + "', '" +
                             value + "')"));
    }
    TempFolder folder;
};

TEST_F(SaveDamageTest, AValueOfAnotherTypeIsReportedAndTheFileCopiedBeforeTheGameOverwritesIt) {
    // One mismatch: the type and value planted in the file, the read that asks for another type
    // and checks that it gets its default, and the words the message uses for both types.
    struct Case {
        const char* type;
        const char* value;
        const char* held;  // as the message says it
        std::function<void(SaveStore&)> read;
        const char* wanted;
    };
    // In the second row the text "1" would pass as a number, yet the int read must still yield its
    // default of 7: the stored type decides, not what the value looks like.
    const Case cases[] = {
        {"text", "lots", "a text", [](SaveStore& s) { EXPECT_EQ(s.GetInt("CurrencySoft", 7), 7); }, "an int"},
        {"bool", "1", "a bool", [](SaveStore& s) { EXPECT_EQ(s.GetInt("CurrencySoft", 7), 7); }, "an int"},
        {"int", "3", "an int",
         [](SaveStore& s) { EXPECT_EQ(s.GetInts("CurrencySoft", {0}), std::vector<int>{0}); },
         "a list of ints"},
        {"ints", "1,2", "a list of ints",
         [](SaveStore& s) { EXPECT_EQ(s.GetString("CurrencySoft", "d"), "d"); }, "a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Copies from the previous case would otherwise be counted with this one's.
        for (auto& name : Kept()) fs::remove(folder.File(name));
        fs::remove(SavePath());
        WriteRow("CurrencySoft", c.type, c.value);
        WriteRow("CurrencyHard", "int", "5");
        std::string before = ReadBytes(SavePath());

        eng::LogCapture log;
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        // Opening is silent, because every stored value fits its own type. The mismatch appears
        // when a reader asks for a different one.
        EXPECT_TRUE(log.Entries().empty());
        c.read(store);
        c.read(store);  // read again: still one report
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& m = log.Entries()[0].message;
        // For the first row this looks for: key "CurrencySoft" holds a text, not an int.
        EXPECT_NE(m.find(std::string("key \"CurrencySoft\" holds ") + c.held + ", not " + c.wanted),
                  std::string::npos)
            << m;
        auto kept = Kept();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(m.find(kept[0]), std::string::npos) << m;
        EXPECT_EQ(ReadBytes(folder.File(kept[0])), before);
        ASSERT_EQ(store.Damage().size(), 1u);
        // One unusable value is not a fresh start: the rest of the file is loaded and used, which
        // is what sets this apart from a file that is no save at all.
        EXPECT_FALSE(store.StartedFresh());
        EXPECT_EQ(store.Damage()[0].keptAs, folder.File(kept[0]));

        // The other values are good and stay; the game may now write its own value.
        EXPECT_EQ(store.GetInt("CurrencyHard"), 5);
        // The overwrite reaches the save file, while the copy must keep the old bytes. This is why
        // the copy has to be made at the read, before the game can replace the value.
        store.SetInt("CurrencySoft", 0);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(ReadBytes(folder.File(kept[0])), before);
    }
}

TEST_F(SaveDamageTest, AWrongTypeTheGameItselfSetIsLoggedWithoutACopy) {
    // The temporary store creates the save file and is gone at the end of the statement, so the
    // second store opens a file that already exists.
    ASSERT_TRUE(SaveStore().Open(SavePath()));
    eng::LogCapture log;
    SaveStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    // The mismatch comes from this run and not from the file, so there is nothing on disk worth
    // preserving: one message, no copy and no entry in the damage list.
    store.SetString("k", "x");
    EXPECT_EQ(store.GetInt("k", 4), 4);
    EXPECT_EQ(log.Count("key \"k\" holds a text, not an int"), 1);
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(store.Damage().empty());
}

TEST_F(SaveDamageTest, AnIntOutsideWhatItsReaderHoldsReadsAsTheNearestHeldValueReportedOnceAndKept) {
    // One stored number with the range its reader accepts, an optional replacement for numbers
    // outside it, the expected result and the message.
    struct Case {
        const char* stored;
        int min, max;
        std::optional<int> instead;
        int reads;
        const char* says;
    };
    // -5 is below 0 and reads as 0; 1000000 is above 24 and reads as 24. In the last two rows the
    // replacement 1 is also the nearest bound, so either rule gives the same result.
    const Case cases[] = {
        {"-5", 0, 2147483647, std::nullopt, 0, "key \"k\" holds -5, outside 0 to 2147483647; it reads as 0"},
        {"1000000", 0, 24, std::nullopt, 24, "key \"k\" holds 1000000, outside 0 to 24; it reads as 24"},
        {"7", 1, 1, 1, 1, "key \"k\" holds 7, outside 1 to 1; it reads as 1"},
        {"-2147483648", 1, 9, 1, 1, "holds -2147483648, outside 1 to 9; it reads as 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (auto& name : Kept()) fs::remove(folder.File(name));
        fs::remove(SavePath());
        WriteRow("k", "int", c.stored);
        WriteRow("other", "int", "3");
        std::string before = ReadBytes(SavePath());

        eng::LogCapture log;
        {
            SaveStore store;
            ASSERT_TRUE(store.Open(SavePath()));
            // The default 5 must not appear here: it is for absent keys, while a stored number
            // outside the range gives a bound or the replacement. The second read checks that the
            // report is not repeated.
            EXPECT_EQ(store.GetIntWithin("k", 5, c.min, c.max, c.instead), c.reads);
            EXPECT_EQ(store.GetIntWithin("k", 5, c.min, c.max, c.instead), c.reads);
            EXPECT_EQ(store.GetIntWithin("other", 5, 0, 2), 2);   // a second key is a second report
            EXPECT_EQ(store.GetIntWithin("absent", 5, 0, 2), 5);  // absent: the default, whatever the range
            // Two keys were out of range and one of them was read twice, so two reports are right;
            // the absent key adds none.
            ASSERT_EQ(log.Count("holds"), 2);
            EXPECT_EQ(log.Count(c.says), 1) << log.Entries()[0].message;
            EXPECT_EQ(log.Entries()[0].level, eng::LogLevel::Warning);
            auto kept = Kept();
            ASSERT_EQ(kept.size(), 1u);  // one copy a run, taken before anything was written over
            EXPECT_EQ(ReadBytes(folder.File(kept[0])), before);
            // Both reports name the same copy, so either message alone leads to the kept file.
            EXPECT_EQ(log.Count("kept as " + folder.File(kept[0])), 2);
            EXPECT_EQ(store.Damage().size(), 2u);
            EXPECT_FALSE(store.StartedFresh());
            // The corrected values count as changes, so this flush writes them. The block then
            // closes the store before the file is looked at from outside.
            ASSERT_TRUE(store.Flush());
        }
        // The file now holds values the game can take: the next run reads them without a word.
        RawDb raw(SavePath());
        EXPECT_EQ(raw.Rows("SELECT value FROM save_store WHERE key = 'k'"),
                  std::vector<std::string>{std::to_string(c.reads)});
        // Emptied so that the check at the end sees what the second run logs and nothing from the
        // first.
        log.Clear();
        SaveStore again;
        ASSERT_TRUE(again.Open(SavePath()));
        EXPECT_EQ(again.GetIntWithin("k", 5, c.min, c.max, c.instead), c.reads);
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(SaveDamageTest, AnOutOfRangeIntTheGameItselfSetIsLoggedWithoutACopy) {
    ASSERT_TRUE(SaveStore().Open(SavePath()));
    eng::LogCapture log;
    SaveStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    // Set in this run and not loaded, so 99 is reduced to 10 with a message, but the file is not
    // copied and no damage is recorded.
    store.SetInt("k", 99);
    EXPECT_EQ(store.GetIntWithin("k", 0, 0, 10), 10);
    EXPECT_EQ(log.Count("Save store: key \"k\" holds 99, outside 0 to 10; it reads as 10"), 1);
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(store.Damage().empty());
}

// Preferences follow the same range rule as the save store, with one difference: the corrected
// number goes to the file without a flush.
TEST_F(SaveDamageTest, APreferenceOutsideItsRangeReadsAsTheNearestBoundOnceAndTheFileIsKept) {
    const std::string path = folder.File("Preferences.db");
    {
        eng::PreferenceStore prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetInt("0LogPileSizeProductionCapacity", 2147483647);
        prefs.SetInt("0WalkSpeedPlayerSpeed", -3);
    }
    // Read after the first store has closed and before the second opens, so these are the bytes
    // the copy must match.
    const std::string before = ReadBytes(path);
    eng::LogCapture log;
    {
        eng::PreferenceStore prefs;
        ASSERT_TRUE(prefs.Open(path));
        // 2147483647 is above 4 and reads as 4; -3 is below 0 and reads as 0. The repeated read
        // must not add a report, and the absent key returns its default of 1.
        EXPECT_EQ(prefs.GetIntWithin("0LogPileSizeProductionCapacity", 0, 0, 4), 4);
        EXPECT_EQ(prefs.GetIntWithin("0LogPileSizeProductionCapacity", 0, 0, 4), 4);
        EXPECT_EQ(prefs.GetIntWithin("0WalkSpeedPlayerSpeed", 0, 0, 4), 0);
        EXPECT_EQ(prefs.GetIntWithin("none", 1, 0, 4), 1);
    }
    EXPECT_EQ(log.Count("key \"0LogPileSizeProductionCapacity\" holds 2147483647, outside 0 to 4; it reads "
                        "as 4, and the file was kept as"),
              1);
    EXPECT_EQ(log.Count("key \"0WalkSpeedPlayerSpeed\" holds -3, outside 0 to 4; it reads as 0"), 1);
    auto kept = Kept();
    // Two keys were corrected but there is one copy. It must date from before the first
    // correction, or it would not equal the earlier bytes.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(folder.File(kept[0])), before);
    RawDb raw(path);
    EXPECT_EQ(raw.Rows("SELECT key, value FROM preferences ORDER BY key"),
              (std::vector<std::string>{"0LogPileSizeProductionCapacity|4", "0WalkSpeedPlayerSpeed|0"}));
}

TEST_F(SaveDamageTest, AWholeFileThatIsNotASaveIsKeptAsideAndTheStoreSaysItStartedFresh) {
    // One byte, a hundred zero bytes, and a database header cut short: the text has 15 characters,
    // while SQLite's header string ends with a null as its sixteenth byte.
    for (std::string bytes : {std::string("x"), std::string(100, '\0'), std::string("SQLite format 3")}) {
        SCOPED_TRACE(bytes.size());
        for (auto& name : Kept()) fs::remove(folder.File(name));
        WriteBytes(SavePath(), bytes);
        eng::LogCapture log;
        SaveStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        EXPECT_EQ(log.Count("not a database"), 1);
        EXPECT_TRUE(store.StartedFresh());
        // The first call returns true and the second false, so a caller can tell the player about
        // the lost progress a single time.
        EXPECT_TRUE(store.AcknowledgeFreshStart());
        EXPECT_FALSE(store.AcknowledgeFreshStart());  // once a run
        auto kept = Kept();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(folder.File(kept[0])), bytes);
    }
}

TEST_F(SaveDamageTest, AFolderThatTakesNoFileSaysCannotWriteAndLeavesNothing) {
    // /proc takes no new files, even for root; a path below a plain file is not a folder at all.
    WriteBytes(folder.File("plain"), "x");
    // Both places refuse a new file for different reasons, and the store must describe them alike:
    // not writable, with no word of damage or of a copy, because there was no file to begin with.
    for (std::string path :
         {std::string("/proc/mill-save-test.data"), folder.File("plain") + "/Save_0.data"}) {
        SCOPED_TRACE(path);
        eng::LogCapture log;
        SaveStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_EQ(log.Count("cannot be written"), 1);
        EXPECT_EQ(log.Count("damaged"), 0);
        EXPECT_EQ(log.Count("kept"), 0);
        EXPECT_FALSE(store.StartedFresh());
        EXPECT_FALSE(store.AcknowledgeFreshStart());
        store.SetInt("x", 1);
        // After a failed opening the store goes on in memory, so the game can still set values and
        // a flush reports success.
        EXPECT_TRUE(store.Flush());  // in memory: nothing to write, nothing to fail
        eng::PreferenceStore prefs;
        EXPECT_FALSE(prefs.Open(path));
    }
    EXPECT_TRUE(Kept().empty());
}

TEST_F(SaveDamageTest, AFullDiskSaysCannotWriteAndLeavesNoEmptyFiles) {
    // A file size limit of 0 makes every write fail as on a full disk.
    struct sigaction ignore {};
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the store can handle.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, nullptr);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit none = saved;
    // Just the soft limit is lowered. The hard limit stays, so the process is allowed to raise the
    // soft one again afterwards.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    bool opened;
    // Results are carried out of the block and checked once the limit is back, since the test's
    // own output may go to a file as well. The store is also gone by then, so it cannot write
    // after the limit is lifted.
    std::vector<eng::LogEntry> entries;
    {
        eng::LogCapture log;
        SaveStore store;
        opened = store.Open(SavePath());
        entries = log.Entries();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(opened);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("cannot be written"), std::string::npos) << entries[0].message;
    EXPECT_EQ(entries[0].message.find("damaged"), std::string::npos) << entries[0].message;
    // A failed opening must not leave an empty file behind, which a later run would find in the
    // save's place.
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(Kept().empty());
}

TEST_F(SaveDamageTest, AFlushWritesOnlyWhatChanged) {
    SaveStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    // Together with "coins" and "gone" this makes 1002 rows, enough for a flush that rewrites
    // everything to stand out in the log table below.
    for (int i = 0; i < 1000; ++i) store.SetInt("unknown" + std::to_string(i), i);
    store.SetInt("coins", 1);
    store.SetString("gone", "soon");
    ASSERT_TRUE(store.Flush());
    {
        RawDb raw(SavePath());
        // The database itself keeps the record: triggers add a line for each row inserted into or
        // deleted from the save table. They are created after the first flush, so its 1002 inserts
        // are not in it.
        ASSERT_TRUE(raw.Exec("CREATE TABLE writes(what TEXT)"));
        ASSERT_TRUE(
            raw.Exec("CREATE TRIGGER w AFTER INSERT ON save_store BEGIN INSERT INTO writes VALUES('set ' || "
                     "NEW.key); END"));
        ASSERT_TRUE(
            raw.Exec("CREATE TRIGGER d AFTER DELETE ON save_store BEGIN INSERT INTO writes VALUES('delete ' "
                     "|| OLD.key); END"));
    }
    SaveStore reopened;
    ASSERT_TRUE(reopened.Open(SavePath()));
    reopened.SetInt("coins", 2);
    reopened.SetInt("unknown5", 5);  // the value it already holds
    reopened.DeleteKey("gone");
    // Two changes, not three: setting the value a key already holds is no change, while a deletion
    // counts as one.
    EXPECT_EQ(reopened.PendingCount(), 2u);
    ASSERT_TRUE(reopened.Flush());
    EXPECT_FALSE(reopened.IsDirty());
    ASSERT_TRUE(reopened.Flush());  // nothing pending: nothing written
    RawDb raw(SavePath());
    EXPECT_EQ(raw.Rows("SELECT what FROM writes ORDER BY what"),
              (std::vector<std::string>{"delete gone", "set coins"}));
    // 1002 rows less the deleted one.
    EXPECT_EQ(raw.Rows("SELECT count(*) FROM save_store"), std::vector<std::string>{"1001"});

    // Clearing the store and setting a key writes the clear and that key.
    reopened.DeleteAll();
    // Set after the clear, so it must survive it: the flush has to apply the two in the order they
    // were made, leaving this single row.
    reopened.SetInt("fresh", 1);
    ASSERT_TRUE(reopened.Flush());
    EXPECT_EQ(raw.Rows("SELECT key, value FROM save_store"), std::vector<std::string>{"fresh|1"});
}

}  // namespace
