// The autoplayer on the shipped maps from a fresh data folder with a fixed seed, through the command line:
// what pacing.json reports holds for a good player today, and a second run with the seed plays the same.
// Everything is game time, so the figures are exact.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Longer than every target of map 0 as it stands, and bounded for the suite.
constexpr const char* kGameSeconds = "600";

struct SimRun {
    int exitCode = -1;
    std::string output;
    json pacing;
    fs::path report;
};

SimRun Sim(const fs::path& dir, const std::string& name, const std::string& extra = "",
           const char* seconds = kGameSeconds) {
    SimRun run;
    run.report = dir / name;
    const fs::path log = dir / (name + ".log");
    std::string cmd = std::string(MILL_BINARY_DIR) + "/src/app/mill sim --maps 0,1 --seed 7 --seconds " +
                      seconds + extra + " --data-dir " + (dir / (name + "-data")).string() + " --report " +
                      run.report.string() + " --content " + MILL_SOURCE_DIR + "/content > " + log.string() +
                      " 2>&1";
    int rc = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream out(log);
    run.output = std::string(std::istreambuf_iterator<char>(out), {});
    std::ifstream in(run.report / "pacing.json");
    if (in) run.pacing = json::parse(in, nullptr, false);
    return run;
}

class AutoPlayerRunTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("mill-sim-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        first = new SimRun(Sim(dir, "first"));
    }
    static void TearDownTestSuite() {
        delete first;
        fs::remove_all(dir);
    }
    static fs::path dir;
    static SimRun* first;
};
fs::path AutoPlayerRunTest::dir;
SimRun* AutoPlayerRunTest::first = nullptr;

TEST_F(AutoPlayerRunTest, APlayerFromTheStartMoneyMeetsTodaysTargets) {
    ASSERT_EQ(first->exitCode, 0) << first->output;
    const json& p = first->pacing;
    ASSERT_TRUE(p.is_object()) << "no pacing.json in " << first->report;
    EXPECT_EQ(p["seed"], 7);
    EXPECT_LE(p["game_seconds"].get<double>(), 600.0);

    // Within a minute the start money has bought the first pad; within four the first level is done.
    ASSERT_FALSE(p["first_purchase"].is_null());
    EXPECT_LE(p["first_purchase"].get<double>(), 60.0);
    ASSERT_FALSE(p["first_level_up"].is_null());
    EXPECT_LE(p["first_level_up"].get<double>(), 240.0);
    // Never a minute with nothing to afford and nothing to carry, collect or serve.
    EXPECT_LE(p["waits"]["longest_seconds"].get<double>(), 60.0);

    // The purchases come in time order; the first areas open once each, in the map's order, at the price their
    // pads showed (upgrade pads sell again, a level at a time).
    const json& bought = p["purchases"];
    ASSERT_GE(bought.size(), 3u);
    std::map<std::string, std::vector<int>> prices;
    std::vector<std::string> order;
    double last = 0;
    for (const json& b : bought) {
        EXPECT_GE(b["t"].get<double>(), last);
        last = b["t"].get<double>();
        const std::string pad = b["pad"].get<std::string>();
        if (prices[pad].empty()) order.push_back(pad);
        prices[pad].push_back(b["price"].get<int>());
        EXPECT_GT(b["price"].get<int>(), 0) << pad;
    }
    EXPECT_EQ(prices["pad_log_yard"], std::vector<int>{100});
    EXPECT_EQ(prices["pad_shop"], std::vector<int>{60});
    EXPECT_EQ(prices["pad_saw"], std::vector<int>{150});
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"pad_log_yard", "pad_shop", "pad_saw"}));

    // Minute by minute the money adds up: 180 start coins and what sold, less what was spent.
    int income = 0, spent = 0;
    for (const json& m : p["per_minute"]) {
        income += m["income"].get<int>();
        spent += m["spent"].get<int>();
        EXPECT_GE(m["balance"].get<int>(), 0);
    }
    EXPECT_EQ(p["per_minute"].back()["balance"].get<int>(), income - spent);
    int paid = 0;
    for (const json& b : bought) paid += b["price"].get<int>();
    EXPECT_EQ(spent, paid) << "every coin spent went into a purchase";

    // The machines it opened ran, and their idle time is part of their open time.
    bool sawRan = false;
    for (const json& m : p["machines"]) {
        EXPECT_LE(m["idle_seconds"].get<double>(), m["open_seconds"].get<double>() + 1e-6) << m["machine"];
        if (m["machine"] == "map 0: saw")
            sawRan = m["open_seconds"].get<double>() > m["idle_seconds"].get<double>();
    }
    EXPECT_TRUE(sawRan) << "the saw was bought and fed";

    for (const char* plot : {"balance.svg", "level.svg", "purchases.svg"}) {
        std::ifstream in(first->report / plot);
        std::string svg((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << plot;
        EXPECT_NE(svg.find("</svg>"), std::string::npos) << plot;
        EXPECT_NE(svg.find("<polyline"), std::string::npos) << plot;
    }
}

TEST_F(AutoPlayerRunTest, TheSameSeedPlaysTheSameGame) {
    SimRun again = Sim(dir, "again");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.pacing["purchases"], first->pacing["purchases"]);
    EXPECT_EQ(again.pacing["level_ups"], first->pacing["level_ups"]);
    EXPECT_EQ(again.pacing["per_minute"], first->pacing["per_minute"]);
}

// A returning player away for long: the offline reward's window waits at the start, and the autoplayer
// answers it as told, claiming the amount or watching the video for twice as much.
TEST_F(AutoPlayerRunTest, TheOfflineRewardIsClaimedOrDoubledByTheVideoFlag) {
    const fs::path saved = fs::path(MILL_SOURCE_DIR) / "tests/fixtures/map0-save";
    for (auto [videos, reward] : {std::pair{"decline", 400}, std::pair{"accept", 800}}) {
        SCOPED_TRACE(videos);
        const std::string name = std::string("away-") + videos;
        fs::copy(saved, dir / (name + "-data"));
        SimRun run = Sim(dir, name, std::string(" --videos ") + videos, "12");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The reward is the only money that came in; the save's 1010 coins and it pay for what was bought.
        EXPECT_EQ(run.pacing["per_minute"][0]["income"].get<int>(), reward);
        int spent = 0;
        for (const json& b : run.pacing["purchases"]) spent += b["price"].get<int>();
        EXPECT_GE(spent, 140) << "the saw's remaining price at least";
        EXPECT_EQ(run.pacing["per_minute"][0]["spent"].get<int>(), spent);
        EXPECT_EQ(run.pacing["per_minute"][0]["balance"].get<int>(), 1010 + reward - spent);
    }
}

}  // namespace
