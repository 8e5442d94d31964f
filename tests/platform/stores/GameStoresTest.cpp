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
    EXPECT_EQ(eng::PrepareDataFolder(folder.File("plain-file/mill")), "");
    EXPECT_EQ(log.Count("plain-file"), 1);
}

class GameStoresTest : public ::testing::Test {
  protected:
    void TearDown() override { eng::GameStores::Close(); }
    TempFolder folder;
};

TEST_F(GameStoresTest, OpensBothFilesInTheDataFolder) {
    auto& stores = eng::GameStores::Open(folder.File("data"));
    EXPECT_EQ(stores.Folder(), folder.File("data"));
    EXPECT_TRUE(fs::exists(folder.File("data/Save_0.data")));
    EXPECT_TRUE(fs::exists(folder.File("data/Preferences.db")));
    EXPECT_TRUE(stores.save().HasFile());
    EXPECT_TRUE(stores.preferences().HasFile());
    EXPECT_EQ(&eng::GameStores::Get(), &stores);
}

TEST_F(GameStoresTest, TheSaveFileIsWrittenOnPauseAndQuitOnly) {
    eng::Engine engine;
    eng::GameStores::Open(folder.Path());
    eng::GameStores::WriteOnPauseAndQuit(engine);
    RawDb raw(folder.File("Save_0.data"));
    auto count = [&] { return raw.Rows("SELECT count(*) FROM save_store")[0]; };

    eng::GameStores::Get().save().SetInt("a", 1);
    engine.NotifyApplicationPause(false);  // resuming writes nothing
    EXPECT_EQ(count(), "0");
    engine.NotifyApplicationPause(true);
    EXPECT_EQ(count(), "1");

    eng::GameStores::Get().save().SetInt("b", 2);
    EXPECT_EQ(count(), "1");
    engine.NotifyQuit();
    EXPECT_EQ(count(), "2");

    // Reopened stores are reached by the same subscriptions; closed ones are skipped.
    eng::GameStores::Close();
    engine.NotifyQuit();
}

TEST_F(GameStoresTest, UseBeforeOpenKeepsValuesInMemoryAndSaysSo) {
    eng::GameStores::Close();
    eng::LogCapture log;
    eng::GameStores::Get().preferences().SetInt("x", 1);
    EXPECT_EQ(eng::GameStores::Get().preferences().GetInt("x"), 1);
    EXPECT_FALSE(eng::GameStores::Get().save().HasFile());
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
