// The settings window of the shipped map, played with taps: sound and vibration saved as preferences and
// read back by the next run; the game held still while the window is open or the application is in the
// background, and running again afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "Scenario.h"
#include "TempFolder.h"
#include "common/GamePause.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/services/Haptics.h"
#include "platform/stores/GameStores.h"
#include "platform/stores/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/VibrationManager.h"
#include "presentation/GameSettings.h"
#include "ui/BaseButton.h"
#include "ui/SettingsWindow.h"

namespace fs = std::filesystem;

namespace {

// A tap on an interface element of the map by its id, once it shows.
std::string Tap(double t, const char* id) {
    return "{\"t\": " + std::to_string(t) + ", \"tap_button\": \"" + id + "\"}\n";
}

SettingsWindow* WindowOf(Scenario& s) {
    eng::GameObject* o = s.Find("settings_window");
    return o ? o->GetComponent<SettingsWindow>() : nullptr;
}

// Where every active object of the scene stands, the camera's rig and the interface aside (they answer to
// the player, not to game time).
std::map<const eng::GameObject*, eng::Vec3> Positions(Scenario& s) {
    std::map<const eng::GameObject*, eng::Vec3> out;
    auto walk = [&out](auto& self, const eng::GameObject& o) -> void {
        if (!o.ActiveInHierarchy() || o.Id() == "view" || o.Id() == "hud") return;
        out[&o] = o.transform().Position();
        for (const auto& child : o.Children()) self(self, *child);
    };
    for (const auto& root : s.scene().Roots()) walk(walk, *root);
    return out;
}

}  // namespace

TEST(SettingsScenarioTest, TogglesAreSavedAsPreferencesAndTheNextRunKeepsThem) {
    const TempFolder kept("mill-settings");
    {
        Scenario s(1, Tap(1.0, "settings_button") + Tap(1.5, "settings_sound") +
                          Tap(2.0, "settings_vibration") + Tap(2.5, "settings_resume"));
        SettingsWindow* window = WindowOf(s);
        ASSERT_NE(window, nullptr);
        s.RunUntil(1.2);
        ASSERT_TRUE(window->IsOpened()) << "the gear opens the window";
        EXPECT_EQ(window->soundState->text, "ON");
        s.RunUntil(2.2);
        EXPECT_EQ(window->soundState->text, "OFF") << "the toggles answer while the game is paused";
        EXPECT_EQ(window->vibrationState->text, "OFF");
        EXPECT_TRUE(window->soundOffMark->ActiveSelf());
        s.RunUntil(3.5);
        EXPECT_FALSE(window->IsOpened());
        for (const auto& file : fs::directory_iterator(s.DataDir()))
            fs::copy_file(file.path(), kept.File(file.path().filename().string()));
    }
    // In the file, not only in memory.
    {
        eng::PreferenceStore file;
        ASSERT_TRUE(file.Open(kept.File(eng::GameStores::kPreferenceFileName)));
        EXPECT_EQ(file.GetInt(GameSettings::kSoundKey, -1), 0);
        EXPECT_EQ(file.GetInt(GameSettings::kVibrationKey, -1), 0);
    }

    Scenario next(1, Tap(1.0, "settings_button") + Tap(1.5, "settings_vibration"), kept.Path());
    eng::AudioSystem audio(&next.engine(), false);  // before the scene starts, as the app has it
    next.RunUntil(0.5);
    EXPECT_EQ(audio.MasterVolume(), 0.0f) << "sound off is applied when the map starts";
    eng::Haptics& haptics = eng::Haptics::Of(next.engine());
    haptics.ResetCount();
    VibrationManager::Vibrate(next.engine());
    EXPECT_EQ(haptics.PulseCount(), 0) << "vibration off leaves out the pulses";

    next.RunUntil(1.2);
    SettingsWindow* window = WindowOf(next);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->soundState->text, "OFF") << "the window shows the saved settings";
    EXPECT_EQ(window->soundButton->gameObject().GetComponent<eng::Image>()->color, window->offColor);
    next.RunUntil(1.7);
    EXPECT_EQ(window->vibrationState->text, "ON");
    VibrationManager::Vibrate(next.engine());
    EXPECT_EQ(haptics.PulseCount(), 1) << "turned back on, pulses are given again";
    EXPECT_EQ(eng::GameStores::Of(next.engine()).preferences().GetInt(GameSettings::kVibrationKey, -1), 1);
}

// The shop and the log yard at work (customers walking, logs riding the conveyor, the worker walking with the
// stick held) stop dead while something holds the game, and go on when it lets go.
TEST(SettingsScenarioTest, NothingMovesWhileTheSettingsAreOpenOrTheApplicationIsInTheBackground) {
    struct Case {
        const char* name;
        std::string hold, release;
        GamePause::Reason reason;
    };
    // Times after the opening and its level-up, whose goals hold the timeline until the shop is bought and
    // the level-up window has closed.
    const Case cases[] = {
        {"settings window", Tap(9.0, "settings_button"), Tap(11.0, "settings_resume"),
         GamePause::Reason::Settings},
        {"focus lost", "{\"t\": 9, \"pause\": true}\n", "{\"t\": 11, \"pause\": false}\n",
         GamePause::Reason::Background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s(1, std::string(kMapZeroOpening) + kMapZeroLevelUp + "{\"t\": 8, \"stick\": [0.6, 0.8]}\n" +
                          c.hold + c.release);
        GamePause& pause = GamePause::Of(s.engine());
        ASSERT_TRUE(s.StepUntil([&] { return pause.Paused(); }, 90)) << "never paused";
        EXPECT_TRUE(pause.Holds(c.reason));
        EXPECT_EQ(s.engine().time().timeScale, 0.0f);
        s.RunUntil(s.Now() + 0.1);
        const double gameTime = s.engine().time().time;
        const auto before = Positions(s);
        s.RunUntil(s.Now() + 1.6);
        ASSERT_TRUE(pause.Paused());
        EXPECT_EQ(s.engine().time().time, gameTime) << "game time stands still";
        const auto during = Positions(s);
        EXPECT_EQ(during.size(), before.size()) << "nobody appears or goes while paused";
        int moved = 0;
        for (const auto& [object, at] : before) {
            auto it = during.find(object);
            if (it == during.end() || (it->second - at).Length() > 1e-4f) {
                ++moved;
                ADD_FAILURE() << object->Name() << " moved while paused";
                if (moved > 5) break;
            }
        }
        eng::GameObject* worker = s.Find("player");
        ASSERT_NE(worker, nullptr);
        const eng::Vec3 held = worker->transform().Position();
        ASSERT_TRUE(s.StepUntil([&] { return !pause.Paused(); }, 90)) << "never let go";
        s.RunUntil(s.Now() + 1.0);
        EXPECT_EQ(s.engine().time().timeScale, 1.0f) << "the scale in force before comes back";
        EXPECT_GT((worker->transform().Position() - held).Length(), 1.0f) << "the worker walks on";
    }
}
