// Map 0's tutorial played from a fresh data folder with the joystick alone: every step shows its prompt
// with the arrow over its target and moves on when the player does what it says; the steps are stored and
// reported once each, in order; a restart resumes the step in progress and a finished tutorial stays hidden.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Scenario.h"
#include "TempFolder.h"
#include "TutorialGuide.h"
#include "platform/stores/GameStores.h"
#include "ui/WorldSpacePanelOffset.h"

namespace fs = std::filesystem;

namespace {

struct ExpectedStep {
    const char* prompt;
    const char* target;
    const char* name;
};

// What the designer's table asks of map 0.
const ExpectedStep kSteps[] = {
    {"Collect the money", "start_money", "collect_money"},
    {"Open the log yard", "pad_log_yard", "open_log_yard"},
    {"Pick up logs", "log_pile", "pick_up_logs"},
    {"Open the shop", "pad_shop", "open_shop"},
    {"Put logs on the shelf", "shelf_logs", "logs_on_shelf"},
    {"Stand at the till to sell", "register", "sell_at_till"},
    {"Collect your money", "register_money", "collect_sales"},
    {"Open the saw", "pad_saw", "open_saw"},
    {"Feed logs to the saw", "saw_input", "feed_saw"},
    {"Pick up boards", "board_pile", "pick_up_boards"},
    {"Sell boards on the shelf", "shelf_boards", "boards_on_shelf"},
};
constexpr int kStepCount = 11;

int SavedStep(Scenario& s) {
    return eng::GameStores::Of(s.engine()).preferences().GetInt(TutorialMain::TutorialName, -1);
}

std::vector<std::string> TutorialEvents(const fs::path& dir) {
    std::vector<std::string> names;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["name"] == "tutorial") names.push_back(event["params"]["step_name"]);
    }
    return names;
}

// The data folder as it is after the game quits: its saves written, copied out before the run's folder goes.
TempFolder KeepData(Scenario& s, const std::string& name) {
    s.engine().NotifyQuit();
    TempFolder kept("mill-tutorial-" + name);
    for (const auto& file : fs::directory_iterator(s.DataDir()))
        fs::copy_file(file.path(), kept.File(file.path().filename().string()));
    return kept;
}

// The step shows its prompt and the arrow stands over its target (by the target's anchor).
void ExpectShown(TutorialGuide& guide, Scenario& s, int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const ExpectedStep& expected = kSteps[step];
    EXPECT_EQ(guide.Step(), step);
    EXPECT_EQ(guide.Prompt(), expected.prompt);
    EXPECT_TRUE(guide.ArrowShown());
    eng::GameObject* target = s.Find(expected.target);
    ASSERT_NE(target, nullptr) << expected.target;
    const eng::Vec3 want = target->transform().Position() + WorldSpacePanelOffset::Of(target).Position;
    const eng::Vec3 at = guide.ArrowAt();
    EXPECT_NEAR(at.x, want.x, 1e-3f) << expected.target;
    EXPECT_NEAR(at.z, want.z, 1e-3f) << expected.target;
    EXPECT_EQ(SavedStep(s), step);
}

// Logs from the pile onto the shelf, sold at the till, the coins collected: one round of the shop.
void SellLogs(TutorialGuide& guide) {
    guide.WalkUntil(
        "log_pile", [&] { return guide.Carried() >= guide.Room(); }, 40);
    guide.WalkUntil(
        "shelves", [&] { return guide.Carried() == 0; }, 30);
    guide.WalkUntil(
        "register_zone", [&] { return guide.Count("shelf_logs") == 0; }, 60);
    guide.WalkUntil(
        "register_money", [&] { return guide.Count("register_money") == 0; }, 30);
}

// Plays steps from `from` until the tutorial reaches `until`, checking each step as it shows.
void PlaySteps(TutorialGuide& guide, Scenario& s, int from, int until) {
    for (int step = from; step < until; ++step) {
        // A waiting step shows once its stack receives what it waits for.
        if (step != 9) ExpectShown(guide, s, step);
        auto next = [&guide, step] { return guide.Step() > step; };
        switch (step) {
            case 0:
                guide.WalkUntil("start_money", next);
                break;
            case 1: {
                // The camera flies to the arrow over the pad, with the joystick held, and comes back.
                eng::GameObject* flyOver = s.Find("cam_tutorial");
                guide.Stand(1);
                EXPECT_TRUE(flyOver->ActiveSelf()) << "the camera shows the pad";
                EXPECT_TRUE(guide.InputBlocked());
                guide.StandUntil([&] { return !flyOver->ActiveSelf(); }, 2, "the camera to come back");
                EXPECT_FALSE(guide.InputBlocked());
                guide.WalkUntil("pad_log_yard", next);
                break;
            }
            case 2:
                guide.WalkUntil("log_pile", next);
                break;
            case 3:
                EXPECT_TRUE(s.Find("pad_shop")->ActiveSelf()) << "the shop's pad shows at its step";
                guide.WalkUntil("pad_shop", next);
                break;
            case 4:
                if (guide.Carried() == 0)
                    guide.WalkUntil(
                        "log_pile", [&] { return guide.Carried() >= guide.Room(); }, 40);
                guide.WalkUntil("shelves", next);
                break;
            case 5:
                guide.WalkUntil("register_zone", next, 90);
                break;
            case 6:
                guide.WalkUntil("register_money", next);
                break;
            case 7:
                EXPECT_TRUE(s.Find("pad_saw")->ActiveSelf()) << "the saw's pad shows at its step";
                while (guide.Step() == 7 && guide.Balance() < guide.PriceLeft("pad_saw")) {
                    SellLogs(guide);
                    ASSERT_LT(s.Now(), 900) << "the shop did not earn the saw's price";
                }
                guide.WalkUntil("pad_saw", next);
                break;
            case 8:
                guide.WalkUntil(
                    "log_pile", [&] { return guide.Carried() >= guide.Room(); }, 40);
                guide.WalkUntil("saw_input", next);
                break;
            case 9:
                // Nothing shows until the first board comes off the saw onto the pile.
                EXPECT_EQ(guide.Step(), 9);
                while (guide.Arriving("board_pile", ItemType::Board) == 0 && guide.Step() == 9) {
                    EXPECT_FALSE(guide.PanelShown());
                    EXPECT_FALSE(guide.ArrowShown());
                    guide.Stand(0.1);
                    ASSERT_LT(s.Now(), 1200) << "no board came off the saw";
                }
                ExpectShown(guide, s, 9);
                guide.WalkUntil("board_pile", next);
                break;
            case 10:
                guide.WalkUntil("shelves", next);
                break;
        }
        ASSERT_GT(guide.Step(), step)
            << "step " << step << " (" << kSteps[step].prompt << ") did not complete";
    }
}

}  // namespace

