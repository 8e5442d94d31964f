// Level points: the level arithmetic of the tables, the bar at scene start, awards that count up and fill
// the bar, level-ups that freeze the worker until the level-up window closes, the first level 6 that
// unlocks the next map, the maximum level, and the map button revealed by its zone.
#include <cmath>
#include <filesystem>

#include "ProgressFixture.h"
#include "common/GameSession.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/content/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/stores/GameStores.h"
#include "player/Character.h"
#include "progress/LevelProgressBar.h"
#include "progress/ProgressController.h"
#include "progress/ProgressParticleController.h"
#include "progress/ProgressTypes.h"
#include "progress/ProgressWindow.h"
#include "ui/MapOpenButton.h"
#include "zones/ZoneOpener.h"

namespace {

using LevelProgressTest = ProgressFixture;

// Writes the two keys straight into the save store, so map 1 uses "1SaveLevel" and
// "1SaveLevelProgress". Each test calls it before StartScene, so the values are in place when
// SaveSystem and then ProgressController initialise.
void SaveProgress(eng::Engine& engine, int mapId, int level, int points) {
    auto& store = eng::GameStores::Of(engine).save();
    store.SetInt(std::to_string(mapId) + "SaveLevel", level);
    store.SetInt(std::to_string(mapId) + "SaveLevelProgress", points);
}

// Level L reads entry L - 1 of the table whose id matches the map. The second table has id 3 but
// sits at index 1, so the case {1, 1, 0} shows that the lookup goes by id and not by position.
// Level 0, a level past the last entry and a map without a table all give 0.
TEST(ProgressConfigTest, ThresholdsOfTheCurrentLevelAndMaximum) {
    ProgressConfig config;
    config.pointsOnLevels = {{{10, 30, 60}, 0}, {{5}, 3}};
    struct Case {
        int map, level, need;
    } cases[] = {{0, 1, 10}, {0, 2, 30}, {0, 3, 60}, {0, 4, 0}, {0, 0, 0}, {3, 1, 5}, {3, 2, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        // NeedPoints takes only the map as argument and reads the level from currentLevel, so the
        // level has to be set before each call.
        config.currentLevel = c.level;
        EXPECT_EQ(config.NeedPoints(c.map), c.need) << "map " << c.map << " level " << c.level;
    }
}

TEST(ProgressConfigTest, TheAuthoredTablesLoadAndMapOneIsOneAndAHalfTimesLonger) {
    RegisterProgressTypes();
    eng::Content content;
    auto* config = content.Load<ProgressConfig>(std::string(MILL_SOURCE_DIR) +
                                                "/content/assets/levels/ProgressConfig.json");
    ASSERT_NE(config, nullptr);
    const PointsOnLevel* first = config->Find(0);
    const PointsOnLevel* second = config->Find(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pointsToLevel, (std::vector<int>{6, 15, 27, 42, 60, 81, 105, 132, 162, 195}));
    ASSERT_EQ(second->pointsToLevel.size(), first->pointsToLevel.size());
    for (std::size_t i = 0; i < first->pointsToLevel.size(); ++i) {
        // lround takes halves away from zero, so 15 * 1.5 = 22.5 must be stored as 23 and 27 * 1.5
        // = 40.5 as 41. Truncating would give 22 and 40 and fail here.
        EXPECT_EQ(second->pointsToLevel[i], static_cast<int>(std::lround(first->pointsToLevel[i] * 1.5)));
        if (i > 0) {
            // Thresholds are running totals, so they must rise strictly; two equal entries would
            // make a level that needs no points of its own.
            EXPECT_GT(second->pointsToLevel[i], second->pointsToLevel[i - 1]);
        }
    }
    // 20 purchases of 3 points end level 5 on the first map: level 6 is reached.
    EXPECT_EQ(first->pointsToLevel[4], 20 * ProgressController::POINTS_PER_PURCHASE);
}

// Nothing is saved beforehand, so level 1 and 0 points are the defaults of an empty store, and the
// 6 is the first threshold in the fixture's table for map 0.
TEST_F(LevelProgressTest, FirstStartShowsLevelOneAndAnEmptyBar) {
    StartScene(0);
    StartProgress();
    EXPECT_EQ(progress->Level(), 1);
    EXPECT_EQ(progress->Points(), 0);
    EXPECT_EQ(LevelLabel(), "1");
    EXPECT_EQ(ProgressLabel(), "0 / 6");
    EXPECT_FLOAT_EQ(BarFill(), 0);
    EXPECT_TRUE(progressWindow->gameObject().ActiveSelf()) << "the progress window is opened";
    EXPECT_EQ(opener->OnAddPoints.Count(), 1) << "the scene's price pads reach it";
}

// Level 3 of map 0 ends at 27, so 21 + 3 = 24 stays inside the level and the test sees the
// landing, the count-up and the fill without a level-up.
TEST_F(LevelProgressTest, AnAwardIsSavedWhenTheStarsLandThenCountedUpFromZero) {
    SaveProgress(engine, 0, 3, 21);
    StartScene(0);
    StartProgress();
    EXPECT_EQ(ProgressLabel(), "21 / 27");
    EXPECT_NEAR(BarFill(), 21.0f / 27, 1e-5f);

    progress->AddPoints(3);
    // Stops 0.1 s before the emitter's 0.5 s are over. The next run covers that rest plus two
    // frames, so the save is checked just after the landing, while the bar tween has barely begun.
    Run(kStarTime - 0.1f);
    EXPECT_EQ(SavedInt("0SaveLevelProgress", -1), 21) << "nothing counted while the stars fly";
    Run(0.1f + 2 * kDt);
    EXPECT_EQ(SavedInt("0SaveLevelProgress", -1), 24) << "saved as soon as the points land";
    EXPECT_LT(BarFill(), 24.0f / 27 - 0.01f) << "the bar is still filling";
    Run(0.1f);
    // The first count-up since the scene started begins at 0.
    EXPECT_NE(ProgressLabel(), "21 / 27");
    // stoi stops at the first character that is not a digit, so a label such as "5 / 27" reads as
    // 5.
    EXPECT_LT(std::stoi(ProgressLabel()), 21);
    Run(1.0f);
    EXPECT_EQ(ProgressLabel(), "24 / 27");
    EXPECT_NEAR(BarFill(), 24.0f / 27, 1e-5f);
    EXPECT_EQ(progress->Level(), 3);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_FALSE(GameSession::Of(engine).inputBlocked);
}

// 24 + 3 lands exactly on 27, so reaching a threshold is enough and passing it is not required.
// Level 4 is saved at once, but the label stays at "27 / 27" and input stays blocked until the
// bar's LevelAdded is called.
TEST_F(LevelProgressTest, ReachingTheThresholdLevelsUpAndWaitsForTheWindow) {
    SaveProgress(engine, 0, 3, 24);
    StartScene(0);
    StartProgress();
    Award();
    EXPECT_EQ(progress->Level(), 4);
    EXPECT_EQ(SavedInt("0SaveLevel", -1), 4);
    EXPECT_EQ(SavedInt("0SaveLevelProgress", -1), 27) << "the total never resets";
    EXPECT_EQ(LevelLabel(), "4");
    EXPECT_EQ(ProgressLabel(), "27 / 27");
    EXPECT_FLOAT_EQ(BarFill(), 1);
    EXPECT_EQ(levelUps, (std::vector<int>{4}));
    EXPECT_TRUE(GameSession::Of(engine).inputBlocked) << "the worker waits for the level-up window";

    // The window has closed: play resumes and the bar counts from 0 to the total against the next threshold.
    bar->LevelAdded();
    EXPECT_FALSE(GameSession::Of(engine).inputBlocked);
    Run(1.0f);
    EXPECT_EQ(ProgressLabel(), "27 / 42");
    EXPECT_NEAR(BarFill(), 27.0f / 42, 1e-5f);
    EXPECT_EQ(bar->OnAddLevel.Count(), 0) << "the resume handler is gone";

    // A second raise of the bar's event (a stray close) changes nothing.
    bar->LevelAdded();
    EXPECT_FALSE(GameSession::Of(engine).inputBlocked);
    EXPECT_EQ(progress->Level(), 4);
}

// 14 + 3 = 17 passes both 6 and 15, yet the level rises only from 1 to 2, and the label then reads
// 17 against 15. The second award makes 20, which is compared with 15 and gives level 3.
TEST_F(LevelProgressTest, OneLevelPerAwardEvenPastTheNextThreshold) {
    SaveProgress(engine, 0, 1, 14);  // past level 1's 6; the award also passes level 2's 15
    StartScene(0);
    StartProgress();
    Award();
    EXPECT_EQ(progress->Level(), 2);
    bar->LevelAdded();
    Run(1.0f);
    EXPECT_EQ(ProgressLabel(), "17 / 15") << "the rest is shown against the next threshold";
    Award();
    EXPECT_EQ(progress->Level(), 3) << "the next award raises the next level";
    EXPECT_EQ(levelUps, (std::vector<int>{2, 3}));
}

TEST_F(LevelProgressTest, WithoutALevelUpWindowPlayResumesOnceTheBarIsFull) {
    SaveProgress(engine, 0, 1, 3);
    StartScene(0);
    StartProgress();
    // Has to follow StartProgress, which adds the fixture's listener to OnLevelUpWindow. Without a
    // listener nothing would call LevelAdded, so the controller must lift the input block on its
    // own.
    held.Clear();  // nobody listens for the level-up window
    Award();
    EXPECT_EQ(progress->Level(), 2);
    EXPECT_FALSE(GameSession::Of(engine).inputBlocked);
    Run(1.0f);
    EXPECT_EQ(ProgressLabel(), "6 / 15");
}

// 3 + 3 = 6 raises level 2 and leaves it pending. The second award makes 9, which is below level
// 2's 15, so the level stands; the points are saved at once and the label catches up after
// LevelAdded.
TEST_F(LevelProgressTest, PointsArrivingDuringALevelUpAreKeptAndShownAfterIt) {
    SaveProgress(engine, 0, 1, 3);
    StartScene(0);
    StartProgress();
    Award();
    // The rest of the test only means something while the level-up is still open, hence an
    // assertion that stops it here.
    ASSERT_TRUE(progress->LevelUpPending());
    Award();  // a second purchase while the level-up window is open
    EXPECT_EQ(SavedInt("0SaveLevelProgress", -1), 9);
    EXPECT_EQ(levelUps.size(), 1u) << "no second window";
    EXPECT_EQ(progress->Level(), 2);
    bar->LevelAdded();
    Run(1.0f);
    EXPECT_EQ(ProgressLabel(), "9 / 15");
    EXPECT_NEAR(BarFill(), 9.0f / 15, 1e-5f);
}

// A time scale of 0 stops scaled time, so the points can only land if their delay runs on unscaled
// frame time. The extra 0.05 s is three frames of margin after the stars' 0.5 s.
TEST_F(LevelProgressTest, PointsLandInRealTimeWhileTheGameIsFrozen) {
    StartScene(0);
    StartProgress();
    engine.time().timeScale = 0;
    progress->AddPoints(3);
    Run(kStarTime + 0.05f);
    EXPECT_EQ(progress->Points(), 3);
    EXPECT_EQ(SavedInt("0SaveLevelProgress", -1), 3);
}

// 57 + 3 = 60 is the fifth threshold of map 0, so the award gives level 6. The level itself is
// raised at once, while the map unlock and the "MapTutorial" key are written only when LevelAdded
// is called.
TEST_F(LevelProgressTest, TheFirstLevelSixUnlocksTheNextMapOnce) {
    SaveProgress(engine, 0, 5, 57);
    StartScene(0);
    StartProgress(true);
    auto& prefs = eng::GameStores::Of(engine).preferences();
    Award();
    EXPECT_EQ(progress->Level(), 6);
    EXPECT_FALSE(prefs.HasKey("MapTutorial")) << "the unlock waits for the window to close";
    EXPECT_EQ(GameSave::Of(engine).GetUnlockedMaps(), (std::vector<int>{0}));
    bar->LevelAdded();
    EXPECT_EQ(GameSave::Of(engine).GetUnlockedMaps(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(prefs.HasKey("MapTutorial"));
    EXPECT_TRUE(mapArrow->ActiveSelf()) << "the map button points at itself";
    mapButton->SimulateClick();
    EXPECT_FALSE(mapArrow->ActiveSelf()) << "until the next click";

    // Level 7 on the same map and level 6 on the next map unlock nothing more.
    Award(21);  // 81: level 7
    bar->LevelAdded();
    // On map 1 the fifth threshold is 90, so 87 + 3 reaches level 6 there too. The stores outlive
    // the scene change, so the unlocked maps and the tutorial key from map 0 are still present.
    SaveProgress(engine, 1, 5, 87);
    StartScene(1);
    StartProgress(true);
    Award();
    ASSERT_EQ(progress->Level(), 6);
    bar->LevelAdded();
    EXPECT_EQ(GameSave::Of(engine).GetUnlockedMaps(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(mapArrow->ActiveSelf());
}

// 192 + 3 = 195 is the tenth and last threshold, so the level becomes 11, one past the table. From
// there no threshold is left: the label reads "MAX", the bar stays full and the next 3 points do
// not make 198.
TEST_F(LevelProgressTest, MaximumLevelShowsMaxAndCountsNothing) {
    SaveProgress(engine, 0, 10, 192);
    StartScene(0);
    StartProgress();
    Award();
    EXPECT_EQ(progress->Level(), 11);
    bar->LevelAdded();
    EXPECT_EQ(ProgressLabel(), "MAX");
    EXPECT_FLOAT_EQ(BarFill(), 1);
    EXPECT_FALSE(GameSession::Of(engine).inputBlocked);
    Award();
    EXPECT_EQ(progress->Points(), 195) << "points past the last level are dropped";
    EXPECT_EQ(SavedInt("0SaveLevelProgress", -1), 195);

    // A scene started at the maximum level shows it at once.
    StartScene(0);
    // The new scene reads level 11 back from the same store, so "MAX" must come from the start
    // itself, with no award or frame run in between.
    StartProgress();
    EXPECT_EQ(ProgressLabel(), "MAX");
    EXPECT_FLOAT_EQ(BarFill(), 1);
    EXPECT_EQ(LevelLabel(), "11");
}

// Covers both ends of the range: the largest int is cut down to 11 and negative points are raised
// to 0. The corrected values are also written back, so other readers of the save agree with the
// controller.
TEST_F(LevelProgressTest, ASavedLevelBeyondTheMapsTableStartsAtItsMaximumAndEveryReaderSeesThat) {
    SaveProgress(engine, 0, 2147483647, -7);
    StartScene(0);
    // Opened before StartProgress so that the reports on both keys fall inside the capture. The
    // final count of two entries shows that the later reads and the award add no further report.
    eng::LogCapture log;
    StartProgress();
    EXPECT_EQ(progress->Level(), 11);  // one past the ten thresholds of map 0
    EXPECT_EQ(progress->Points(), 0);
    EXPECT_EQ(LevelLabel(), "11");
    EXPECT_EQ(ProgressLabel(), "MAX");
    EXPECT_EQ(log.Count("key \"0SaveLevel\" holds 2147483647, outside 1 to 11; it reads as 11"), 1);
    EXPECT_EQ(log.Count("key \"0SaveLevelProgress\" holds -7"), 1);
    // The orders size themselves from the saved level, which now holds what the map has.
    EXPECT_EQ(GameSave::Of(engine).GetLevel(), 11);
    EXPECT_EQ(SavedInt("0SaveLevelProgress", -1), 0);
    Award();
    EXPECT_EQ(progress->Level(), 11);
    EXPECT_EQ(log.Entries().size(), 2u);
}

// Runs both routes: a zone already bought shows the button during Initialize, while an unbought
// one leaves a listener on OnUnlock that shows the button when the zone opens and then removes
// itself.
TEST_F(LevelProgressTest, TheMapButtonAppearsWithItsZone) {
    StartScene(0);
    StartProgress(true);
    EXPECT_TRUE(mapButton->gameObject().ActiveSelf()) << "zone bought earlier";

    StartScene(0);
    StartProgress(false);
    EXPECT_FALSE(mapButton->gameObject().ActiveSelf());
    EXPECT_EQ(opener->OnUnlock.Count(), 1);
    opener->Open();
    EXPECT_TRUE(mapButton->gameObject().ActiveSelf());
    EXPECT_EQ(opener->OnUnlock.Count(), 0) << "a one-shot listener";
}

// The player stands at (2, 0, 5) and the stars end up at (2, 1, 5), one unit higher. No frame runs
// after AddPoints, so both the move and the start of the emitter must happen within that call.
TEST_F(LevelProgressTest, TheStarsBurstAboveTheWorker) {
    StartScene(0);
    StartProgress();
    progress->AddPoints(3);
    const eng::Vec3 at = stars->gameObject().transform().Position();
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(at.y, 1);
    EXPECT_FLOAT_EQ(at.z, 5);
    EXPECT_TRUE(stars->Emitter()->IsPlaying());
}

}  // namespace
