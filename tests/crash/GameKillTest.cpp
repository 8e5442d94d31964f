// The real game, played headless with a timeline that adds coins and pauses (each pause saves) ten times a
// second, killed at a random moment. While it runs, a watcher copies the save file whenever no write is under
// way and notes the balance of each committed state it sees; every restart must load without a report and
// hold at least the last balance seen committed. MILL_GAME_KILLS sets the number of kills (10 by default).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/stores/PreferenceStore.h"
#include "platform/stores/SaveStore.h"

namespace fs = std::filesystem;

namespace {

std::string Timeline() {
    std::string text;
    for (int i = 0; i < 600; ++i) {
        double t = 2.0 + 0.1 * i;
        char line[160];
        std::snprintf(line, sizeof(line),
                      "{\"t\": %.2f, \"key\": \"S\"}\n{\"t\": %.2f, \"pause\": true}\n"
                      "{\"t\": %.2f, \"pause\": false}\n",
                      t, t + 0.02, t + 0.04);
        text += line;
    }
    return text;
}

// The balance of a consistent copy of the save, or -1 when the copy caught a write under way.
long long CommittedBalance(const std::string& save) {
    std::error_code ec;
    std::string journal = save + "-journal";
    if (fs::exists(journal, ec)) return -1;
    std::string before = ReadBytes(save);
    if (before.size() < 100 || fs::exists(journal, ec)) return -1;
    std::string after = ReadBytes(save);
    // The change counter (bytes 24-27) moves with every commit: equal copies without a journal are whole.
    if (after != before || fs::exists(journal, ec)) return -1;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(before.size()));
    std::memcpy(bytes, before.data(), before.size());
    long long balance = -1;
    if (sqlite3_deserialize(db, "main", bytes, static_cast<sqlite3_int64>(before.size()),
                            static_cast<sqlite3_int64>(before.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM save_store WHERE key = 'CurrencySoft'", -1, &st,
                               nullptr) == SQLITE_OK) {
            balance = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return balance;
}

}  // namespace

TEST(CrashConsistency, TheGameKilledWhileSavingRestartsFromItsLastSave) {
    int kills = 10;
    if (const char* n = std::getenv("MILL_GAME_KILLS")) kills = std::max(1, std::atoi(n));
    TempFolder folder;
    std::string data = folder.File("data"), save = data + "/Save_0.data";
    // The folder is there before the first start, as a player's is: a kill before the writer makes it would
    // otherwise leave the check nowhere to open the stores.
    fs::create_directories(data);
    std::string timeline = folder.File("coins.jsonl");
    WriteBytes(timeline, Timeline());
    std::string mill = std::string(MILL_BINARY_DIR) + "/src/app/mill";
    std::string content = std::string(MILL_SOURCE_DIR) + "/content";
    std::mt19937 random(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()) + 5u);
    std::uniform_int_distribution<int> runMillis(300, 2500);

    long long loaded = 0;  // the balance the last restart read
    int unloadable = 0, lost = 0, seenCommits = 0;
    for (int kill = 0; kill < kills; ++kill) {
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            // Far longer than any kill comes: headless play runs thousands of game seconds a second.
            // --dev: the timeline's money key makes every save differ from the one before.
            execl(mill.c_str(), mill.c_str(), "--headless", "--dev", "--seconds", "1000000", "--data-dir",
                  data.c_str(), "--content", content.c_str(), "--input", timeline.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(runMillis(random));
        long long committed = loaded;
        while (std::chrono::steady_clock::now() < end) {
            long long b = CommittedBalance(save);
            if (b > committed) {
                committed = b;
                ++seenCommits;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself (exit " << WEXITSTATUS(status) << ")";

        eng::LogCapture log;
        eng::SaveStore store;
        eng::PreferenceStore preferences;
        bool clean = store.Open(save) && preferences.Open(data + "/Preferences.db") && log.Entries().empty();
        for (auto& e : fs::directory_iterator(data))
            clean = clean && e.path().string().find(".damaged-") == std::string::npos;
        if (!clean) {
            ++unloadable;
            ADD_FAILURE() << "kill " << kill << ": the save did not load cleanly"
                          << (log.Entries().empty() ? "" : ": " + log.Entries()[0].message);
            break;
        }
        long long balance = store.GetInt("CurrencySoft", 0);
        if (balance < committed) {
            ++lost;
            ADD_FAILURE() << "kill " << kill << ": " << committed << " coins were saved, the restart reads "
                          << balance;
            break;
        }
        loaded = balance;
    }
    std::printf(
        "game crash check: %d kills, %d saves seen committed, %lld coins at the end, %d unloadable, %d "
        "lost\n",
        kills, seenCommits, loaded, unloadable, lost);
    EXPECT_EQ(unloadable, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(seenCommits, 0) << "no save was seen: the game never reached the map";
}
