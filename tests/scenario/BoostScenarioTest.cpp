// Map 0's boosts played headless from the loading scene (whose ad manager serves the videos): once the shop
// is bought a boost pad appears; standing still on it opens the offer, and the video grants the boost.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Scenario.h"
#include "common/GameSession.h"
#include "economy/GameSave.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "zones/BoostTimer.h"
#include "zones/BoostsController.h"

namespace {

// Consent, the map, its opening and the first level-up answered; then the worker goes to the pad `pad` when
// it is offered, stands on it and takes the offer's video.
std::string BoostTimeline(const std::string& pad, const std::string& window) {
    return std::string(R"({"t": 0.2, "tap": [270, 480]}
{"t": 0.3, "wait_until": "scene 1", "timeout": 30}
)") + kMapZeroOpening +
           kMapZeroLevelUp + R"({"t": 8, "wait_until": "shown )" + pad + R"(", "timeout": 400}
{"t": 8.5, "walk_to": ")" +
           pad + R"("}
{"t": 9, "wait_until": "open )" +
           window + R"(", "timeout": 10}
{"t": 10, "tap_button": ")" +
           pad + R"(_video"}
)";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(BoostScenarioTest, TheMoneyBoostAddsItsLumpAfterTheVideo) {
    Scenario s(0, BoostTimeline("boost_money", "boost_window_money"));
    const double took = s.RunTimeline(600);
    EXPECT_GT(took, 10);
    GameSave& save = GameSave::Of(s.engine());
    const int before = save.GetCurrency(CurrencyType::Soft);
    EXPECT_TRUE(GameSession::Of(s.engine()).inputBlocked) << "the worker waits while the offer is open";
    s.RunUntil(s.Now() + 7);  // the video plays five seconds
    EXPECT_EQ(save.GetCurrency(CurrencyType::Soft), before + 150) << "150 below level 5";
    EXPECT_FALSE(s.Find("boost_money")->ActiveSelf()) << "the pad goes once the boost is granted";
    EXPECT_FALSE(GameSession::Of(s.engine()).inputBlocked);

    const std::string analytics = ReadFile(s.DataDir() / "analytics.jsonl");
    for (const char* event :
         {R"("name":"video_ads_available","params":{"ad_type":"rewarded","placement":"free_money")",
          R"("name":"video_ads_started","params":{"ad_type":"rewarded","placement":"free_money")",
          R"("placement":"free_money","result":"watched")"})
        EXPECT_NE(analytics.find(event), std::string::npos) << event;
}

TEST(BoostScenarioTest, TheSpeedBoostRidesTheScooterWithItsCountdownForItsTime) {
    Scenario s(0, BoostTimeline("boost_speed", "boost_window_speed"));
    s.RunTimeline(600);
    auto* worker = s.Find("player")->GetComponent<Character>();
    const float normal = worker->maxSpeed;
    auto* timer = s.Find("boost_timer")->GetComponent<BoostTimer>();
    auto* label = timer->timer;
    double granted = -1;
    const double deadline = s.Now() + 10;  // the video plays five seconds
    while (granted < 0) {
        ASSERT_LT(s.Now(), deadline) << "the countdown opens with the granted boost";
        s.RunUntil(s.Now() + 0.05);
        if (timer->gameObject().ActiveSelf()) granted = s.Now();
    }
    EXPECT_FLOAT_EQ(worker->maxSpeed, normal * 1.8f);
    EXPECT_TRUE(s.Find("player_scooter")->ActiveSelf());
    EXPECT_EQ(label->text, "00:29") << "the first second is counted at once";
    s.RunUntil(granted + 10.5);
    EXPECT_EQ(label->text, "00:19");
    s.RunUntil(granted + 29.5);
    EXPECT_FLOAT_EQ(worker->maxSpeed, normal * 1.8f) << "still riding just before the end";
    s.RunUntil(granted + 31);
    EXPECT_FLOAT_EQ(worker->maxSpeed, normal) << "30 s after the grant the worker walks again";
    EXPECT_FALSE(s.Find("player_scooter")->ActiveSelf());
    EXPECT_FALSE(timer->gameObject().ActiveSelf());
}
