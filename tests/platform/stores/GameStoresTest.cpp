/*
 * Checks where the game's data folder is found and how the save and preference stores behave as a
 * pair belonging to one engine. The folder tests change environment variables through ScopedEnv,
 * which undoes each change on leaving its scope. The store tests open both files in a temporary
 * folder, change values through the stores, and judge the result through a separate database
 * connection or by opening the stores again. Preferences and save values differ in when they reach
 * the disk, and the pause and quit test pins that down for the save file.
 */
#include "platform/stores/GameStores.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "RawDb.h"
#include "TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/stores/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // A null value unsets the variable. The name is kept as a pointer, so it must outlive this
    // object; the string literals used here do.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

  private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderTest, OverrideThenXdgThenHome) {
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-data");
    ScopedEnv home("HOME", "/tmp/home-of-player");
    EXPECT_EQ(eng::DataFolderPath("/given/dir"), "/given/dir");
    EXPECT_EQ(eng::DataFolderPath(), "/tmp/xdg-data/mill");
    {
        // Scopes nest: when this one ends, the variable is back at /tmp/xdg-data, which is then
        // what the next scope saves and later restores.
        ScopedEnv relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
        EXPECT_EQ(eng::DataFolderPath(), "/tmp/home-of-player/.local/share/mill");
    }
    ScopedEnv none("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(eng::DataFolderPath(), "/tmp/home-of-player/.local/share/mill");
}

TEST(DataFolderTest, PrepareCreatesTheFolderOrSaysWhyNot) {
    TempFolder folder;
    std::string nested = folder.File("a/b/mill");
    EXPECT_EQ(eng::PrepareDataFolder(nested), nested);
    EXPECT_TRUE(fs::is_directory(nested));

    WriteBytes(folder.File("plain-file"), "x");
    eng::LogCapture log;
    // No folder can be made below a plain file, so the result is an empty path together with one
    // message that names the path.
    EXPECT_EQ(eng::PrepareDataFolder(folder.File("plain-file/mill")), "");
    EXPECT_EQ(log.Count("plain-file"), 1);
}

// The engine is declared after the folder and so is destroyed before it, while the files its
// stores use still have a place to be.
class GameStoresTest : public ::testing::Test {
  protected:
    TempFolder folder;
    eng::Engine engine;
};

TEST_F(GameStoresTest, OpensBothFilesInTheDataFolder) {
    auto& stores = eng::GameStores::Of(engine).Open(folder.File("data"));
    EXPECT_EQ(stores.Folder(), folder.File("data"));
    EXPECT_TRUE(fs::exists(folder.File("data/Save_0.data")));
    EXPECT_TRUE(fs::exists(folder.File("data/Preferences.db")));
    EXPECT_TRUE(stores.save().HasFile());
    EXPECT_TRUE(stores.preferences().HasFile());
    EXPECT_EQ(&eng::GameStores::Of(engine), &stores);
}

TEST_F(GameStoresTest, TheSaveFileIsWrittenOnPauseAndQuitOnly) {
    eng::GameStores::Of(engine).Open(folder.Path());
    eng::GameStores::Of(engine).WriteOnPauseAndQuit();
    RawDb raw(folder.File("Save_0.data"));
    // Counts through a second connection, which sees just what has been committed to the file and
    // not what the store still holds in memory.
    auto count = [&] { return raw.Rows("SELECT count(*) FROM save_store")[0]; };

    eng::GameStores::Of(engine).save().SetInt("a", 1);
    engine.NotifyApplicationPause(false);  // resuming writes nothing
    EXPECT_EQ(count(), "0");
    engine.NotifyApplicationPause(true);
    EXPECT_EQ(count(), "1");

    eng::GameStores::Of(engine).save().SetInt("b", 2);
    // Still 1, because setting a value leaves the file alone until the next pause or quit.
    EXPECT_EQ(count(), "1");
    engine.NotifyQuit();
    EXPECT_EQ(count(), "2");

    // Reopened stores are reached by the same subscriptions; closed ones are skipped.
    eng::GameStores::Of(engine).Close();
    engine.NotifyQuit();
}

// Writes that need not wait for the disk still reach the files, and the choice holds for stores reopened
// after it.
TEST_F(GameStoresTest, UnsynchronousStoresStillWriteTheirFiles) {
    struct Case {
        // Also names the case's subfolder, so the two cases do not share files.
        const char* name;
        bool beforeOpen;
    };
    for (const Case& c : {Case{"chosen before opening", true}, Case{"chosen once open", false}}) {
        SCOPED_TRACE(c.name);
        const std::string dir = folder.File(c.name);
        eng::Engine running;
        auto& stores = eng::GameStores::Of(running);
        if (c.beforeOpen) stores.SetSynchronous(false);
        stores.Open(dir);
        // Checks the default as well: a store opened without an earlier choice is synchronous, one
        // opened after the choice is not.
        EXPECT_EQ(stores.save().Synchronous(), !c.beforeOpen);
        if (!c.beforeOpen) stores.SetSynchronous(false);
        EXPECT_FALSE(stores.save().Synchronous());
        EXPECT_FALSE(stores.preferences().Synchronous());
        stores.save().SetInt("coins", 12);
        stores.preferences().SetInt("sound", 0);
        EXPECT_TRUE(stores.Flush());
        // Opening the same folder again makes both stores load from their files, which proves that
        // the values arrived there and that the setting outlives the reopening.
        stores.Open(dir);
        EXPECT_FALSE(stores.save().Synchronous()) << "reopened";
        EXPECT_EQ(stores.save().GetInt("coins"), 12);
        // The default of 1 differs from the stored 0, so a lost value would show.
        EXPECT_EQ(stores.preferences().GetInt("sound", 1), 0);
        stores.SetSynchronous(true);
        EXPECT_TRUE(stores.save().Synchronous());
        EXPECT_TRUE(stores.preferences().Synchronous());
    }
}

TEST_F(GameStoresTest, UseBeforeOpenKeepsValuesInMemoryAndSaysSo) {
    eng::LogCapture log;
    eng::GameStores::Of(engine).preferences().SetInt("x", 1);
    EXPECT_EQ(eng::GameStores::Of(engine).preferences().GetInt("x"), 1);
    EXPECT_FALSE(eng::GameStores::Of(engine).save().HasFile());
    // One message in all, although both stores were used before opening.
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace

namespace {

TEST_F(GameStoresTest, EachEngineHasStoresOfItsOwn) {
    eng::Engine other;
    // OpenInMemory returns the stores, so calls can be chained. The same key is then looked up in
    // the other engine, where it must be absent.
    eng::GameStores::Of(engine).OpenInMemory().save().SetInt("a", 1);
    eng::GameStores::Of(other).OpenInMemory();
    EXPECT_NE(&eng::GameStores::Of(engine), &eng::GameStores::Of(other));
    EXPECT_FALSE(eng::GameStores::Of(other).save().HasKey("a"));
    EXPECT_EQ(eng::GameStores::Of(engine).save().GetInt("a"), 1);
}

}  // namespace
