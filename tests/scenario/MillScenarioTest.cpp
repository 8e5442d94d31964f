// The later areas of map 0 played headless on the shipped scene, from a data folder that an earlier game
// left with the areas bought: the bark-stripping station, the paper press, cars, helpers, and a long run
// with everything open.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "MillPlay.h"
#include "ai/CharactersPool.h"
#include "ai/CustomerBehaviour.h"
#include "ai/HelperBehaviour.h"
#include "ai/HelperController.h"
#include "ai/QueueBlock.h"
#include "economy/GameSave.h"
#include "production/NudeProduction.h"
#include "world/AIContainer.h"
#include "world/HelperContainer.h"
#include "world/PointView.h"
#include "zones/ZoneOpener.h"

using namespace mill_play;

namespace {

// Logs on the shelf and a cashier at the till: customers buy logs without the worker.
Earlier ShopThatSellsLogs(std::vector<int> zones) {
    // The end of a goods key names the container type, its number and the item, so Draw_Logs0Log
    // puts 18 logs into the Draw_Logs container numbered 0.
    Earlier e;
    e.zonesBought = std::move(zones);
    e.save = {{"0SaveResourcesDraw_Logs0Log", 18}};
    e.preferences = {{"0CashierIncome", 1}};
    return e;
}

// Reads the pool afresh on every call, since characters join and leave it between frames; bots of
// another class are dropped by the cast.
std::vector<CustomerBehaviour*> LiveCustomers(Scenario& s) {
    std::vector<CustomerBehaviour*> out;
    auto* pool = s.Find("pools")->GetComponentInChildren<CharactersPool>(true);
    for (BaseAI* bot : pool->Bots())
        if (auto* c = dynamic_cast<CustomerBehaviour*>(bot)) out.push_back(c);
    return out;
}

// What a stuck character was doing, for the failure message.
std::string Describe(const BaseAI& bot) {
    std::string out = bot.gameObject().Name();
    const eng::Vec3 at = bot.transform().Position();
    out += " at (" + std::to_string(at.x) + ", " + std::to_string(at.z) + ")";
    // Either point may be null, as may the task and the destination further down. Each part is
    // added only when present, so a character can be described whatever state it got stuck in.
    if (PointView* p = bot.GetTargetPoint()) out += " heading for " + std::string(ToString(p->Type()));
    if (PointView* p = bot.GetCurrentPoint()) out += " standing on " + std::string(ToString(p->Type()));
    // Only customers have the logic state, order and destination read here; for a car or a helper
    // the text ends with the points.
    if (auto* c = dynamic_cast<const CustomerBehaviour*>(&bot)) {
        out += " state " + std::to_string(static_cast<int>(c->GetLogicState()));
        if (c->Task())
            out += " order " + std::string(ToString(c->Task()->ItemType)) + " x" +
                   std::to_string(c->Task()->ItemsCount);
        if (c->DestinationPoint())
            out += " destination " + std::string(ToString(c->DestinationPoint()->Type()));
    }
    return out;
}

}  // namespace

TEST(MillScenarioTest, MapZeroHoldsEveryNamedPlace) {
    // Scene index 1 is map 0. Other tests use what Find returns for many of these ids without a
    // null check, so a renamed place would break them with no clear message. Here EXPECT keeps the
    // loop going and prints each missing id.
    Scenario s(1);
    for (const char* id : {"player_spawn",
                           "start_money",
                           "pad_log_yard",
                           "log_line",
                           "log_pile",
                           "pad_shop",
                           "register",
                           "shelves",
                           "shelf_logs",
                           "shelf_boards",
                           "shelf_paper",
                           "register_money",
                           "pad_saw",
                           "saw",
                           "saw_input",
                           "board_pile",
                           "pad_player_upgrades",
                           "pad_saw_upgrades",
                           "pad_bark",
                           "bark_station",
                           "trash_pile",
                           "pad_paper",
                           "trash_bin",
                           "paper_line",
                           "paper_pile",
                           "pad_car_yard",
                           "car_register",
                           "pad_helpers",
                           "pad_cashier",
                           "pad_vip",
                           "pad_bark_2",
                           "boost_speed",
                           "boost_money"})
        EXPECT_NE(s.Find(id), nullptr) << id;
}