TEST(TutorialScenarioTest, ANewPlayerIsLedThroughEveryStepAndTheFinishedTutorialStaysHidden) {
    std::optional<TempFolder> kept;
    {
        Scenario s(1);
        // Minutes of play: frames of a 20 fps phone, the slowest a player would put up with.
        s.SetFrameTime(1.0 / 20.0);
        TutorialGuide guide(s);
        s.RunUntil(0.05);
        EXPECT_FALSE(guide.PanelShown()) << "the tutorial waits for the offline reward's turn";
        EXPECT_EQ(SavedStep(s), -1);
        s.RunUntil(0.2);
        PlaySteps(guide, s, 0, kStepCount);
        EXPECT_EQ(SavedStep(s), kStepCount);
        EXPECT_FALSE(guide.PanelShown());
        EXPECT_FALSE(guide.ArrowShown());
        EXPECT_FALSE(s.Find("tutorial_pointer")->ActiveSelf());

        std::vector<std::string> expected;
        for (int i = 0; i + 1 < kStepCount; ++i) expected.push_back(kSteps[i].name);
        expected.push_back("tutorial_finished");
        EXPECT_EQ(TutorialEvents(s.DataDir()), expected);
        kept = KeepData(s, "finished");
    }

    // The next start shows nothing of it.
    ASSERT_TRUE(kept);
    Scenario again(1, "", kept->Path());
    TutorialGuide guide(again);
    again.RunUntil(3);
    EXPECT_FALSE(guide.PanelShown());
    EXPECT_FALSE(guide.ArrowShown());
    EXPECT_FALSE(again.Find("tutorial_pointer")->ActiveSelf());
    EXPECT_EQ(SavedStep(again), kStepCount);
    EXPECT_EQ(TutorialEvents(again.DataDir()).size(), static_cast<std::size_t>(kStepCount));
}

TEST(TutorialScenarioTest, StoppingAtAStepAndStartingAgainResumesThatStep) {
    std::optional<TempFolder> kept;
    {
        Scenario s(1);
        TutorialGuide guide(s);
        s.RunUntil(0.2);
        PlaySteps(guide, s, 0, 4);
        ExpectShown(guide, s, 4);
        kept = KeepData(s, "resume");
    }
    ASSERT_TRUE(kept);
    Scenario again(1, "", kept->Path());
    TutorialGuide guide(again);
    again.RunUntil(0.5);
    ExpectShown(guide, again, 4);
    EXPECT_EQ(TutorialEvents(again.DataDir()),
              (std::vector<std::string>{kSteps[0].name, kSteps[1].name, kSteps[2].name, kSteps[3].name}))
        << "resuming reports nothing again";
    PlaySteps(guide, again, 4, 5);
    EXPECT_EQ(SavedStep(again), 5);
}

// A save written before the game had a tutorial: the log yard and the shop bought, the start money laid out
// and taken long ago, no step kept. Such a player is past everything the tutorial teaches: it counts as
// finished from the first frame, and the saw's pad, which the tutorial would show at its step, is not hidden.
TEST(TutorialScenarioTest, ASaveFromBeforeTheTutorialCountsItFinishedAndHidesNoPad) {
    const TempFolder saved("mill-tutorial-before");
    {
        eng::Engine engine;
        auto& stores = eng::GameStores::Of(engine);
        stores.Open(saved.Path());
        stores.save().SetBool("0SaveZONE1", true);
        stores.save().SetBool("0SaveZONE2", true);
        stores.save().SetInt("CurrencySoft", 20);
        stores.preferences().SetInt("GDRP", 1);
        stores.preferences().SetInt("firstMoney0", 1);
        stores.Flush();
        stores.Close();
    }
    Scenario s(1, "", saved.Path());
    TutorialGuide guide(s);
    s.RunUntil(0.05);
    eng::GameObject* sawPad = s.Find("pad_saw");
    ASSERT_NE(sawPad, nullptr);
    EXPECT_TRUE(sawPad->ActiveInHierarchy()) << "the saw's pad shows from the start";
    s.RunUntil(1);
    EXPECT_TRUE(sawPad->ActiveInHierarchy());
    EXPECT_EQ(guide.Step(), kStepCount);
    EXPECT_FALSE(guide.ArrowShown());
    EXPECT_EQ(SavedStep(s), kStepCount) << "kept, so the next start decides the same";
    EXPECT_TRUE(TutorialEvents(s.DataDir()).empty()) << "no step was played";
}
