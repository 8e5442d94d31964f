// The autoplayer on the shipped maps from a fresh data folder with a fixed seed, through the command line:
// what pacing.json reports holds for a good player today, and a second run with the seed plays the same.
// Everything is game time, so the figures are exact.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "SimRun.h"
#include "TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/stores/GameStores.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Map 0's targets lie within its first 25 minutes; the run stops there, by when map 1 has opened.
constexpr const char* kGameSeconds = "1500";
// Two runs of the same seed agree from the start; a shorter stretch shows it as well.
constexpr const char* kRepeatSeconds = "600";

SimRun Sim(const fs::path& dir, const std::string& name, const std::string& extra = "",
           const char* seconds = kGameSeconds) {
    return SimRun::In(dir, name, std::string("--maps 0,1 --seed 7 --seconds ") + seconds + extra);
}

class AutoPlayerRunTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempFolder>("mill-sim-test");
        dir = folder->Path();
    }
    // The long run from a fresh folder, made once for the tests that read it (CTest runs each test alone).
    static const SimRun& First() {
        if (!first) first = std::make_unique<SimRun>(Sim(dir, "first"));
        return *first;
    }
    static void TearDownTestSuite() {
        first.reset();
        folder.reset();
    }
    static std::unique_ptr<TempFolder> folder;
    static fs::path dir;
    static std::unique_ptr<SimRun> first;
};
std::unique_ptr<TempFolder> AutoPlayerRunTest::folder;
fs::path AutoPlayerRunTest::dir;
std::unique_ptr<SimRun> AutoPlayerRunTest::first;

