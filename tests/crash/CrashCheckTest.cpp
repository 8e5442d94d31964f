// Kills a process at random moments while it saves, and checks after every kill that a restart loads the
// last committed state: no damage report, nothing kept aside, every row as the committed round left it.
// MILL_CRASH_KILLS sets the number of kills (100 by default; ./dev crash N runs more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "SaveRounds.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/stores/PreferenceStore.h"
#include "platform/stores/SaveStore.h"

namespace fs = std::filesystem;

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const std::string& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::string writer = std::string(MILL_BINARY_DIR) + "/tests/crash/crash_writer";
        execl(writer.c_str(), writer.c_str(), dataDir.c_str(), "1000000", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof(buffer))) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// The number after the last line starting with `word`, or -1.
int LastNumber(const std::string& text, const std::string& word) {
    auto at = text.rfind("\n" + word + " ");
    if (at == std::string::npos)
        at = text.rfind(word + " ", 0) == 0 ? 0 : std::string::npos;
    else
        at += 1;
    if (at == std::string::npos) return -1;
    return std::atoi(text.c_str() + at + word.size() + 1);
}

crash::SavedRows Rows(const std::string& path) {
    crash::SavedRows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM save_store", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + "|" +
                reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

}  // namespace

TEST(CrashConsistency, EveryKillLeavesTheLastCommittedState) {
    int kills = 100;
    if (const char* n = std::getenv("MILL_CRASH_KILLS")) kills = std::max(1, std::atoi(n));
    TempFolder folder;
    std::string data = folder.File("data");
    std::string save = data + "/Save_0.data", prefs = data + "/Preferences.db";
    // The folder is there before the first start, as a player's is: a kill before the writer makes it would
    // otherwise leave the check nowhere to open the stores.
    fs::create_directories(data);
    std::mt19937 random(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()) + 17u);
    // Start-up takes some milliseconds; the kill lands anywhere from the open to several flushes later.
    std::uniform_int_distribution<int> delayMicros(0, 60000);

    int unloadable = 0, lost = 0, duringFlush = 0, verified = 0;
    for (int kill = 0; kill < kills; ++kill) {
        Child child = Spawn(data);
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child.pid, SIGKILL);
        std::string said = ReadAll(child.out);
        int status = 0;
        waitpid(child.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << said;

        // What must be in the file: the last round said to be committed, or the one after it when the kill
        // fell between the commit and its line.
        int committed = LastNumber(said, "committed");
        int flushing = LastNumber(said, "flushing");
        int opened = LastNumber(said, "opened");
        if (opened >= 0 && opened != verified) {
            ++lost;
            ADD_FAILURE() << "kill " << kill << ": the writer opened round " << opened
                          << ", the last check saw " << verified;
            break;
        }
        int low = verified, high = verified;
        if (committed >= 0) {
            low = committed;
            high = committed + 1;
        } else if (flushing >= 0) {
            high = flushing;
        }
        if (flushing > committed) ++duringFlush;

        // The restart: the stores open without a word and nothing is kept aside.
        eng::LogCapture log;
        {
            eng::SaveStore store;
            eng::PreferenceStore preferences;
            bool ok = store.Open(save) && preferences.Open(prefs);
            bool clean = ok && log.Entries().empty() && !store.StartedFresh();
            for (auto& e : fs::directory_iterator(data))
                clean = clean && e.path().string().find(".damaged-") == std::string::npos;
            if (!clean) {
                ++unloadable;
                ADD_FAILURE() << "kill " << kill << ": the save did not load cleanly"
                              << (log.Entries().empty() ? "" : ": " + log.Entries()[0].message);
                break;
            }
            int round = store.GetInt("round", 0);
            if (round < low || round > high || Rows(save) != crash::StateAfter(round)) {
                ++lost;
                ADD_FAILURE() << "kill " << kill << ": rounds " << low << " to " << high
                              << " could be in the file, it holds round " << round;
                break;
            }
            verified = round;
            int preferenceRound = preferences.GetInt("round", 0);
            if (preferenceRound < round || preferenceRound > round + 1) {
                ++lost;
                ADD_FAILURE() << "kill " << kill << ": the preference says round " << preferenceRound
                              << ", the save " << round;
                break;
            }
        }
    }
    std::printf(
        "crash check: %d kills, %d inside a flush, %d rounds committed, %d unloadable, %d lost commits\n",
        kills, duringFlush, verified, unloadable, lost);
    EXPECT_EQ(unloadable, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(duringFlush, 0) << "no kill landed inside a flush: the check proved little";
}