TEST(MillScenarioTest, ThePadsOfBoughtAreasStayHiddenOnTheNextStart) {
    // Areas are bought in the map's order, so an area's pad and the pad it reveals are often both bought;
    // each bought pad must stay gone, or it would sell its area again at the full price.
    const std::vector<std::vector<int>> games = {{1, 2, 3, 5}, {1, 2, 3, 5, 4}, {1, 2, 3, 5, 4, 6, 7}};
    // Each list gets its own prepared folder and its own game. The first holds zone 5 without zone
    // 4, so a bought area is also checked while a lower-numbered one is still for sale.
    for (const std::vector<int>& zones : games) {
        Earlier earlier;
        earlier.zonesBought = zones;
        Scenario s(1, "", Prepare(earlier, "bought-pads").Path());
        s.RunUntil(1);
        std::string bought;
        for (int z : zones) bought += std::to_string(z) + " ";
        SCOPED_TRACE("zones bought: " + bought);
        int pads = 0;
        for (ZoneOpener* pad : s.scene().FindAll<ZoneOpener>(true)) {
            // Pads still for sale may show, so they are neither checked nor counted.
            if (!pad->openZone.bought) continue;
            ++pads;
            // A pad counts as showing only when its own object and its visualizer are both active;
            // hiding either one is enough, and so is having no visualizer.
            EXPECT_FALSE(pad->gameObject().ActiveInHierarchy() && pad->openZone.visualizer &&
                         pad->openZone.visualizer->ActiveInHierarchy())
                << pad->gameObject().Name() << " (zone " << pad->openZone.zoneID << ") shows again";
        }
        // Without this count the loop would pass even if it found no bought pad. For {1, 2, 3, 5}
        // it must have checked exactly four, one per zone.
        EXPECT_EQ(pads, static_cast<int>(zones.size()));
    }
}

TEST(MillScenarioTest, LogBuyersAreStrippedAndTheStationWaitsForTheTrash) {
    Scenario s(1, "", Prepare(ShopThatSellsLogs({1, 2, 3, 4}), "bark").Path());
    auto* station = s.Find("bark_station")->GetComponent<NudeProduction>();
    auto& preferences = eng::GameStores::Of(s.engine()).preferences();

    // A log buyer goes from the till to the station, is stripped and walks off with stripped logs.
    bool strippedSeen = false;
    // The condition is tried between steps, so the wait ends as soon as some customer holds a
    // stripped log in its own container.
    ASSERT_TRUE(RunUntil(
        s,
        [&] {
            for (CustomerBehaviour* c : LiveCustomers(s))
                if (c->OwnContainer()->IsAnyItem(ItemType::NudeLog)) strippedSeen = true;
            return strippedSeen;
        },
        120));
    s.RunUntil(s.Now() + 1);
    int stripped = 0;
    for (CustomerBehaviour* c : LiveCustomers(s)) {
        // A customer without stripped logs may have no record for them, which adds zero.
        const NeedItems* r = c->OwnContainer()->Record(ItemType::NudeLog);
        stripped += r ? r->Count : 0;
    }
    // Coins are read at the same moment as the logs, so a log stripped during the extra second
    // enters both numbers. With two stripped logs the pile must hold 2 to 8 coins.
    const int coins = Count(s, "bark_money", ItemType::Money);
    EXPECT_GE(coins, stripped);
    EXPECT_LE(coins, 4 * stripped) << "one to four coins a log";
    EXPECT_EQ(preferences.GetInt("FirstTimeTrash", 0), 1);
    EXPECT_EQ(Count(s, "trash_pile", ItemType::Trash), 3);

    // While the trash lies there nobody is taken: the station stays idle.
    s.RunUntil(s.Now() + 30);
    // Busy with no customer means the trash alone holds the station. The worker has not been sent
    // anywhere yet and this setup hires no helper, so nothing clears the pile during the wait and
    // the count must still be 3.
    EXPECT_TRUE(station->IsBusy());
    EXPECT_TRUE(station->Customers().empty());
    EXPECT_EQ(Count(s, "trash_pile", ItemType::Trash), 3);

    // The worker clears it; the next log buyer comes.
    ASSERT_TRUE(WalkTo(s, At(s, "trash_pile")));
    // All three pieces must be on his back, since a single one left on the pile would fail the
    // empty-pile check that follows.
    ASSERT_TRUE(RunUntil(
        s, [&] { return Stack(s)->GetItemsCount() == 3; }, 5))
        << "he carries the trash";
    EXPECT_EQ(Count(s, "trash_pile", ItemType::Trash), 0);
    EXPECT_FALSE(station->IsBusy());
    // The buyer may still have to walk over from the till, hence a wait and not an immediate
    // check.
    ASSERT_TRUE(RunUntil(
        s, [&] { return !station->Customers().empty(); }, 60))
        << "a waiting buyer came";
}