// The designer's targets for a good player on map 0, read from pacing.json: the first purchase within a
// minute, the first level-up within four, level 6 within 25 minutes, never a minute with nothing to afford,
// carry, collect or serve; and map 1 opens and is travelled to.
TEST_F(AutoPlayerRunTest, AGoodPlayerMeetsMapZerosTargetsAndTravelsOn) {
    const SimRun& run = First();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& p = run.pacing;
    ASSERT_TRUE(p.is_object()) << "no pacing.json in " << run.report;
    EXPECT_EQ(p["seed"], 7);
    EXPECT_NEAR(p["game_seconds"].get<double>(), 1500.0, 0.1);

    ASSERT_FALSE(p["first_purchase"].is_null());
    EXPECT_LE(p["first_purchase"].get<double>(), 60.0);
    ASSERT_FALSE(p["first_level_up"].is_null());
    EXPECT_LE(p["first_level_up"].get<double>(), 240.0);
    double levelSix = -1;
    for (const json& l : p["level_ups"])
        if (l["map"] == 0 && l["level"] == 6) levelSix = l["t"].get<double>();
    EXPECT_GT(levelSix, 0) << "map 0 reached level 6 within 25 minutes: " << p["level_ups"].dump();
    EXPECT_LE(levelSix, 1500.0);
    ASSERT_TRUE(p["waits"]["longest_by_map"].contains("0")) << p["waits"].dump();
    EXPECT_LE(p["waits"]["longest_by_map"]["0"].get<double>(), 60.0) << p["waits"].dump();

    const json& visits = p["map_visits"];
    ASSERT_EQ(visits.size(), 2u) << visits.dump();
    EXPECT_EQ(visits[0]["map"], 0);
    EXPECT_EQ(visits[1]["map"], 1);
    EXPECT_GE(visits[1]["t"].get<double>(), levelSix) << "map 1 opens at level 6";

    // The purchases come in time order, each at the price its pad showed. The areas of map 0 open once each
    // in the map's order; the upgrade pads sell between them, a level at a time: the back stack first, as the
    // cheapest price showing once the shop is open.
    const json& bought = p["purchases"];
    std::map<std::string, std::vector<int>> prices;
    std::vector<std::string> areas;
    const std::set<std::string> areaPads = {"pad_log_yard", "pad_shop",     "pad_saw",   "pad_paper",
                                            "pad_bark",     "pad_car_yard", "pad_bark_2"};
    double last = 0;
    for (const json& b : bought) {
        EXPECT_GE(b["t"].get<double>(), last);
        last = b["t"].get<double>();
        if (b["map"] != 0) continue;
        const std::string pad = b["pad"].get<std::string>();
        if (areaPads.count(pad)) areas.push_back(pad);
        prices[pad].push_back(b["price"].get<int>());
        EXPECT_GT(b["price"].get<int>(), 0) << pad;
    }
    // It travels as soon as map 1 opens: the second bark station may still be to buy.
    ASSERT_GE(areas.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(areas.begin(), areas.begin() + 6),
              (std::vector<std::string>{"pad_log_yard", "pad_shop", "pad_saw", "pad_paper", "pad_bark",
                                        "pad_car_yard"}));
    EXPECT_EQ(prices["pad_log_yard"], std::vector<int>{100});
    EXPECT_EQ(prices["pad_shop"], std::vector<int>{60});
    EXPECT_EQ(prices["pad_saw"], std::vector<int>{60});
    ASSERT_GE(bought.size(), 3u);
    EXPECT_EQ(bought[2]["pad"], "pad_player_upgrades");
    EXPECT_EQ(bought[2]["price"], 25);
    for (const char* pad : {"pad_player_upgrades", "pad_saw_upgrades", "pad_helpers", "pad_vip"})
        EXPECT_FALSE(prices[pad].empty()) << pad << " sold within 25 minutes";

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
        std::ifstream in(run.report / plot);
        std::string svg((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << plot;
        EXPECT_NE(svg.find("</svg>"), std::string::npos) << plot;
        EXPECT_NE(svg.find("<polyline"), std::string::npos) << plot;
    }
}

TEST_F(AutoPlayerRunTest, TheSameSeedPlaysTheSameGame) {
    SimRun one = Sim(dir, "one", "", kRepeatSeconds), again = Sim(dir, "again", "", kRepeatSeconds);
    ASSERT_EQ(one.exitCode, 0) << one.output;
    ASSERT_EQ(again.exitCode, 0) << again.output;
    ASSERT_FALSE(one.pacing["purchases"].empty());
    EXPECT_EQ(again.pacing["purchases"], one.pacing["purchases"]);
    EXPECT_EQ(again.pacing["level_ups"], one.pacing["level_ups"]);
    EXPECT_EQ(again.pacing["per_minute"], one.pacing["per_minute"]);
}

// A returning player away for long: the offline reward's window waits at the start, and the autoplayer
// answers it as told, claiming the amount or watching the video for twice as much.
TEST_F(AutoPlayerRunTest, TheOfflineRewardIsClaimedOrDoubledByTheVideoFlag) {
    const fs::path saved = fs::path(MILL_SOURCE_DIR) / "tests/fixtures/map0-save";
    for (auto [videos, reward] : {std::pair{"decline", 400}, std::pair{"accept", 800}}) {
        SCOPED_TRACE(videos);
        const std::string name = std::string("away-") + videos;
        fs::copy(saved, SimRun::DataOf(dir, name));
        SimRun run = Sim(dir, name, std::string(" --videos ") + videos, "20");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The reward is the only money that came in; the save's 1010 coins and it pay for what was bought.
        EXPECT_EQ(run.pacing["per_minute"][0]["income"].get<int>(), reward);
        int spent = 0;
        for (const json& b : run.pacing["purchases"]) spent += b["price"].get<int>();
        EXPECT_GE(spent, 50) << "the saw's remaining price at least";
        EXPECT_EQ(run.pacing["per_minute"][0]["spent"].get<int>(), spent);
        EXPECT_EQ(run.pacing["per_minute"][0]["balance"].get<int>(), 1010 + reward - spent);
    }
}

// A player whose map 0 has opened map 1 (level 6, the car yard bought, map 1 unlocked): the autoplayer taps
// the map button, map 1's card and its go button, and plays on there from its start money.
TEST_F(AutoPlayerRunTest, AnOpenNextMapIsTravelledToAndPlayed) {
    const fs::path data = SimRun::DataOf(dir, "travel");
    {
        eng::Engine engine;
        auto& stores = eng::GameStores::Of(engine);
        stores.Open(data.string());
        stores.save().SetInt("0SaveLevel", 6);
        stores.save().SetInts("UnlockedMaps", {0, 1});
        for (int zone = 1; zone <= 6; ++zone) stores.save().SetBool("0SaveZONE" + std::to_string(zone), true);
        stores.preferences().SetInt("GDRP", 1);
        stores.preferences().SetInt("firstMoney0", 1);
        stores.Flush();
        stores.Close();
    }
    SimRun run = Sim(dir, "travel", "", "40");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& visits = run.pacing["map_visits"];
    ASSERT_EQ(visits.size(), 2u) << run.pacing.dump();
    EXPECT_EQ(visits[0]["map"], 0);
    EXPECT_EQ(visits[1]["map"], 1);
    EXPECT_LT(visits[1]["t"].get<double>(), 15.0) << "the map button is tapped as soon as it shows";
    ASSERT_FALSE(run.pacing["purchases"].empty()) << "it plays on map 1";
    EXPECT_EQ(run.pacing["purchases"][0]["map"], 1);
}

}  // namespace
