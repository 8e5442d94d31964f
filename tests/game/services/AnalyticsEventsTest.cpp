// The reporters' wire vocabulary, and the lines that land in analytics.jsonl in the data folder.
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "ServicesFixture.h"
#include "platform/services/Clock.h"

namespace {
// Follows analytics events from the reporters down to the lines on disk, and checks how the
// AnalyticsEvents component lives across scenes. The file fixture opens the stores in a temporary
// folder and lends the engine a fixed clock and a file writer; the static reporters reach both
// through the engine. ReadLines then parses the file back, giving an empty list when it does not
// exist and throwing on a line that is not valid JSON. The last test needs no file and works with
// scenes alone.
std::vector<nlohmann::json> ReadLines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}
}  // namespace

class AnalyticsFileTest : public ::testing::Test {
  protected:
    AnalyticsFileTest() {
        eng::GameStores::Of(engine).Open(data.path);
        engine.LendService<eng::Clock>(clock);
        clock.SetText("2026-12-23 05:34:11");
        engine.LendService<eng::Analytics>(file);
    }
    std::string Path() const { return data.path + "/analytics.jsonl"; }
    // Declared first and so destroyed last: the folder is removed after the engine and its open
    // stores are gone.
    TempDataDir data;
    eng::Engine engine;
    eng::FakeClock clock;
    eng::FileAnalytics file{engine};  // no folder of its own: the open stores' data folder
};

TEST_F(AnalyticsFileTest, EveryReporterWritesItsLineAtOnce) {
    using W = AnalyticsEvents::WatchType;
    // The expected text leaves out the time, which is the same for all rows and is added in the
    // loop.
    struct Case {
        std::function<void()> report;
        const char* json;
    };
    // The first flag picks rewarded or interstitial and the last one is the connection, written as
    // a JSON boolean and not as text. The flag between them picks the result: false gives
    // not_available for an availability event but canceled for a start.
    const Case cases[] = {
        {[this] { AnalyticsEvents::FirstOpen(engine); }, R"({"name":"game_first_open","params":{}})"},
        {[this] { AnalyticsEvents::TutorialSteps(engine, "Take logs"); },
         R"({"name":"tutorial","params":{"step_name":"Take logs"}})"},
        {[this] { AnalyticsEvents::VideoAdAvailable(engine, true, "speed_up", false, false); },
         R"({"name":"video_ads_available","params":{"ad_type":"rewarded","placement":"speed_up","result":"not_available","connection":false}})"},
        {[this] { AnalyticsEvents::VideoAdAvailable(engine, false, "free_money", true, true); },
         R"({"name":"video_ads_available","params":{"ad_type":"interstitial","placement":"free_money","result":"success","connection":true}})"},
        {[this] { AnalyticsEvents::VideoAdStarted(engine, true, "free_money", true, true); },
         R"({"name":"video_ads_started","params":{"ad_type":"rewarded","placement":"free_money","result":"start","connection":true}})"},
        {[this] { AnalyticsEvents::VideoAdStarted(engine, true, "free_money", false, true); },
         R"({"name":"video_ads_started","params":{"ad_type":"rewarded","placement":"free_money","result":"canceled","connection":true}})"},
        {[this] {
             AnalyticsEvents::VideoAdWatched(engine, true, "level_up_window_buy_all", W::watched, true);
         },
         R"({"name":"video_ads_watch","params":{"ad_type":"rewarded","placement":"level_up_window_buy_all","result":"watched","connection":true}})"},
        {[this] {
             AnalyticsEvents::VideoAdWatched(engine, true, "offline_earnings_double_reward", W::canceled,
                                             false);
         },
         R"({"name":"video_ads_watch","params":{"ad_type":"rewarded","placement":"offline_earnings_double_reward","result":"canceled","connection":false}})"},
        {[this] { AnalyticsEvents::VideoAdWatched(engine, true, "speed_up", W::clicked, true); },
         R"({"name":"video_ads_watch","params":{"ad_type":"rewarded","placement":"speed_up","result":"clicked","connection":true}})"},
    };
    // The file grows by one line per row and is not cleared between rows, so the count must equal
    // n and the newest event is the last line.
    std::size_t n = 0;
    for (const auto& c : cases) {
        c.report();
        ++n;
        auto lines = ReadLines(Path());
        ASSERT_EQ(lines.size(), n) << c.json;  // sent at once, not held in a buffer
        nlohmann::json expected = nlohmann::json::parse(c.json);
        expected["time"] = "2026-12-23 05:34:11";
        // Parsed objects compare equal whatever the order of their keys, so the order needs the
        // separate check on the raw text below.
        EXPECT_EQ(lines.back(), expected);
    }
    // The parameters keep their order on the wire.
    std::ifstream in(Path());
    std::string line;
    // The third line is the first video event, and so the first with all four parameters to
    // compare.
    for (int i = 0; i < 3; ++i) std::getline(in, line);
    EXPECT_LT(line.find("\"ad_type\""), line.find("\"placement\""));
    EXPECT_LT(line.find("\"result\""), line.find("\"connection\""));
    EXPECT_LT(line.find("\"time\""), line.find("\"name\""));
}