TEST(MillScenarioTest, TrashBecomesPaperAndPaperIsSold) {
    Earlier e;
    e.zonesBought = {1, 2, 3, 4, 5};
    // The trash is already on its pile, so the test need not wait for logs to be stripped, and the
    // paper gives customers something to order from the start. The preference is the one the
    // stripping test finds set after the first trash.
    e.save = {{"0SaveResourcesProduction_Trash4Trash", 3}, {"0SaveResourcesDraw_Paper0Paper", 6}};
    e.preferences = {{"0CashierIncome", 1}, {"FirstTimeTrash", 1}};
    Scenario s(1, "", Prepare(e, "paper").Path());

    ASSERT_TRUE(WalkTo(s, At(s, "trash_pile")));
    // He leaves only with the full load; walking on with fewer pieces would put fewer than three
    // papers on the pile.
    ASSERT_TRUE(RunUntil(
        s, [&] { return Stack(s)->GetItemsCount() == 3; }, 5));
    ASSERT_TRUE(WalkTo(s, At(s, "trash_bin")));
    ASSERT_TRUE(RunUntil(
        s, [&] { return Count(s, "paper_pile", ItemType::Paper) == 3; }, 15))
        << "one paper per trash";
    EXPECT_EQ(Count(s, "trash_bin", ItemType::Trash), 0);

    // Paper on the shelf is what customers ask for; the cashier sells it.
    const int till = Count(s, "register_money", ItemType::Money);
    // The shelf was loaded with 6 papers, so any lower count means a customer has taken some.
    ASSERT_TRUE(RunUntil(
        s, [&] { return Count(s, "shelf_paper", ItemType::Paper) < 6; }, 90));
    ASSERT_TRUE(RunUntil(
        s, [&] { return Count(s, "register_money", ItemType::Money) > till; }, 10));
}

