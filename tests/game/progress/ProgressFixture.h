#pragma once
// A game scene of one map with what level progress and the map screen need: in-memory stores, a fixed
// clock, the screen canvas with the progress window and its level bar, the map button, a star emitter, the
// zone that reveals the map button, and the level controller wired as the bootstrap wires it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Subscriptions.h"
#include "platform/core/Engine.h"
#include "platform/services/Clock.h"
#include "platform/ui/UiSystem.h"
#include "progress/ProgressConfig.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Text;
class Image;
}  // namespace eng
class ScreenSpace;
class ProgressController;
class ProgressWindow;
class LevelProgressBar;
class MapOpenButton;
class ZoneOpener;
class ProgressParticleController;

class ProgressFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kStarTime = 0.5f;

    ProgressFixture();
    ~ProgressFixture() override;

    // The map's scene with its saved-state component initialised (bootstrap step 2).
    void StartScene(int mapId);
    // The screen (step 5) and the level controller (step 12).
    void StartProgress(bool openerBought = false);
    // Awards and waits for the stars to land and the bar tweens to end.
    void Award(int points = 3);
    void Run(float seconds);
    eng::GameObject* Node(const std::string& name, eng::GameObject* parent = nullptr);
    std::string ProgressLabel() const;
    std::string LevelLabel() const;
    float BarFill() const;
    int SavedInt(const std::string& key, int fallback);

    eng::FakeClock clock;
    eng::Engine engine;
    std::unique_ptr<eng::UiSystem> ui;
    ProgressConfig config;
    eng::Scene* scene = nullptr;
    eng::GameObject* canvas = nullptr;
    ScreenSpace* screen = nullptr;
    ProgressWindow* progressWindow = nullptr;
    LevelProgressBar* bar = nullptr;
    eng::Image* fill = nullptr;
    eng::Text* progressText = nullptr;
    eng::Text* levelText = nullptr;
    MapOpenButton* mapButton = nullptr;
    eng::GameObject* mapArrow = nullptr;
    ZoneOpener* opener = nullptr;
    ProgressParticleController* stars = nullptr;
    eng::GameObject* player = nullptr;
    ProgressController* progress = nullptr;
    std::vector<int> levelUps;  // levels announced to the level-up window
    test_support::Subscriptions held;
};