TEST_F(AnalyticsFileTest, StoresWithoutAFolderDropTheEventsAndAFolderOfItsOwnWins) {
    // The stores change after the writer was built, and the writer follows: without a folder the
    // event is dropped and not queued, so nothing is pending and no file appears.
    eng::GameStores::Of(engine).OpenInMemory();
    AnalyticsEvents::FirstOpen(engine);
    EXPECT_EQ(file.Pending(), 0);
    EXPECT_FALSE(std::filesystem::exists(Path()));

    TempDataDir other;
    // This writer has its own folder and works although the stores have none.
    eng::FileAnalytics own(engine, other.path);
    own.Report("game_first_open");
    // Report only queues the event, and Send writes it out and empties the queue. The reporters
    // tested above do both, which is why their lines appear at once.
    EXPECT_EQ(own.Pending(), 1);
    own.Send();
    EXPECT_EQ(ReadLines(other.path + "/analytics.jsonl").size(), 1u);
    EXPECT_EQ(own.Pending(), 0);
}

TEST(AnalyticsFacadeTest, TheFirstInstanceSurvivesSceneLoadsAndLaterOnesGo) {
    {
        eng::Engine engine;
        eng::GameStores::Of(engine).OpenInMemory();
        engine.SetSceneFactory([](int i) { return std::make_unique<eng::Scene>("s", i); }, 2);
        engine.LoadSceneNow(0);
        auto* first = engine.ActiveScene()->CreateObject("Analytics");
        // Adding the component is enough to move its object to the persistent scene; no separate
        // initialize call is made.
        first->AddComponent<AnalyticsEvents>();
        EXPECT_EQ(first->GetScene(), &engine.PersistentScene());
        auto* second = engine.ActiveScene()->CreateObject("Analytics again");
        second->AddComponent<AnalyticsEvents>();
        EXPECT_TRUE(second->IsDestroyPending());
        engine.LoadScene(1);
        // The load happens in this frame, and the duplicate marked above goes as well, leaving one
        // persistent root.
        engine.Frame(1.0f / 60);
        // An ASSERT, because the next line indexes the list and must not run on an empty one.
        ASSERT_EQ(engine.PersistentScene().Roots().size(), 1u);
        EXPECT_EQ(engine.PersistentScene().Roots()[0].get(), first);
        EXPECT_TRUE(AnalyticsEvents::IsInitialized(engine));
        // Another run keeps its own instance.
        eng::Engine other;
        // The instance belongs to an engine and not to the process: the first engine is still
        // alive here with its own.
        EXPECT_FALSE(AnalyticsEvents::IsInitialized(other));
    }
}