TEST(MillScenarioTest, ACarOrdersFourKindsIsLoadedPaysAndLeaves) {
    Earlier e;
    e.zonesBought = {1, 2, 3, 4, 5, 6};
    // One production pile is stocked for each of the four kinds a car orders, so loading can start
    // without first making the goods.
    e.save = {{"0SaveResourcesProduction_Logs0Log", 12},
              {"0SaveResourcesProduction_Saw0Board", 12},
              {"0SaveResourcesProduction_Trash4Trash", 8},
              {"0SaveResourcesProduction_Paper0Paper", 8}};
    e.preferences = {{"FirstTimeTrash", 1}};
    Scenario s(1, "", Prepare(e, "car").Path());

    CarBehaviour* car = nullptr;
    ASSERT_TRUE(RunUntil(
        s,
        [&] {
            // The car is looked up again at each check, because it can be in the pool before it
            // has an order. When the wait succeeds, the pointer is the car that ordered.
            car = LiveCar(s);
            return car && car->Order();
        },
        40))
        << "a car reaches the service spot and orders";
    // A set ignores the order of the lines and merges repeats, so the comparison asks for exactly
    // these four kinds and says nothing of the amounts.
    std::set<ItemType> kinds;
    for (const auto& line : car->Order()->Tasks) kinds.insert(line->ItemType);
    EXPECT_EQ(kinds, (std::set<ItemType>{ItemType::Log, ItemType::Board, ItemType::Trash, ItemType::Paper}));
    eng::GameObject* body = car->Body();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->ActiveSelf());

    ASSERT_TRUE(ServeCar(s, 240)) << "the worker loads every line";
    ASSERT_TRUE(RunUntil(
        s, [&] { return Count(s, "car_money", ItemType::Money) > 0; }, 10))
        << "the car pays";
    // The pool is asked again instead of the pointer kept from above, which must not be relied on
    // once the car has left.
    ASSERT_TRUE(RunUntil(
        s, [&] { return LiveCar(s) == nullptr; }, 30))
        << "it drives off by the exit";
}

TEST(MillScenarioTest, HiredHelpersCarryFromPilesToDropZones) {
    Earlier e;
    e.zonesBought = {1, 2, 3};
    e.preferences = {{"0HelpersHelpersCount", 2}};
    Scenario s(1, "", Prepare(e, "helpers").Path());
    auto* helpers = s.Find("helpers")->GetComponent<HelperController>();
    // The flag stays set once a helper has been seen loaded. Carrying and delivering need not fall
    // in the same check: by the time a log lies at a drop zone, the helper may be empty again.
    bool carried = false;
    ASSERT_TRUE(RunUntil(
        s,
        [&] {
            for (HelperBehaviour* h : helpers->Helpers())
                if (h->gameObject().ActiveSelf() && !h->GetHelperContainer()->IsEmpty()) carried = true;
            return carried &&
                   Count(s, "shelf_logs", ItemType::Log) + Count(s, "saw_input", ItemType::Log) > 0;
        },
        90))
        << "nobody but the helpers moves logs off the pile";
    // The controller's list may also hold helpers that are not hired, so only the active ones are
    // counted.
    int active = 0;
    for (HelperBehaviour* h : helpers->Helpers()) active += h->gameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 2);
}

