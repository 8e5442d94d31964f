// The autoplayer started on map 1, as a player who has just travelled there: `mill sim --maps 1` on a fresh
// data folder seeds what travelling writes, plays map 1 from its start money, and a good player buys every
// pad of the map within the hour. Everything is game time read back from pacing.json, so it is exact.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "SimRun.h"
#include "TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/stores/GameStores.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

class MapOneRunTest : public ::testing::Test {
  protected:
    fs::path Data(const std::string& name) const { return SimRun::DataOf(folder.Path(), name); }

    SimRun Sim(const std::string& name, const std::string& seconds) const {
        return SimRun::In(folder.Path(), name, "--maps 1 --seed 7 --seconds " + seconds);
    }

    // Writes a save into the named run's data folder.
    void Save(const std::string& name, const std::function<void(eng::SaveStore&)>& write) const {
        eng::Engine engine;
        auto& stores = eng::GameStores::Of(engine);
        stores.Open(Data(name).string());
        write(stores.save());
        stores.preferences().SetInt("GDRP", 1);
        stores.Flush();
        stores.Close();
    }

    struct Maps {
        std::vector<int> unlocked;
        int current = 0;
    };
    Maps Read(const std::string& name) const {
        eng::Engine engine;
        auto& stores = eng::GameStores::Of(engine);
        stores.Open(Data(name).string());
        Maps maps{stores.save().GetInts("UnlockedMaps"), stores.save().GetInt("CurrentMap")};
        stores.Close();
        return maps;
    }

    TempFolder folder{"mill-map1-test"};
};

// Every pad map 1 sells: its areas in buying order, then the upgrade pads.
const char* const kMapOnePads[] = {
    "pad_log_yard",     "pad_shop",       "pad_saw",     "pad_car_yard", "pad_paper",
    "pad_bark",         "pad_log_yard_2", "pad_saw_2",   "pad_bark_2",   "pad_player_upgrades",
    "pad_saw_upgrades", "pad_helpers",    "pad_cashier", "pad_vip"};

TEST_F(MapOneRunTest, AFreshPlayerArrivingOnMapOneBuysEveryPadWithinTheHour) {
    const SimRun run = Sim("fresh", "3600");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& p = run.pacing;
    ASSERT_TRUE(p.is_object()) << run.output;

    // It arrived as a traveller does: map 0 and map 1 open, map 1 the current map, and played map 1 alone.
    const Maps saved = Read("fresh");
    EXPECT_EQ(saved.unlocked, (std::vector<int>{0, 1}));
    EXPECT_EQ(saved.current, 2);
    ASSERT_EQ(p["map_visits"].size(), 1u) << p["map_visits"].dump();
    EXPECT_EQ(p["map_visits"][0]["map"], 1);

    // The start money of 300 opens the log yard and the shop at once.
    const json& bought = p["purchases"];
    ASSERT_GE(bought.size(), 2u);
    EXPECT_EQ(bought[0]["pad"], "pad_log_yard");
    EXPECT_EQ(bought[1]["pad"], "pad_shop");
    EXPECT_LE(bought[1]["t"].get<double>(), 60.0);
    int income = 0, spent = 0, paid = 0;
    for (const json& m : p["per_minute"]) {
        income += m["income"].get<int>();
        spent += m["spent"].get<int>();
    }
    std::set<std::string> pads;
    for (const json& b : bought) {
        EXPECT_EQ(b["map"], 1);
        pads.insert(b["pad"].get<std::string>());
        paid += b["price"].get<int>();
    }
    // Money is read off the counter a few times a second, so coins collected and paid between two looks
    // cancel out: what the minutes show spent is at most what the pads cost, and the counter adds up.
    EXPECT_LE(spent, paid);
    EXPECT_EQ(p["per_minute"].back()["balance"].get<int>(), income - spent);
    EXPECT_GE(income, 300) << "the start money is income of the first minute";

    // Every pad of the map bought, the last within the hour, and never a minute with nothing to do.
    EXPECT_TRUE(p["finished"].get<bool>()) << "something still showed a price at " << p["game_seconds"];
    for (const char* pad : kMapOnePads) EXPECT_TRUE(pads.count(pad)) << pad << " was never bought";
    EXPECT_LE(bought.back()["t"].get<double>(), 3600.0);
    EXPECT_LE(p["waits"]["longest_seconds"].get<double>(), 60.0);
    // Cars came and were served: the car register paid for several, and it was at work while each was
    // loaded, not only for the moment of its payment.
    const json* carTill = nullptr;
    for (const json& m : p["machines"])
        if (m["machine"] == "map 1: car_register") carTill = &m;
    ASSERT_NE(carTill, nullptr) << p["machines"].dump();
    EXPECT_GE((*carTill)["runs"].get<int>(), 3);
    EXPECT_LT((*carTill)["idle_share"].get<double>(), 0.9);
    // Each area opened once, at the price its pad showed.
    const std::map<std::string, int> areas{
        {"pad_log_yard", 180},   {"pad_shop", 90},    {"pad_saw", 450},
        {"pad_car_yard", 1500},  {"pad_paper", 1200}, {"pad_bark", 900},
        {"pad_log_yard_2", 900}, {"pad_saw_2", 1350}, {"pad_bark_2", 1800}};
    for (const auto& [pad, price] : areas) {
        std::vector<int> paid;
        for (const json& b : bought)
            if (b["pad"] == pad) paid.push_back(b["price"].get<int>());
        EXPECT_EQ(paid, std::vector<int>{price}) << pad;
    }
}

// Where the save already says something about the maps, --maps 1 does what a player could do there and no
// more: travel to an open map 1, but not to one the save has not opened.
TEST_F(MapOneRunTest, AnExistingSaveIsTravelledFromOnlyWhereMapOneIsOpen) {
    struct Case {
        const char* name;
        std::vector<int> unlocked;
        int exitCode;
        int currentAfter;
    };
    for (const Case& c : {Case{"open", {0, 1}, 0, 2}, Case{"closed", {0}, 2, 1}}) {
        SCOPED_TRACE(c.name);
        Save(c.name, [&](eng::SaveStore& save) {
            save.SetInts("UnlockedMaps", c.unlocked);
            save.SetInt("CurrentMap", 1);
            save.SetInt("CurrencySoft", 50);
        });
        const SimRun run = Sim(c.name, "5");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_EQ(Read(c.name).current, c.currentAfter);
        EXPECT_EQ(Read(c.name).unlocked, c.unlocked);
        if (c.exitCode == 0) {
            ASSERT_EQ(run.pacing["map_visits"].size(), 1u);
            EXPECT_EQ(run.pacing["map_visits"][0]["map"], 1);
        } else {
            EXPECT_NE(run.output.find("map 1 is not open yet in the save in " + Data(c.name).string()),
                      std::string::npos)
                << run.output;
        }
    }
}

}  // namespace