// Thirty minutes with every area open, every helper hired, a cashier and special customers: the worker
// serves the cars; nobody may stand stuck. A customer or a car lives at most ten minutes from its spawn; a
// helper that walks stands still no longer than two minutes.
TEST(MillScenarioTest, ThirtyMinutesWithEverythingOpenLeaveNobodyStuck) {
    Earlier e;
    e.zonesBought = {1, 2, 3, 4, 5, 6, 7};
    e.save = {{"0SaveResourcesDraw_Logs0Log", 18}, {"0SaveResourcesDraw_Boards0Board", 20}};
    e.preferences = {{"0CashierIncome", 1}, {"0VipCustomersIncome", 1}, {"0HelpersHelpersCount", 3}};
    Scenario s(1, "", Prepare(e, "long").Path());
    auto* helpers = s.Find("helpers")->GetComponent<HelperController>();
    auto* customersPool = s.Find("pools")->GetComponentInChildren<CharactersPool>(true);
    auto* carsPool = s.Find("pools")->GetComponentInChildren<CarsPool>(true);

    // Maps each character now in a pool to the time it was first seen there.
    std::map<const BaseAI*, double> bornAt;
    // Holds for each helper the place where it last counted as moving, and when that was.
    std::map<const HelperBehaviour*, std::pair<eng::Vec3, double>> stillSince;
    int lives = 0, cars = 0;
    double oldest = 0, longestStill = 0;
    std::string oldestWho;
    const auto watch = [&] {
        std::set<const BaseAI*> live;
        for (const BotsPool* pool :
             {static_cast<const BotsPool*>(customersPool), static_cast<const BotsPool*>(carsPool)})
            for (const BaseAI* bot : pool->Bots()) {
                live.insert(bot);
                // The insert succeeds only for a character not yet known, so each life is counted
                // once and keeps its first time.
                if (bornAt.emplace(bot, s.Now()).second) {
                    ++lives;
                    if (pool == carsPool) ++cars;
                }
                if (s.Now() - bornAt[bot] > oldest) {
                    oldest = s.Now() - bornAt[bot];
                    oldestWho = Describe(*bot);
                }
            }
        // Those that have left are forgotten, so an object that the pool hands out again begins a
        // new life and does not inherit the old age.
        for (auto it = bornAt.begin(); it != bornAt.end();)
            it = live.count(it->first) ? std::next(it) : bornAt.erase(it);
        for (const HelperBehaviour* h : helpers->Helpers()) {
            const eng::Vec3 at = h->transform().Position();
            auto [entry, added] = stillSince.emplace(h, std::make_pair(at, s.Now()));
            // The clock restarts for a new helper, one not working, or one over 0.05 from the kept
            // place. That place stays put until then, so slow movement adds up: at 0.03 a check,
            // the second check is 0.06 away and restarts it.
            if (added || h->GetState() != HelperState::Working || (entry->second.first - at).Length() > 0.05f)
                entry->second = {at, s.Now()};
            longestStill = std::max(longestStill, s.Now() - entry->second.second);
        }
    };
    const double end = 30 * 60;
    while (s.Now() < end) {
        // The result of serving is not checked here: a car that stays unserved shows up through
        // its age instead.
        if (CarBehaviour* car = LiveCar(s); car && OpenLine(*car)) ServeCar(s, 120);
        s.RunUntil(s.Now() + 0.5);
        watch();
        // These details are gathered only when the age check below is about to end the test, so
        // they are appended once.
        if (oldest >= 600)
            for (const char* id : {"bark_station", "bark_station_2"}) {
                auto* st = s.Find(id)->GetComponent<NudeProduction>();
                oldestWho += std::string("; ") + id + " customers " + std::to_string(st->Customers().size()) +
                             " started " + std::to_string(st->IsStarted) + " times " +
                             std::to_string(st->Times()) + " busy " + std::to_string(st->IsBusy());
            }
        if (oldest >= 600) {
            auto* exitBlock = s.scene().FindByPath("Root/Street/Exit")->GetComponent<QueueBlock>();
            oldestWho += "; exit free " + std::to_string(exitBlock->FreePointCount()) + " line " +
                         std::to_string(exitBlock->ResourcesInRoom.size());
            // A live count of 0 marks someone who still stands in the exit's line but is no longer
            // in the customers' pool.
            for (const auto& entry : exitBlock->ResourcesInRoom)
                oldestWho += " {" + Describe(*entry->Character) + " active " +
                             std::to_string(entry->Character->gameObject().ActiveSelf()) + " live " +
                             std::to_string(std::count(customersPool->Bots().begin(),
                                                       customersPool->Bots().end(), entry->Character)) +
                             "}";
            // Empty brackets stand for a point with neither an item nor a reservation.
            for (PointView* p : exitBlock->BlockPoints())
                oldestWho += std::string(" [") + (p->Item() ? "item " : "") +
                             (p->IsReserved() ? "reserved" : "") + "]";
        }
        ASSERT_LT(oldest, 600) << "lived ten minutes at " << s.Now() << ": " << oldestWho;
        ASSERT_LT(longestStill, 120) << "a walking helper stood still two minutes at " << s.Now();
    }
    // Cars are included in this number, as both pools feed it.
    EXPECT_GT(lives, 100) << "customers kept coming";
    // One car every three minutes would make ten in the thirty; half of that is asked for, which
    // leaves room for slow rounds.
    EXPECT_GE(cars, 5) << "a car every three minutes or so";
}
